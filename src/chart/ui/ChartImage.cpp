/*
 * Exports the chart as PNG, SVG or PDF, chosen by the file extension. chartImageBytes renders into
 * an in-memory buffer: a pixmap for PNG, or a vectorized painting at the on-screen size for SVG
 * and PDF. saveChartImage then writes those bytes with writeFileSafely and returns an error text,
 * or nothing on success.
 */
#include "chart/ui/ChartImage.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "chart/ui/ChartView.h"
#include "common/SafeWrite.h"

namespace dravik {

namespace {

// Draws the chart at its on-screen size onto a vector device.
void drawVectorized(ChartView &view, QPaintDevice &device) {
    QCPPainter painter(&device);
    // Both calls add a mode, so the painter ends up both vectorized and uncached.
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    view.toPainter(&painter, view.width(), view.height());
    painter.end();
}

}  // namespace

std::optional<ImageKind> imageKindOf(const QString &path) {
    // The suffix after the last dot is lower-cased, so "Chart.PNG" counts as PNG, while "a.tar.gz"
    // or a name without a suffix gives no kind.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("png"))
        return ImageKind::Png;
    if (extension == QLatin1String("svg"))
        return ImageKind::Svg;
    if (extension == QLatin1String("pdf"))
        return ImageKind::Pdf;
    return std::nullopt;
}

QString chartImageFilter() {
    // Name and pattern pairs separated by '|', one pair for each kind that imageKindOf accepts.
    return QStringLiteral("Изображение PNG|*.png|Рисунок SVG|*.svg|Документ PDF|*.pdf");
}

QImage chartImage(ChartView &view) {
    return view.toPixmap().toImage();
}

QByteArray chartImageBytes(ChartView &view, ImageKind kind) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (kind) {
        case ImageKind::Png:
            chartImage(view).save(&buffer, "PNG");
            break;
        case ImageKind::Svg: {
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            svg.setSize(view.size());
            // The view box equals the size, so one SVG unit is one pixel of the chart.
            svg.setViewBox(QRect(QPoint(0, 0), view.size()));
            svg.setTitle(view.model().title());
            drawVectorized(view, svg);
            break;
        }
        case ImageKind::Pdf: {
            QPdfWriter pdf(&buffer);
            pdf.setResolution(72);  // one pixel of the chart is one point of the page
            pdf.setPageSize(QPageSize(QSizeF(view.size()), QPageSize::Point));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf.setTitle(view.model().title());
            drawVectorized(view, pdf);
            break;
        }
    }
    return bytes;
}

std::optional<QString> saveChartImage(ChartView &view, const QString &path) {
    const auto kind = imageKindOf(path);
    if (!kind)
        return QStringLiteral(
                   "Изображение не сохранено: имя файла %1 должно кончаться на .png, "
                   ".svg или .pdf.")
            .arg(path);
    // The bytes are rendered in full before any file is touched.
    if (const auto failure = writeFileSafely(path, chartImageBytes(view, *kind)))
        return QStringLiteral("Не удалось сохранить %1: %2").arg(path, *failure);
    return std::nullopt;
}

}  // namespace dravik
