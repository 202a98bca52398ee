#pragma once

// The main window's summary table: one row per graph with its name, parameter, unit,
// first and last measurement time and number of measurements, and the actions of its
// context menu that need no window.

#include "common/TextGrid.h"
#include "data/GraphRegistry.h"
#include "data/SegmentMap.h"
#include "mainwin/MainWindowState.h"

namespace dravik {

// Rebuilds the summary table from the registry (a radio graph cut into segments takes
// its span and count from its segments).
void FillSummaryTable(const GraphRegistry &graphs, const SegmentMap &segments,
                      TextGrid &summaryTable);

// Gives the table its headers, column widths and the look of its cells, once, where
// the table is made.
void setUpSummaryTable(TextGrid &summaryTable, const GraphRegistry &graphs);
// The look of a cell: the name column takes the colour of its graph.
CellStyle summaryCellStyle(const GraphRegistry &graphs, int row, int column);

// A right click on a cell. Returns whether the context menu opens: only on a graph's
// row, which then becomes `panel.selectedGraph`.
bool selectSummaryGraph(const GraphRegistry &graphs, MainWindowState &panel, int row);

}  // namespace dravik
