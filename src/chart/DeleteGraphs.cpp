/*
 * Removes graphs from the workspace and brings every view that lists them back in step: the
 * measurement table's columns and rows, the current-value and summary tables, the graph filter,
 * the axis fit and the chart title. DeleteGraphAt does the full refresh, in an order that depends
 * on which menu asked. DeleteGraphicClick drops the clicked curve's graph and refills only the
 * current-value table. DeleteAllGraphs empties everything. The clicked-series pointer is cleared
 * before a curve goes away.
 */
#include "chart/DeleteGraphs.h"

#include <algorithm>

#include "chart/AxisRanges.h"
#include "chart/CurrentValues.h"
#include "chart/GraphFilter.h"
#include "chart/RelativeUnits.h"
#include "mainwin/MeasurementTable.h"
#include "mainwin/SummaryTable.h"

namespace dravik {

namespace {

const QString deletingCaption = QStringLiteral("Удаление данных...");

// Takes the graph's columns out of the measurement table so that the columns of the
// graphs after it line up with their new positions until the next refill.
void removeTableColumns(Workspace &workspace, int index) {
    MeasurementGrid &table = workspace.dataTable;
    const int n = workspace.graphs.count();
    // n still counts the graph being removed, because DeleteGraphAt calls this before the erase. A
    // lone graph just has its two columns emptied.
    if (n == 1) {
        table.clearColumn(0);
        table.clearColumn(1);
    } else if (!workspace.graphs.at(0).isRadio()) {
        // Non-radio graphs take two columns each. Example: n = 3, index 0 gives last = 5. The
        // first move sends the time column to 5 and shifts the value column into 0, so the same
        // move sends it to 5 too. Columns 4 and 5 are then cleared, leaving 4 columns.
        const int last = 2 * n - 1;
        table.moveColumn(2 * index, last);  // the time column, then the value column
        table.moveColumn(2 * index, last);
        table.clearColumn(last - 1);
        table.clearColumn(last);
        table.setColumnCount(2 * n - 2);
    } else {
        // Radio graphs take one column each after a leading column, hence index + 1. The table
        // shrinks to n columns.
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
    // Starts from the first graph's displayed points and grows to the longest full series. Any
    // series above measurementRowLimit caps the rows at that limit instead.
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
    Graph &graph = workspace.graphs.at(index);
    graph.removeFromChart();
    forgetClickedSeries(workspace, graph);
    // Segments are keyed by the graph's radio index and numbered from 1.
    for (int k = 1; k <= graph.segmentCount; ++k)
        workspace.segments.erase(graph.radioIndex, k);
    // The filter text is read before the erase so that FillGraphFilter can reselect it by name.
    // Item 0 or an out-of-range index gives an empty text, which selects item 0.
    const int selected = state.graphFilterIndex;
    const QString filterText = selected > 0 && selected < state.graphFilterItems.size()
                                   ? state.graphFilterItems.at(selected)
                                   : QString();
    workspace.graphs.erase(index);  // discards both series

    if (entry == DeleteEntry::TableMenu)
        workspace.progress.close();
    sizeTableRows(workspace);
    FillCurrentTable(workspace);
    FillSummaryTable(workspace);

    // From the table menu, relative units are rebuilt and every curve shown only when the filter
    // ends up on item 0.
    if (entry == DeleteEntry::TableMenu) {
        FillGraphFilter(workspace, filterText);
        if (state.graphFilterIndex == 0) {
            RebuildRelativeUnits(workspace);
            for (const auto &g : workspace.graphs)
                g->displaySeries->active = true;
        }
        FitAll(workspace);
        SetChartTitle(workspace);
    } else {
        RebuildRelativeUnits(workspace);
        FitAll(workspace);
        FillGraphFilter(workspace, filterText);
        SetChartTitle(workspace);
        workspace.progress.close();
    }
    workspace.chart.repaint();
}

void DeleteGraphicClick(Workspace &workspace) {
    LineSeries *clicked = workspace.chartWindow.clickedSeries;
    // Nothing happens unless a series was clicked on the chart.
    if (!clicked)
        return;
    for (int i = 0; i < workspace.graphs.count(); ++i) {
        Graph &graph = workspace.graphs.at(i);
        if (graph.displaySeries.get() != clicked)
            continue;
        graph.removeFromChart();
        workspace.chartWindow.clickedSeries = nullptr;
        workspace.graphs.erase(i);
        FillCurrentTable(workspace);
        return;
    }
}

void DeleteAllGraphs(Workspace &workspace) {
    workspace.progress.setCaption(deletingCaption);
    workspace.progress.show();
    for (const auto &graph : workspace.graphs)
        forgetClickedSeries(workspace, *graph);
    workspace.graphs.clear();  // each graph takes its curve off the chart
    FillCurrentTable(workspace);
    FillSummaryTable(workspace);
    workspace.dataTable.clear();
    // Leaves a measurement table of one column and one row.
    workspace.dataTable.setColumnCount(1);
    workspace.dataTable.setRowCount(1);
    workspace.dataTable.notifyReset();
    FillGraphFilter(workspace, QString());
    workspace.chart.setTitle(QString());
    workspace.progress.close();
}

}  // namespace dravik
