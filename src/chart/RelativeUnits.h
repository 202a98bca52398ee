#pragma once

// Graphs of one parameter are drawn in their own unit; as soon as two parameters are
// loaded every graph is drawn in relative units (coeff * (value - offset)).

#include "app/Workspace.h"

namespace dravik {

void RebuildRelativeUnits(Workspace &workspace);
// Sets the chart title from the first shown graph, or "Отн. ед.", and writes the
// scale factors into column 5 of the current-value table.
void SetChartTitle(Workspace &workspace);

}  // namespace dravik
