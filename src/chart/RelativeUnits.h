#pragma once

// Graphs of one parameter are drawn in their own unit; as soon as two parameters are
// loaded every graph is drawn in relative units (coeff * (value - offset)).

#include "chart/ChartModel.h"
#include "common/ProgressState.h"
#include "common/TextGrid.h"
#include "data/GraphRegistry.h"

namespace dravik {

// Fills empty displayed curves from the full data, then converts every displayed curve
// to or from relative units as the set of parameters asks.
void RebuildRelativeUnits(GraphRegistry &graphs, ChartModel &chart, ProgressState &progress);
// Sets the chart title from the first shown graph, or "Отн. ед.", and writes the
// scale factors into column 5 of the current-value table.
void SetChartTitle(const GraphRegistry &graphs, TextGrid &currentTable, ChartModel &chart);

}  // namespace dravik
