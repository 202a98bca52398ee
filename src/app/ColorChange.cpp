/*
 * Recolours a graph's curve from one of three menus. Each choose function finds its target: the
 * chart window's selected row, the clicked series, or the main window's selected graph. It opens
 * the colour dialog at that target's current colour and, if a colour comes back, passes it to the
 * matching change function. That function checks the target again, sets the colour and runs the
 * refresh chain for its menu's ColorEntry.
 */
#include "app/ColorChange.h"

#include "app/RefreshChain.h"

namespace dravik {

namespace {

// The clicked series counts only while the chart still lists it after its first entry. A null
// pointer, or any other index, gives nullptr, and then both series-menu functions do nothing.
LineSeries *clickedSeriesOnChart(const Workspace &workspace) {
    LineSeries *series = workspace.chartWindow.clickedSeries;
    return series && workspace.chart.indexOf(series) > 0 ? series : nullptr;
}

}  // namespace

void chooseSelectedGraphColor(Workspace &workspace) {
    const int row = workspace.chartWindow.selectedRow;
    if (!workspace.graphs.contains(row))
        return;
    const std::optional<int> color =
        workspace.dialogs.chooseColor(workspace.graphs.at(row).displaySeries->color);
    if (color)
        changeSelectedGraphColor(workspace, *color);
}

void chooseClickedSeriesColor(Workspace &workspace) {
    const LineSeries *series = clickedSeriesOnChart(workspace);
    if (!series)
        return;
    const std::optional<int> color = workspace.dialogs.chooseColor(series->color);
    if (color)
        changeClickedSeriesColor(workspace, *color);
}

void chooseSummaryGraphColor(Workspace &workspace) {
    const int selected = workspace.mainWindow.selectedGraph;
    if (!workspace.graphs.contains(selected))
        return;
    const std::optional<int> color =
        workspace.dialogs.chooseColor(workspace.graphs.at(selected).color);
    if (color)
        changeSummaryGraphColor(workspace, *color);
}

void changeSelectedGraphColor(Workspace &workspace, int color) {
    const int row = workspace.chartWindow.selectedRow;
    if (!workspace.graphs.contains(row))
        return;
    workspace.graphs.at(row).displaySeries->color = color;
    refreshAfterColorChange(workspace, ColorEntry::TableMenu);
}

void changeClickedSeriesColor(Workspace &workspace, int color) {
    LineSeries *series = clickedSeriesOnChart(workspace);
    if (!series)
        return;
    series->color = color;
    refreshAfterColorChange(workspace, ColorEntry::SeriesMenu);
}

bool changeSummaryGraphColor(Workspace &workspace, int color) {
    const int selected = workspace.mainWindow.selectedGraph;
    if (!workspace.graphs.contains(selected))
        return false;
    workspace.graphs.at(selected).displaySeries->color = color;
    refreshAfterColorChange(workspace, ColorEntry::SummaryMenu);
    return true;
}

}  // namespace dravik
