/*
 * Paints a fixed 113 by 84 decorative thumbnail of a chart: a rounded frame on a diagonal blue
 * gradient, dotted quarter gridlines, two axis lines, two fixed sample curves and a bold caption
 * in the bottom-right corner. All of it is derived from the widget's rect on each paint, and
 * nothing is kept between paints.
 */
#include "chart/ui/ChartPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace dravik {

ChartPicture::ChartPicture(QWidget *parent) : QWidget(parent) {
    setFixedSize(113, 84);
}

void ChartPicture::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel frame pen on pixel centres, so the antialiased
    // border stays sharp and inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient ground(frame.topLeft(), frame.bottomRight());
    ground.setColorAt(0, QColor(0x1C, 0x3C, 0x78));
    ground.setColorAt(1, QColor(0x4A, 0x7E, 0xBB));
    p.setPen(QPen(QColor(0x10, 0x24, 0x48), 1));
    p.setBrush(ground);
    p.drawRoundedRect(frame, 4, 4);

    const QRectF plot = frame.adjusted(10, 10, -8, -14);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1, Qt::DotLine));
    for (int i = 1; i < 4; ++i) {
        // i runs 1 to 3, so lines fall at a quarter, a half and three quarters of the height; the
        // bottom is the solid axis.
        const double y = plot.top() + plot.height() * i / 4;
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());

    // Fractions of the plot height measured down from the top, so 0.1 lies near the top; the
    // lambda reads exactly ten of each.
    const double temperature[] = {0.55, 0.6, 0.5, 0.35, 0.4, 0.25, 0.3, 0.15, 0.22, 0.1};
    const double humidity[] = {0.8, 0.72, 0.78, 0.7, 0.62, 0.68, 0.58, 0.64, 0.55, 0.6};
    const auto line = [&](const double *values, const QColor &color) {
        QPainterPath path;
        for (int i = 0; i < 10; ++i) {
            // Point i sits at i/9 of the width: i = 0 on the left edge, i = 9 on the right.
            const QPointF point(plot.left() + plot.width() * i / 9,
                                plot.top() + plot.height() * values[i]);
            i == 0 ? path.moveTo(point) : path.lineTo(point);
        }
        p.setPen(QPen(color, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    line(humidity, QColor(0x7F, 0xE0, 0x7F));
    // Drawn second so it lies over the green curve where they cross.
    line(temperature, QColor(0xFF, 0xB0, 0x40));

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 220));
    p.drawText(frame.adjusted(0, 0, -6, -2), Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("Dravik"));
}

}  // namespace dravik
