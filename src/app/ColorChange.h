#pragma once

// Recolouring a graph from the chart window's table menu, its series menu or the main
// window's summary table menu.

#include "app/Workspace.h"

namespace dravik {

// Table menu "Изменить цвет": asks for a colour and gives it to the graph of the
// selected row (changeSelectedGraphColor). Cancelling changes nothing.
void chooseSelectedGraphColor(Workspace &workspace);
// Series menu "Изменить цвет": the same for the clicked series (changeClickedSeriesColor).
void chooseClickedSeriesColor(Workspace &workspace);
// Summary table menu "Изменить цвет": the same for the graph whose row was
// right-clicked (changeSummaryGraphColor).
void chooseSummaryGraphColor(Workspace &workspace);

// The effect of the three menu items once a colour was chosen; each is followed by its
// refresh chain. A graph or series that is gone by then changes nothing; the summary
// change returns whether it changed a colour.
void changeSelectedGraphColor(Workspace &workspace, int color);
void changeClickedSeriesColor(Workspace &workspace, int color);
bool changeSummaryGraphColor(Workspace &workspace, int color);

}  // namespace dravik
