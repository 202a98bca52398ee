#pragma once

// Recolouring a graph from the table menu or the series menu.

#include "app/Workspace.h"

namespace dravik {

// Table menu "Изменить цвет": asks for a colour and gives it to the graph of the
// selected row (changeSelectedGraphColor). Cancelling changes nothing.
void ColorChangeClick(Workspace &workspace);
// Series menu "Изменить цвет": the same for the clicked series (changeClickedSeriesColor).
void firstClick(Workspace &workspace);

// The effect of the two menu items once a colour was chosen. The selected graph's
// change also refills the summary table and repaints the measurement table; the
// clicked series' change leaves the main window's tables to their next repaint.
void changeSelectedGraphColor(Workspace &workspace, int color);
void changeClickedSeriesColor(Workspace &workspace, int color);

}  // namespace dravik
