/*
 * Turns mouse input on the chart into axis changes and the matching texts of the axis controls.
 * Wheel notches and panning change the axes directly. An area zoom is first checked by
 * finishAreaZoom, which fills only the controls, and ApplyAreaZoom applies it when that check
 * returned true. Dragging pauses automatic repaint, and the series click is a two-press state kept
 * in the window's mouse bookkeeping.
 */
#include "chart/ChartNavigation.h"

#include "chart/AxisRanges.h"
#include "chart/CurrentValues.h"
#include "common/RuFormat.h"

namespace dravik {

namespace {

const QString badAreaMessage = QStringLiteral("Неверно заданы границы области!");

// A wheel notch moves each end of the time axis by this part of the span.
constexpr double wheelParts = 42;

void mirrorTimeRange(ChartWindowState &window, double min, double max) {
    window.xMaxTime = window.xMaxDate = max;
    window.xMinTime = window.xMinDate = min;
}

// The edits show ranges the mouse made as fixed text with two decimals.
void mirrorValueRange(ChartWindowState &window, double min, double max) {
    window.yMaxText = fixedNumberText(max, 4, 2);
    window.yMinText = fixedNumberText(min, 4, 2);
}

// Moves both ends of the time axis outward by `step` (inward when negative), the
// maximum first, and mirrors the result. The chart may refuse; the wheel then leaves
// things as they are.
void widenTimeAxis(ChartModel &chart, ChartWindowState &window, double step) {
    const AxisRange axis = chart.timeAxis();
    try {
        // Moving the maximum first keeps the order valid in both directions: with span [0, 42], a
        // step of -1 gives max 41 and then min 1, and a step of 1 gives max 43 and then min -1.
        chart.setTimeMax(axis.max + step);
        chart.setTimeMin(axis.min - step);
        mirrorTimeRange(window, chart.timeAxis().min, chart.timeAxis().max);
        window.notifyControls();
    } catch (const AxisRangeError &) {
    }
}

}  // namespace

void WheelZoomIn(ChartModel &chart, ChartWindowState &window) {
    RestartTableTimer(window);
    const AxisRange axis = chart.timeAxis();
    // A span of 42 minutes gives a step of 1 minute, so the axis shrinks to 40 minutes about the
    // same centre; the labels are then chosen again for the new span.
    widenTimeAxis(chart, window, -(axis.max - axis.min) / wheelParts);
    ChooseTimeLabels(chart);
}

void WheelZoomOut(ChartModel &chart, ChartWindowState &window) {
    RestartTableTimer(window);
    const AxisRange axis = chart.timeAxis();
    const double step = (axis.max - axis.min) / wheelParts;
    if (axis.min - step < 0)
        return;  // never before 30.12.1899
    widenTimeAxis(chart, window, step);
    ChooseTimeLabels(chart);
}

void rememberMenuPoint(ChartMouseState &mouse, QPoint point) {
    mouse.menuPoint = point;
}

bool toggleAreaZoom(ChartModel &chart, ChartMouseState &mouse) {
    mouse.areaZoomMode = !mouse.areaZoomMode;
    if (!mouse.areaZoomMode)
        chart.repaint();  // the rectangle goes away
    return mouse.areaZoomMode;
}

bool finishAreaZoom(ChartModel &chart, ChartWindowState &window, Dialogs &dialogs,
                    const AreaZoomCorners &corners) {
    if (!window.mouse.areaZoomMode)
        return false;
    window.mouse.areaZoomMode = false;
    // Start is the upper left corner, so a good rectangle has tEnd >= tStart and vStart >= vEnd:
    // tStart 10, tEnd 12, vStart 80, vEnd 40 passes, and the value edits get 40 and 80.
    if (corners.tEnd < corners.tStart || corners.vStart < corners.vEnd) {
        chart.repaint();
        dialogs.message(badAreaMessage);
        return false;
    }
    mirrorTimeRange(window, corners.tStart, corners.tEnd);
    mirrorValueRange(window, corners.vEnd, corners.vStart);
    window.notifyControls();
    RestartTableTimer(window);
    return true;
}

void ApplyAreaZoom(ChartModel &chart, const AreaZoomCorners &corners) {
    chart.setTimeRange(corners.tStart, corners.tEnd);
    chart.setValueRange(corners.vEnd, corners.vStart);
}

void PanChart(ChartModel &chart, ChartWindowState &window, double timeShift, double valueShift) {
    const AxisRange time = chart.timeAxis();
    const AxisRange value = chart.valueAxis();
    // Both ends shift by the same amount, and floating addition keeps their order, so the
    // whole-pair setters never see the ends crossed.
    chart.setTimeRange(time.min + timeShift, time.max + timeShift);
    chart.setValueRange(value.min + valueShift, value.max + valueShift);
    mirrorChartRanges(chart, window);
}

void mirrorChartRanges(const ChartModel &chart, ChartWindowState &window) {
    const AxisRange time = chart.timeAxis();
    const AxisRange value = chart.valueAxis();
    mirrorTimeRange(window, time.min, time.max);
    mirrorValueRange(window, value.min, value.max);
    window.notifyControls();
}

void beginChartDrag(ChartModel &chart, ChartMouseState &mouse, bool leftButton) {
    if (!leftButton)
        return;
    mouse.leftButtonHeld = true;
    // Pan steps during the drag then change the axes without a redraw each time; endChartDrag or
    // leaveChart switches repaint back on.
    chart.setAutoRepaint(false);
}

void endChartDrag(ChartModel &chart, ChartWindowState &window, bool leftButton) {
    if (!leftButton)
        return;
    window.mouse.leftButtonHeld = false;
    // Switching back on already emits changed; the labels are chosen after the repaint, for the
    // span the drag left.
    chart.setAutoRepaint(true);
    chart.repaint();
    ChooseTimeLabels(chart);
    RestartTableTimer(window);
}

void leaveChart(ChartModel &chart, ChartMouseState &mouse) {
    mouse.leftButtonHeld = false;
    // Unlike endChartDrag, leaving the chart neither chooses the labels again nor restarts the
    // table timer.
    chart.setAutoRepaint(true);
}

SeriesClick pressSeries(const ChartModel &chart, ChartWindowState &window, int seriesIndex,
                        bool leftButton) {
    if (!leftButton || window.mouse.areaZoomMode)
        return SeriesClick::Ignored;
    if (seriesIndex <= 0 || seriesIndex >= chart.seriesCount())
        return SeriesClick::Ignored;
    if (window.mouse.seriesClickArmed) {
        // The second press lifts the pause that the first press started, so the current values
        // follow the pointer again.
        stopUpdateThrottle(window.mouse);
        window.mouse.seriesClickArmed = false;
        window.clickedSeries = chart.seriesAt(seriesIndex);
        return SeriesClick::OpenMenu;
    }
    window.mouse.seriesClickArmed = true;
    startUpdateThrottle(window.mouse);
    return SeriesClick::Armed;
}

void disarmSeriesClick(ChartMouseState &mouse) {
    mouse.seriesClickArmed = false;
}

}  // namespace dravik
