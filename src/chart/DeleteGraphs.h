#pragma once

// Removing one graph or all graphs, each entry point with its own refresh.

#include "app/Workspace.h"

namespace dravik {

enum class DeleteEntry {
    TableMenu,    // "Удалить график" in the chart window's current-value table
    SummaryMenu,  // "Удалить график" in the main window's summary table
};

void DeleteGraphAt(Workspace &workspace, int index, DeleteEntry entry);
// "Удалить график" in the series menu: the graph of the clicked series.
void DeleteGraphicClick(Workspace &workspace);
void DeleteAllGraphs(Workspace &workspace);

}  // namespace dravik
