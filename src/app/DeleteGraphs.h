#pragma once

// Removing one graph or all graphs; each entry point is followed by its own refresh
// chain.

#include "app/RefreshChain.h"
#include "app/Workspace.h"

namespace dravik {

void DeleteGraphAt(Workspace &workspace, int index, DeleteEntry entry);
// "Удалить график" in the series menu: the graph of the clicked series.
void deleteClickedSeriesGraph(Workspace &workspace);
void DeleteAllGraphs(Workspace &workspace);

}  // namespace dravik
