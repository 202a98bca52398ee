#pragma once

// The current-value table beside the chart: one row per graph with its value at the
// time under the mouse pointer.

#include "app/Workspace.h"

namespace dravik {

void FillCurrentTable(Workspace &workspace);
// Reads every graph at `pointerTime` (the time under the pointer).
void UpdateCurrentValues(Workspace &workspace, double pointerTime);

}  // namespace dravik
