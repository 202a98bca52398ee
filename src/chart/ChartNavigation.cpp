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
void widenTimeAxis(Workspace &workspace, double step) {
    ChartModel &chart = workspace.chart;
    const AxisRange axis = chart.timeAxis();
    try {
        chart.setTimeMax(axis.max + step);
        chart.setTimeMin(axis.min - step);
        mirrorTimeRange(workspace.chartWindow, chart.timeAxis().min, chart.timeAxis().max);
        workspace.chartWindow.notifyControls();
    } catch (const AxisRangeError &) {
    }
}

}  // namespace

void WheelZoomIn(Workspace &workspace) {
    RestartTableTimer(workspace);
    const AxisRange axis = workspace.chart.timeAxis();
    widenTimeAxis(workspace, -(axis.max - axis.min) / wheelParts);
    ChooseTimeLabels(workspace);
}

void WheelZoomOut(Workspace &workspace) {
    RestartTableTimer(workspace);
    const AxisRange axis = workspace.chart.timeAxis();
    const double step = (axis.max - axis.min) / wheelParts;
    if (axis.min - step < 0)
        return;  // never before 30.12.1899
    widenTimeAxis(workspace, step);
    ChooseTimeLabels(workspace);
}

void ChartMenuPopup(Workspace &workspace, QPoint point) {
    workspace.chartWindow.mouse.menuPoint = point;
}

bool ZoommenuClick(Workspace &workspace) {
    ChartMouseState &mouse = workspace.chartWindow.mouse;
    mouse.areaZoomMode = !mouse.areaZoomMode;
    if (!mouse.areaZoomMode)
        workspace.chart.repaint();  // the rectangle goes away
    return mouse.areaZoomMode;
}

bool FullchartClick(Workspace &workspace, const AreaZoomCorners &corners) {
    ChartWindowState &window = workspace.chartWindow;
    if (!window.mouse.areaZoomMode)
        return false;
    window.mouse.areaZoomMode = false;
    if (corners.tEnd < corners.tStart || corners.vStart < corners.vEnd) {
        workspace.chart.repaint();
        workspace.dialogs.message(badAreaMessage);
        return false;
    }
    mirrorTimeRange(window, corners.tStart, corners.tEnd);
    mirrorValueRange(window, corners.vEnd, corners.vStart);
    window.notifyControls();
    RestartTableTimer(workspace);
    return true;
}

void ApplyAreaZoom(Workspace &workspace, const AreaZoomCorners &corners) {
    workspace.chart.setTimeRange(corners.tStart, corners.tEnd);
    workspace.chart.setValueRange(corners.vEnd, corners.vStart);
}

void PanChart(Workspace &workspace, double timeShift, double valueShift) {
    ChartModel &chart = workspace.chart;
    const AxisRange time = chart.timeAxis();
    const AxisRange value = chart.valueAxis();
    chart.setTimeRange(time.min + timeShift, time.max + timeShift);
    chart.setValueRange(value.min + valueShift, value.max + valueShift);
    FullchartScroll(workspace);
}

void FullchartScroll(Workspace &workspace) {
    ChartWindowState &window = workspace.chartWindow;
    const AxisRange time = workspace.chart.timeAxis();
    const AxisRange value = workspace.chart.valueAxis();
    mirrorTimeRange(window, time.min, time.max);
    mirrorValueRange(window, value.min, value.max);
    window.notifyControls();
}

void FullchartMouseDown(Workspace &workspace, bool leftButton) {
    if (!leftButton)
        return;
    workspace.chartWindow.mouse.leftButtonHeld = true;
    workspace.chart.setAutoRepaint(false);
}

void FullchartMouseUp(Workspace &workspace, bool leftButton) {
    if (!leftButton)
        return;
    workspace.chartWindow.mouse.leftButtonHeld = false;
    workspace.chart.setAutoRepaint(true);
    workspace.chart.repaint();
    ChooseTimeLabels(workspace);
    RestartTableTimer(workspace);
}

void FullchartMouseLeave(Workspace &workspace) {
    workspace.chartWindow.mouse.leftButtonHeld = false;
    workspace.chart.setAutoRepaint(true);
}

SeriesClick FullchartClickSeries(Workspace &workspace, int seriesIndex, bool leftButton) {
    ChartWindowState &window = workspace.chartWindow;
    if (!leftButton || window.mouse.areaZoomMode)
        return SeriesClick::Ignored;
    if (seriesIndex <= 0 || seriesIndex >= workspace.chart.seriesCount())
        return SeriesClick::Ignored;
    if (window.mouse.seriesClickArmed) {
        stopUpdateThrottle(workspace);
        window.mouse.seriesClickArmed = false;
        window.clickedSeries = workspace.chart.seriesAt(seriesIndex);
        return SeriesClick::OpenMenu;
    }
    window.mouse.seriesClickArmed = true;
    startUpdateThrottle(workspace);
    return SeriesClick::Armed;
}

void FormShow(Workspace &workspace) {
    workspace.chartWindow.mouse.seriesClickArmed = false;
}

}  // namespace dravik
