// The chart window's mouse: pointer moves, the area zoom, panning, presses on curves and
// the wheel. Each handler maps pixels to axis values and calls the window-free
// navigation operations.

#include "chart/ui/GraphicForm.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "app/Workspace.h"
#include "chart/ChartNavigation.h"
#include "chart/CurrentValues.h"
#include "chart/ui/ChartView.h"
#include "chart/ui/CursorOverlay.h"

namespace dravik {

namespace {

// An area zoom narrower or lower than this many pixels leaves the axes alone: such a
// rectangle is a click rather than a region.
constexpr int minimumZoomPixels = 5;
// Wheel turn of one notch, in eighths of a degree.
constexpr int wheelNotch = 120;

}  // namespace

void TGForm::createZoomRectangle() {
    zoomRect_ = new QCPItemRect(Fullchart);
    zoomRect_->setObjectName(QStringLiteral("ZoomRectangle"));
    // Drawn on the chart's top layer, which is repainted alone while the pointer moves.
    zoomRect_->setLayer(QStringLiteral("overlay"));
    zoomRect_->setClipToAxisRect(false);
    zoomRect_->setSelectable(false);
    zoomRect_->setPen(QPen(Qt::black, 2, Qt::DashLine));
    zoomRect_->setBrush(Qt::NoBrush);
    zoomRect_->topLeft->setType(QCPItemPosition::ptAbsolute);
    zoomRect_->bottomRight->setType(QCPItemPosition::ptAbsolute);
    zoomRect_->setVisible(false);
}

void TGForm::wheelEvent(QWheelEvent *event) {
    wheelTurned(event);
}

void TGForm::ChartMenuPopup(const QPoint &point) {
    rememberMenuPoint(workspace_.chartWindow.mouse, point);
}

void TGForm::ZoommenuClick() {
    const bool on = toggleAreaZoom(workspace_.chart, workspace_.chartWindow.mouse);
    Zoommenu->setChecked(on);
    if (on) {
        const QPoint start = workspace_.chartWindow.mouse.menuPoint;
        zoomRect_->topLeft->setPixelPosition(start);
        zoomRect_->bottomRight->setPixelPosition(start);
        Fullchart->setFocus();
    }
    showZoomRectangle(on);
}

void TGForm::FullchartMouseMove(QMouseEvent *event) {
    const QPoint pos = event->pos();
    if (workspace_.chartWindow.mouse.areaZoomMode) {
        zoomRect_->bottomRight->setPixelPosition(pos);
        zoomRect_->layer()->replot();
    } else if (draggedCursor_) {
        dragCursorTo(pos.x());
    } else if (panning_) {
        panTo(pos);
    } else if (event->buttons() == Qt::NoButton) {
        // The pointer shows where a press takes a cursor instead of panning.
        if (Fullchart->cursorOverlay().cursorAt(pos))
            Fullchart->setCursor(Qt::SplitHCursor);
        else
            Fullchart->unsetCursor();
    }
    followPointer(workspace_.graphs, workspace_.ttemp, workspace_.chartWindow,
                  Fullchart->timeAtPixel(pos.x()));
}

void TGForm::FullchartMouseDown(QMouseEvent *event) {
    const bool left = event->button() == Qt::LeftButton;
    beginChartDrag(workspace_.chart, workspace_.chartWindow.mouse, left);
    if (workspace_.chartWindow.mouse.areaZoomMode)
        return;  // the release ends the area zoom
    if (left) {
        if (const auto cursor = Fullchart->cursorOverlay().cursorAt(event->pos())) {
            // A press on a cursor drags it, never the chart, even above a curve.
            draggedCursor_ = cursor;
            takeChartCursor(workspace_.chart, *cursor);
            Fullchart->setFocus();  // for the arrow keys
            return;
        }
    }
    if (QCPAbstractPlottable *plottable = plottableUnder(event->position())) {
        FullchartClickSeries(plottable, event);
        return;  // a press on a curve never pans
    }
    if (left && Fullchart->axisRect()->rect().contains(event->pos())) {
        panning_ = true;
        panFrom_ = event->pos();
    }
}

void TGForm::FullchartMouseUp(QMouseEvent *event) {
    const bool left = event->button() == Qt::LeftButton;
    if (left && workspace_.chartWindow.mouse.areaZoomMode)
        endAreaZoom(event->pos());
    if (left) {
        panning_ = false;
        draggedCursor_.reset();
    }
    endChartDrag(workspace_.chart, workspace_.chartWindow, left);
}

void TGForm::FullchartMouseLeave() {
    panning_ = false;
    draggedCursor_.reset();
    leaveChart(workspace_.chart, workspace_.chartWindow.mouse);
}

void TGForm::FullchartMouseWheel(QWheelEvent *event) {
    wheelTurned(event);
}

void TGForm::FullchartClickSeries(QCPAbstractPlottable *plottable, QMouseEvent *event) {
    const int index = workspace_.chart.indexOf(Fullchart->seriesOf(plottable));
    const SeriesClick click = pressSeries(workspace_.chart, workspace_.chartWindow, index,
                                          event->button() == Qt::LeftButton);
    if (click != SeriesClick::OpenMenu)
        return;
    // The menu takes the rest of this press, so the chart never sees its release.
    FullchartMouseLeave();
    SeriesMenu->popup(event->globalPosition().toPoint());
}

QCPAbstractPlottable *TGForm::plottableUnder(const QPointF &pos) const {
    if (!Fullchart->axisRect()->rect().contains(pos.toPoint()))
        return nullptr;  // curves are drawn inside the plotting area only
    QCPAbstractPlottable *nearest = nullptr;
    double nearestDistance = Fullchart->selectionTolerance();
    for (int i = 0; i < Fullchart->plottableCount(); ++i) {
        QCPAbstractPlottable *plottable = Fullchart->plottable(i);
        // Hidden curves keep their last points but cannot be pressed on.
        if (!plottable->realVisibility())
            continue;
        if (workspace_.chart.indexOf(Fullchart->seriesOf(plottable)) <= 0)
            continue;  // the cursor mark is no data curve
        const double distance = plottable->selectTest(pos, false);
        if (distance >= 0 && distance < nearestDistance) {
            nearest = plottable;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// One panning step: the axes move by what the pointer moved, so the drawing follows it.
void TGForm::panTo(const QPoint &pos) {
    if (!Fullchart->axisRect()->rect().contains(pos)) {
        panning_ = false;  // leaving the plotting area ends the panning
        return;
    }
    const double timeShift = Fullchart->timeAtPixel(panFrom_.x()) - Fullchart->timeAtPixel(pos.x());
    const double valueShift =
        Fullchart->valueAtPixel(panFrom_.y()) - Fullchart->valueAtPixel(pos.y());
    panFrom_ = pos;
    if (timeShift == 0 && valueShift == 0)
        return;
    PanChart(workspace_.chart, workspace_.chartWindow, timeShift, valueShift);
    // The press paused the automatic repaint; panning draws every step itself.
    workspace_.chart.repaint();
}

void TGForm::dragCursorTo(int x) {
    const QRect plot = Fullchart->axisRect()->rect();
    const int column = std::clamp(x, plot.left(), plot.right());
    dragChartCursor(workspace_.chart, *draggedCursor_, Fullchart->timeAtPixel(column));
}

bool TGForm::moveCursorByKey(QKeyEvent *event) {
    if (!workspace_.chart.cursors().on)
        return false;
    int step = 0;
    if (event->key() == Qt::Key_Left)
        step = -1;
    else if (event->key() == Qt::Key_Right)
        step = 1;
    else
        return false;
    if (event->modifiers() & Qt::ShiftModifier)
        step *= 10;
    nudgeChartCursor(workspace_.chart, Fullchart->axisRect()->width(), step);
    return true;
}

void TGForm::endAreaZoom(const QPoint &end) {
    // The rectangle's own corner: a right click while the mode is on moves the menu
    // point, but not the rectangle the user sees.
    const QPoint start = zoomRect_->topLeft->pixelPosition().toPoint();
    AreaZoomCorners corners;
    corners.tStart = Fullchart->timeAtPixel(start.x());
    corners.tEnd = Fullchart->timeAtPixel(end.x());
    corners.vStart = Fullchart->valueAtPixel(start.y());
    corners.vEnd = Fullchart->valueAtPixel(end.y());
    Zoommenu->setChecked(false);
    showZoomRectangle(false);
    if (!finishAreaZoom(workspace_.chart, workspace_.chartWindow, workspace_.dialogs, corners))
        return;
    GraphAdd->setFocus();
    const QPoint size = end - start;
    if (std::abs(size.x()) >= minimumZoomPixels && std::abs(size.y()) >= minimumZoomPixels) {
        ApplyAreaZoom(workspace_.chart, corners);
    } else {
        // Too small to zoom: the controls show the axes, which stay as they were.
        mirrorChartRanges(workspace_.chart, workspace_.chartWindow);
    }
}

void TGForm::showZoomRectangle(bool shown) {
    zoomRect_->setVisible(shown);
    zoomRect_->layer()->replot();
}

void TGForm::wheelTurned(QWheelEvent *event) {
    event->accept();
    wheelRest_ += event->angleDelta().y();
    // Turned away from the user: zoom in; toward the user: zoom out.
    for (; wheelRest_ >= wheelNotch; wheelRest_ -= wheelNotch)
        WheelZoomIn(workspace_.chart, workspace_.chartWindow);
    for (; wheelRest_ <= -wheelNotch; wheelRest_ += wheelNotch)
        WheelZoomOut(workspace_.chart, workspace_.chartWindow);
}

}  // namespace dravik
