#pragma once

// Moving around the chart with the mouse, without the widget: the wheel zoom of the
// time axis, the end of an area zoom, panning, the drag bookkeeping and the two-press
// series click that opens the series menu. The window maps pixels to axis values and
// forwards its events here.

#include <QPoint>

#include "app/Workspace.h"

namespace dravik {

// One wheel notch: the visible time span shrinks (in) or grows (out) by 1/42 of itself
// at each end, about the centre of the axis.
void WheelZoomIn(Workspace &workspace);
void WheelZoomOut(Workspace &workspace);

// The corners of the zoom rectangle as axis values: start is where it was begun, end
// where the pointer is.
struct AreaZoomCorners {
    double tStart = 0;
    double tEnd = 0;
    double vStart = 0;
    double vEnd = 0;
};

// The chart menu opened at `point` (chart pixels).
void ChartMenuPopup(Workspace &workspace, QPoint point);
// The "Масштаб" item: switches the area-zoom mode and returns the new mode.
bool ZoommenuClick(Workspace &workspace);
// A left press and release on the chart. In the area-zoom mode this ends the zoom: the
// mode goes off; a rectangle not drawn from its upper left to its lower right corner is
// refused with a message; a good one is written into the axis controls. Returns whether
// the chart should now zoom to the rectangle (ApplyAreaZoom).
bool FullchartClick(Workspace &workspace, const AreaZoomCorners &corners);
// Sets the time axis to [tStart, tEnd] and the value axis to [vEnd, vStart].
void ApplyAreaZoom(Workspace &workspace, const AreaZoomCorners &corners);

// One panning step: both axes move by the given amounts, then FullchartScroll.
void PanChart(Workspace &workspace, double timeShift, double valueShift);
// After a panning step: both ranges into the axis controls, the edits as fixed text.
void FullchartScroll(Workspace &workspace);

// Drag bookkeeping. Buttons other than the left one are ignored.
void FullchartMouseDown(Workspace &workspace, bool leftButton);
void FullchartMouseUp(Workspace &workspace, bool leftButton);
void FullchartMouseLeave(Workspace &workspace);

// A mouse button went down on the series at `seriesIndex` of the chart.
enum class SeriesClick {
    Ignored,   // not the left button, the cursor mark, or the area-zoom mode is on
    Armed,     // the first press: the current values pause
    OpenMenu,  // the second press: the series became the clicked series
};
SeriesClick FullchartClickSeries(Workspace &workspace, int seriesIndex, bool leftButton);
// The chart window is shown: the series click starts over.
void FormShow(Workspace &workspace);

}  // namespace dravik
