#pragma once

// The main window's summary table: one row per graph.

#include "app/Workspace.h"

namespace dravik {

void FillSummaryTable(Workspace &workspace);

}  // namespace dravik
