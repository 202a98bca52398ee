#pragma once

// The main window's summary table: one row per graph with its name, parameter, unit,
// first and last measurement time and number of measurements, and the actions of its
// context menu that need no window.

#include "app/Workspace.h"
#include "common/TextGrid.h"

namespace dravik {

// Rebuilds `comtable` from the registry and installs its colour hook.
void FillSummaryTable(Workspace &workspace);

// The look of a cell: the name column takes the colour of its graph.
CellStyle comtableGetCellColor(const Workspace &workspace, int row, int column);

// A right click on a cell. Returns whether the context menu opens: only on a graph's
// row, which then becomes `mainWindow.selectedGraph`.
bool comtableRightClickCell(Workspace &workspace, int row, int column);

// Gives the selected graph's curve `color`, copies every curve's colour into its graph
// and repaints the tables that show graph colours. Does nothing (and returns false)
// when `selectedGraph` no longer denotes a graph, as after a delete from the chart's
// series menu.
bool changeSummaryGraphColor(Workspace &workspace, int color);

// "Изменить цвет": asks for a colour, then changes it as above. Cancelling changes
// nothing.
void SummaryColorChangeClick(Workspace &workspace);

}  // namespace dravik
