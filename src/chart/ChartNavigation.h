#pragma once

// Moving around the chart with the mouse, without the widget: the wheel zoom of the
// time axis, the end of an area zoom, panning, the drag bookkeeping and the two-press
// series click that opens the series menu. The window maps pixels to axis values and
// forwards its events here.

#include <QPoint>

#include "chart/ChartModel.h"
#include "chart/ChartWindowState.h"
#include "common/Dialogs.h"

namespace dravik {

// One wheel notch: the visible time span shrinks (in) or grows (out) by 1/42 of itself
// at each end, about the centre of the axis.
void WheelZoomIn(ChartModel &chart, ChartWindowState &window);
void WheelZoomOut(ChartModel &chart, ChartWindowState &window);

// The corners of the zoom rectangle as axis values: start is where it was begun, end
// where the pointer is.
struct AreaZoomCorners {
    double tStart = 0;
    double tEnd = 0;
    double vStart = 0;
    double vEnd = 0;
};

// The chart menu opened at `point` (chart pixels).
void rememberMenuPoint(ChartMouseState &mouse, QPoint point);
// The "Масштаб" item: switches the area-zoom mode and returns the new mode.
bool toggleAreaZoom(ChartModel &chart, ChartMouseState &mouse);
// A left press and release on the chart. In the area-zoom mode this ends the zoom: the
// mode goes off; a rectangle not drawn from its upper left to its lower right corner is
// refused with a message; a good one is written into the axis controls. Returns whether
// the chart should now zoom to the rectangle (ApplyAreaZoom).
bool finishAreaZoom(ChartModel &chart, ChartWindowState &window, Dialogs &dialogs,
                    const AreaZoomCorners &corners);
// Sets the time axis to [tStart, tEnd] and the value axis to [vEnd, vStart].
void ApplyAreaZoom(ChartModel &chart, const AreaZoomCorners &corners);

// One panning step: both axes move by the given amounts, then mirrorChartRanges.
void PanChart(ChartModel &chart, ChartWindowState &window, double timeShift, double valueShift);
// After a panning step: both ranges into the axis controls, the edits as fixed text.
void mirrorChartRanges(const ChartModel &chart, ChartWindowState &window);

// Drag bookkeeping. Buttons other than the left one are ignored. While the left button
// is held the chart does not repaint by itself; releasing it repaints, re-chooses the
// time labels and restarts the table timer.
void beginChartDrag(ChartModel &chart, ChartMouseState &mouse, bool leftButton);
void endChartDrag(ChartModel &chart, ChartWindowState &window, bool leftButton);
void leaveChart(ChartModel &chart, ChartMouseState &mouse);

// A mouse button went down on the series at `seriesIndex` of the chart.
enum class SeriesClick {
    Ignored,   // not the left button, the cursor mark, or the area-zoom mode is on
    Armed,     // the first press: the current values pause
    OpenMenu,  // the second press: the series became the clicked series
};
SeriesClick pressSeries(const ChartModel &chart, ChartWindowState &window, int seriesIndex,
                        bool leftButton);

// The chart window is shown: the series click starts over.
void disarmSeriesClick(ChartMouseState &mouse);

}  // namespace dravik
