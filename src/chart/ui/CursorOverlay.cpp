/*
 * Draws measuring cursors A and B on the plot's "overlay" layer and finds which one a press hits.
 * pixelOf maps a cursor's time to a pixel column, pinning it to the plot's left or right edge when
 * cursorSide puts the time before or after the visible x range. Drawing and hit testing both use
 * it, so a press hits a line where it is drawn. draw paints nothing while the cursors are off;
 * otherwise it paints A, then B, each as a line, a lettered box, an arrow when out of view and a
 * time label under the plot. Every call reads the model afresh, and nothing else is stored.
 */
#include "chart/ui/CursorOverlay.h"

#include <algorithm>
#include <cstdlib>

#include "chart/ChartModel.h"
#include "common/RuFormat.h"

namespace dravik {

namespace {

// How far from a cursor's line, in pixels, a press still takes the cursor.
constexpr int cursorReach = 4;
// Sizes in pixels of the triangle drawn beside an out-of-view cursor's letter box.
constexpr int arrowLength = 10;
constexpr int arrowHalfHeight = 5;

// The axis's current range in the form cursorSide takes.
AxisRange visibleRange(const QCPAxis &axis) {
    return {axis.range().lower, axis.range().upper};
}

}  // namespace

CursorOverlay::CursorOverlay(QCustomPlot *plot, const ChartModel &model)
    : QCPLayerable(plot, QStringLiteral("overlay")), model_(model) {
    setObjectName(QStringLiteral("CursorOverlay"));
}

QColor CursorOverlay::colorOf(CursorId id) {
    return id == CursorId::A ? QColor(0xC0, 0x10, 0x10) : QColor(0x10, 0x30, 0xC0);
}

int CursorOverlay::pixelOf(CursorId id) const {
    const QCPAxis &axis = *mParentPlot->xAxis;
    const QRect plot = mParentPlot->axisRect()->rect();
    const double time = model_.cursors().time(id);
    switch (cursorSide(time, visibleRange(axis))) {
        case CursorSide::Before:
            return plot.left();
        case CursorSide::After:
            return plot.right();
        case CursorSide::Inside:
            break;
    }
    // The clamp also keeps a time inside the range from rounding to a column just outside the
    // plot.
    return std::clamp(qRound(axis.coordToPixel(time)), plot.left(), plot.right());
}

std::optional<CursorId> CursorOverlay::cursorAt(const QPoint &pos) const {
    if (!model_.cursors().on || !mParentPlot->axisRect()->rect().contains(pos))
        return std::nullopt;
    // The last-dragged cursor first, so two cursors on one column part the way they met.
    const CursorId last = model_.cursors().lastDragged;
    const CursorId other = last == CursorId::A ? CursorId::B : CursorId::A;
    // Reach is inclusive: with a cursor at column 100, presses at x from 96 to 104 take it.
    for (const CursorId id : {last, other})
        if (std::abs(pos.x() - pixelOf(id)) <= cursorReach)
            return id;
    return std::nullopt;
}

void CursorOverlay::applyDefaultAntialiasingHint(QCPPainter *painter) const {
    // Without antialiasing the one-pixel lines and box edges land on whole pixels.
    painter->setAntialiasing(false);
}

QRect CursorOverlay::clipRect() const {
    return mParentPlot->viewport();  // the times are written below the plotting area
}

void CursorOverlay::draw(QCPPainter *painter) {
    if (!model_.cursors().on)
        return;
    drawCursor(painter, CursorId::A);
    drawCursor(painter, CursorId::B);
}

void CursorOverlay::drawCursor(QCPPainter *painter, CursorId id) {
    const QCPAxis &axis = *mParentPlot->xAxis;
    const QRect plot = mParentPlot->axisRect()->rect();
    const double time = model_.cursors().time(id);
    const CursorSide side = cursorSide(time, visibleRange(axis));
    const int x = pixelOf(id);
    const QColor color = colorOf(id);

    painter->setPen(QPen(color, 1, side == CursorSide::Inside ? Qt::SolidLine : Qt::DashLine));
    painter->drawLine(QPoint(x, plot.top()), QPoint(x, plot.bottom()));

    // The letter in a small box at the top, beside an arrow when the cursor is out of view.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    painter->setFont(font);
    const QFontMetrics metrics(font);
    const QString letter = id == CursorId::A ? QStringLiteral("A") : QStringLiteral("B");
    const int boxWidth = metrics.horizontalAdvance(letter) + 6;
    const int boxHeight = metrics.height() + 2;
    // B's box sits one box height plus 2 pixels below A's, so cursors on the same column keep both
    // letters readable.
    const int top = plot.top() + 2 + (id == CursorId::A ? 0 : boxHeight + 2);
    QRect box(x - boxWidth / 2, top, boxWidth, boxHeight);
    // Out of view, the box moves inward past the arrow so it stays inside the plot.
    if (side == CursorSide::Before)
        box.moveLeft(x + arrowLength + 2);
    else if (side == CursorSide::After)
        box.moveRight(x - arrowLength - 2);
    painter->setPen(QPen(color, 1));
    painter->setBrush(Qt::white);
    painter->drawRect(box);
    painter->drawText(box, Qt::AlignCenter, letter);
    if (side != CursorSide::Inside) {
        const int mid = box.center().y();
        // For Before the tip is at x + 1 and the base at x + 10, so the arrow points left toward
        // the hidden time; After mirrors it.
        const int tip = side == CursorSide::Before ? x + 1 : x - 1;
        const int base = side == CursorSide::Before ? x + arrowLength : x - arrowLength;
        const QPoint arrow[] = {QPoint(tip, mid), QPoint(base, mid - arrowHalfHeight),
                                QPoint(base, mid + arrowHalfHeight)};
        painter->setBrush(color);
        painter->drawPolygon(arrow, 3);
    }

    // The cursor's time on the time axis, over the tick labels there.
    const QString text = dateTimeText(time);
    QFont timeFont = axis.tickLabelFont();
    timeFont.setBold(true);
    painter->setFont(timeFont);
    const QFontMetrics timeMetrics(timeFont);
    const int width = timeMetrics.horizontalAdvance(text) + 8;
    QRect label(x - width / 2, plot.bottom() + 2, width, timeMetrics.height() + 4);
    const QRect viewport = mParentPlot->viewport();
    // Kept inside the viewport; a label wider than the viewport ends up right-aligned, since the
    // right check runs last.
    if (label.left() < viewport.left())
        label.moveLeft(viewport.left());
    if (label.right() > viewport.right())
        label.moveRight(viewport.right());
    painter->setPen(QPen(color, 1));
    painter->setBrush(Qt::white);
    painter->drawRect(label);
    painter->setPen(color);
    painter->drawText(label, Qt::AlignCenter, text);
}

}  // namespace dravik
