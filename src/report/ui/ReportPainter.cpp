#include "report/ui/ReportPainter.h"

#include <QFont>
#include <QPainter>
#include <QPen>

namespace dravik {

namespace {

using T = ReportTemplate;

QColor colorOf(int color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Report units (1/96 inch, from the inside corner of the margins) to device pixels.
class PageMapping final {
public:
    explicit PageMapping(const QRectF &paper)
        : scale_(paper.width() / reportUnits(T::paperMillimetres.width())),
          origin_(paper.left() + reportUnits(T::leftMargin) * scale_,
                  paper.top() + reportUnits(T::topMargin) * scale_) {}

    QRectF map(const QRectF &r) const {
        return QRectF(origin_.x() + r.left() * scale_, origin_.y() + r.top() * scale_,
                      r.width() * scale_, r.height() * scale_);
    }
    double scale() const { return scale_; }

private:
    double scale_;
    QPointF origin_;
};

}  // namespace

void paintReportPage(QPainter &painter, const QRectF &paper, const QImage &chart,
                     const std::vector<ReportCell> &cells) {
    const PageMapping page(paper);
    painter.save();
    painter.fillRect(paper, Qt::white);

    // The picture keeps its own size: one pixel of the chart is one report unit.
    if (!chart.isNull()) {
        const QRectF at(T::picture.left(), T::picture.top(), chart.width(), chart.height());
        // A PDF keeps the chart's pixels as they are (compressed without loss, not as a
        // JPEG), so thin curves and small labels stay sharp on paper.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        painter.drawImage(page.map(at), chart);
    }

    QFont heading(QStringLiteral("Times New Roman"));
    heading.setPointSizeF(10);
    heading.setBold(true);
    painter.setFont(heading);
    painter.setPen(Qt::black);
    painter.drawText(page.map(T::heading), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                     T::headingText);

    QFont cellFont(QStringLiteral("Arial"));
    cellFont.setPointSizeF(8);
    painter.setFont(cellFont);
    QPen frame(Qt::black);
    frame.setWidthF(page.scale());
    for (const ReportCell &cell : cells) {
        const QRectF rect = page.map(cell.rect);
        if (cell.fill)
            painter.fillRect(rect, colorOf(*cell.fill));
        painter.setPen(frame);
        painter.drawRect(rect);
        if (cell.text.isEmpty())
            continue;
        const double padding = T::cellPadding * page.scale();
        painter.drawText(rect.adjusted(padding, 0, -padding, 0),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, cell.text);
    }
    painter.restore();
}

QImage reportPageImage(const QImage &chart, const std::vector<ReportCell> &cells, int dotsPerInch) {
    const QSizeF paper = T::paperMillimetres * (dotsPerInch / 25.4);
    QImage image(paper.toSize(), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    paintReportPage(painter, QRectF(QPointF(0, 0), paper), chart, cells);
    return image;
}

}  // namespace dravik
