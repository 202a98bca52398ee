#include "app/DeleteGraphs.h"

#include <algorithm>

#include "mainwin/MeasurementTable.h"

namespace dravik {

namespace {

const QString deletingCaption = QStringLiteral("Удаление данных...");

// Takes the graph's columns out of the measurement table so that the columns of the
// graphs after it line up with their new positions until the next refill.
void removeTableColumns(Workspace &workspace, int index) {
    MeasurementGrid &table = workspace.dataTable;
    const int n = workspace.graphs.count();
    if (n == 1) {
        table.clearColumn(0);
        table.clearColumn(1);
    } else if (!workspace.graphs.at(0).isRadio()) {
        const int last = 2 * n - 1;
        table.moveColumn(2 * index, last);  // the time column, then the value column
        table.moveColumn(2 * index, last);
        table.clearColumn(last - 1);
        table.clearColumn(last);
        table.setColumnCount(2 * n - 2);
    } else {
        const int end = table.columnCount() - 1;
        table.moveColumn(index + 1, end);
        table.clearColumn(end);
        table.setColumnCount(n);
    }
    table.notifyReset();
}

// Rows for the graphs that remain, before the next refill lists them.
void sizeTableRows(Workspace &workspace) {
    if (workspace.graphs.isEmpty())
        return;
    const int extra = MeasurementGrid::firstDataRow;
    int rows = workspace.graphs.at(0).displaySeries->count() + extra;
    for (const auto &graph : workspace.graphs) {
        const int points = graph->fullSeries->count();
        if (points > measurementRowLimit) {
            rows = measurementRowLimit + extra;
            break;
        }
        rows = std::max(rows, points + extra);
    }
    workspace.dataTable.setRowCount(rows);
    workspace.dataTable.notifyReset();
}

// The series menu keeps a pointer to the curve it was opened on; it must not outlive
// the curve.
void forgetClickedSeries(Workspace &workspace, const Graph &graph) {
    if (workspace.chartWindow.clickedSeries == graph.displaySeries.get())
        workspace.chartWindow.clickedSeries = nullptr;
}

}  // namespace

void DeleteGraphAt(Workspace &workspace, int index, DeleteEntry entry) {
    if (!workspace.graphs.contains(index))
        return;
    ChartWindowState &state = workspace.chartWindow;
    workspace.progress.setCaption(deletingCaption);
    workspace.progress.show();

    removeTableColumns(workspace, index);
    const Graph &graph = workspace.graphs.at(index);
    forgetClickedSeries(workspace, graph);
    for (int k = 1; k <= graph.segmentCount; ++k)
        workspace.segments.erase(graph.radioIndex, k);
    const int selected = state.graphFilterIndex;
    const QString filterText = selected > 0 && selected < state.graphFilterItems.size()
                                   ? state.graphFilterItems.at(selected)
                                   : QString();
    workspace.graphs.erase(index);  // takes the curve off the chart, discards both series
    sizeTableRows(workspace);
    refreshAfterDelete(workspace, entry, filterText);
}

void deleteClickedSeriesGraph(Workspace &workspace) {
    LineSeries *clicked = workspace.chartWindow.clickedSeries;
    if (!clicked)
        return;
    for (int i = 0; i < workspace.graphs.count(); ++i) {
        if (workspace.graphs.at(i).displaySeries.get() != clicked)
            continue;
        workspace.chartWindow.clickedSeries = nullptr;
        workspace.graphs.erase(i);
        refreshAfterSeriesDelete(workspace);
        return;
    }
}

void DeleteAllGraphs(Workspace &workspace) {
    workspace.progress.setCaption(deletingCaption);
    workspace.progress.show();
    for (const auto &graph : workspace.graphs)
        forgetClickedSeries(workspace, *graph);
    workspace.graphs.clear();  // each graph takes its curve off the chart
    refreshAfterDeleteAll(workspace);
}

}  // namespace dravik
