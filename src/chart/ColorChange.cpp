/*
 * Recolours either the graph of the selected table row or the series last clicked on the chart,
 * asking for a colour first when started from a menu. Both paths write the series' color.
 * colorsChanged then makes every graph read its colour again and repaints ttemp and the chart.
 */
#include "chart/ColorChange.h"

#include "mainwin/SummaryTable.h"

namespace dravik {

namespace {

// Every graph takes its colour from its curve again, then the views follow.
void colorsChanged(Workspace &workspace) {
    for (const auto &graph : workspace.graphs)
        graph->refreshColor();
    workspace.ttemp.repaint();
    workspace.chart.repaint();
}

LineSeries *clickedSeriesOnChart(const Workspace &workspace) {
    LineSeries *series = workspace.chartWindow.clickedSeries;
    // Index 0 is the mark and -1 is a curve already removed, so neither of them is recoloured.
    return series && workspace.chart.indexOf(series) > 0 ? series : nullptr;
}

}  // namespace

void ColorChangeClick(Workspace &workspace) {
    const int row = workspace.chartWindow.selectedRow;
    if (!workspace.graphs.contains(row))
        return;
    const std::optional<int> color =
        workspace.dialogs.chooseColor(workspace.graphs.at(row).displaySeries->color);
    if (color)
        changeSelectedGraphColor(workspace, *color);
}

void firstClick(Workspace &workspace) {
    const LineSeries *series = clickedSeriesOnChart(workspace);
    if (!series)
        return;
    const std::optional<int> color = workspace.dialogs.chooseColor(series->color);
    if (color)
        changeClickedSeriesColor(workspace, *color);
}

void changeSelectedGraphColor(Workspace &workspace, int color) {
    const int row = workspace.chartWindow.selectedRow;
    // The row is checked here as well, since this public function can be reached without
    // ColorChangeClick.
    if (!workspace.graphs.contains(row))
        return;
    workspace.graphs.at(row).displaySeries->color = color;
    colorsChanged(workspace);
    FillSummaryTable(workspace);
    if (workspace.chartWindow.repaintMeasurementTable)
        workspace.chartWindow.repaintMeasurementTable();
}

void changeClickedSeriesColor(Workspace &workspace, int color) {
    LineSeries *series = clickedSeriesOnChart(workspace);
    if (!series)
        return;
    series->color = color;
    colorsChanged(workspace);
}

}  // namespace dravik
