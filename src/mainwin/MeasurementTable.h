#pragma once

// The main window's measurement table for the chart's visible time range, and the
// value and time filter that replaces its contents.

#include "app/Workspace.h"

namespace dravik {

void FillMeasurementTable(Workspace &workspace);

}  // namespace dravik
