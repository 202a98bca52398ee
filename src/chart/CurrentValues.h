#pragma once

// The current-value table beside the chart: one row per graph with its value at the
// time under the mouse pointer.

#include "app/Workspace.h"

namespace dravik {

void FillCurrentTable(Workspace &workspace);
// Reads every graph at `pointerTime` (the time under the pointer).
void UpdateCurrentValues(Workspace &workspace, double pointerTime);

// A pointer move over the chart: updates the current values unless the update throttle
// runs, the left button is held or the area-zoom mode is on. Returns whether it did.
bool FullchartMouseMove(Workspace &workspace, double pointerTime);

// The update throttle: started by every update, stopped when its 20 ms have passed
// (`TimerTimer`, called by the window's timer) or by a series click.
void startUpdateThrottle(Workspace &workspace);
void stopUpdateThrottle(Workspace &workspace);
void TimerTimer(Workspace &workspace);

// Gives `ttemp` its column widths and the look of its cells: the value column in the
// graph's colour, the parameter cell of a graph with segments enlarged.
void installCurrentTableStyle(Workspace &workspace);
// The look of one cell of `ttemp` (the grid's "get cell colour" hook).
CellStyle ttempGetCellColor(const Workspace &workspace, int row, int column);

}  // namespace dravik
