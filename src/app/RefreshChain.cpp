/*
 * Rebuilds the views from the registry in set orders, one chain per kind of change. Each chain
 * calls the same small fills, and each fill gets only the workspace parts it uses. The order
 * matters: the current-value table is filled before the title, and FitAll runs before anything
 * that reads the chart's time axis (the measurement table and the filter pickers). The chains also
 * differ in when the progress window closes. Repaint and time labels are left to the callers of
 * the archive chain.
 */
#include "app/RefreshChain.h"

#include "chart/AxisRanges.h"
#include "chart/CurrentValues.h"
#include "chart/GraphFilter.h"
#include "chart/RelativeUnits.h"
#include "mainwin/MeasurementTable.h"
#include "mainwin/SummaryTable.h"
#include "radio/RadioImport.h"

namespace dravik {

// The main window's filter pickers take the time range FitAll has just set.
void setFilterPickersToTimeAxis(Workspace &workspace) {
    // This must run after FitAll, so that it reads the new range rather than the old one.
    const AxisRange time = workspace.chart.timeAxis();
    MainWindowState &panel = workspace.mainWindow;
    panel.filterXMaxTime = time.max;
    panel.filterXMaxDate = time.max;
    panel.filterXMinTime = time.min;
    panel.filterXMinDate = time.min;
    // One notification goes out after all four pickers are set.
    panel.notifyControls();
}

namespace {

// The short names of the fills, each with just the parts it works on.
void rebuildRelativeUnits(Workspace &ws) {
    RebuildRelativeUnits(ws.graphs, ws.chart, ws.progress);
}
void fillCurrentTable(Workspace &ws) {
    FillCurrentTable(ws.graphs, ws.ttemp, ws.chartWindow);
}
void fillSummaryTable(Workspace &ws) {
    FillSummaryTable(ws.graphs, ws.segments, ws.comtable);
}
void fitAll(Workspace &ws) {
    FitAll(ws.chart, ws.chartWindow);
}
void fillMeasurementTable(Workspace &ws) {
    FillMeasurementTable(ws.graphs, ws.ttemp, ws.chart.timeAxis(), ws.dataTable);
}
void fillGraphFilter(Workspace &ws, const QString &keepSelected) {
    FillGraphFilter(ws.graphs, ws.chartWindow, keepSelected);
}
void setChartTitle(Workspace &ws) {
    SetChartTitle(ws.graphs, ws.ttemp, ws.chart);
}

}  // namespace

void refreshAfterAdd(Workspace &workspace, AddEntry entry) {
    const bool fromMainWindow = entry == AddEntry::MainWindow;
    // An addition started from the main window closes the progress window before the fills; one
    // started from the chart window closes it only after automatic repaint is back on.
    if (fromMainWindow)
        workspace.progress.close();
    rebuildRelativeUnits(workspace);
    fillCurrentTable(workspace);  // before the title, which reads its unit column
    fillSummaryTable(workspace);
    // FitAll comes before the measurement table, which takes its columns' range from
    // chart.timeAxis().
    fitAll(workspace);
    fillMeasurementTable(workspace);
    fillGraphFilter(workspace, QString());
    setChartTitle(workspace);
    // From here on automatic repaint is on, whatever state the caller left it in.
    workspace.chart.setAutoRepaint(true);
    if (!fromMainWindow)
        workspace.progress.close();
    ChooseTimeLabels(workspace.chart);
    // This comes after FitAll, so the pickers take the range it has just set.
    setFilterPickersToTimeAxis(workspace);
}

void refreshAfterDelete(Workspace &workspace, DeleteEntry entry, const QString &filterText) {
    if (entry == DeleteEntry::TableMenu)
        workspace.progress.close();
    fillCurrentTable(workspace);
    fillSummaryTable(workspace);

    // From the table menu the filter is refilled first with the previous selection. If that falls
    // back to index 0, relative units are rebuilt and every graph is shown again.
    if (entry == DeleteEntry::TableMenu) {
        fillGraphFilter(workspace, filterText);
        if (workspace.chartWindow.graphFilterIndex == 0) {
            rebuildRelativeUnits(workspace);
            for (const auto &graph : workspace.graphs)
                graph->displaySeries->active = true;
        }
        fitAll(workspace);
        setChartTitle(workspace);
    } else {
        // From the summary menu the chain runs in a fixed order and closes the progress window at
        // its end.
        rebuildRelativeUnits(workspace);
        fitAll(workspace);
        fillGraphFilter(workspace, filterText);
        setChartTitle(workspace);
        workspace.progress.close();
    }
    // Both entries end with one explicit repaint.
    workspace.chart.repaint();
}

void refreshAfterSeriesDelete(Workspace &workspace) {
    fillCurrentTable(workspace);
}

void refreshAfterDeleteAll(Workspace &workspace) {
    fillCurrentTable(workspace);
    fillSummaryTable(workspace);
    // With no graphs, the measurement table shrinks to a single empty cell, one column by one row.
    MeasurementGrid &table = workspace.dataTable;
    table.clear();
    table.setColumnCount(1);
    table.setRowCount(1);
    table.notifyReset();
    fillGraphFilter(workspace, QString());
    // The title is cleared directly, since there are no graphs to build it from.
    workspace.chart.setTitle(QString());
    workspace.progress.close();
}

void refreshAfterColorChange(Workspace &workspace, ColorEntry entry) {
    // Every graph refreshes its colour before any view repaints.
    for (const auto &graph : workspace.graphs)
        graph->refreshColor();
    switch (entry) {
        case ColorEntry::TableMenu:
            workspace.ttemp.repaint();
            workspace.chart.repaint();
            fillSummaryTable(workspace);
            workspace.dataTable.repaint();
            break;
        case ColorEntry::SeriesMenu:
            // The main window's tables show the new colour at their next repaint.
            workspace.ttemp.repaint();
            workspace.chart.repaint();
            break;
        case ColorEntry::SummaryMenu:
            workspace.chart.repaint();
            workspace.ttemp.repaint();
            workspace.comtable.repaint();
            workspace.dataTable.repaint();
            break;
    }
}

void refreshAfterRadioImport(Workspace &workspace) {
    // Scales are computed before the chain shared with archive loading.
    ComputeRadioScales(workspace.graphs);
    refreshAfterArchiveLoad(workspace);  // the same fills in the same order
    // The archive chain leaves the repaint and the time labels to its caller, so they come here.
    workspace.chart.repaint();
    ChooseTimeLabels(workspace.chart);
}

void refreshAfterSegmentChoice(Workspace &workspace, Graph &graph) {
    ChartWindowState &window = workspace.chartWindow;
    ComputeRadioScales(workspace.graphs);
    // The displayed points start over from a full copy of the chosen segment.
    graph.displaySeries->copyFrom(*graph.fullSeries);
    graph.isRelative = false;  // the displayed points are in the segment's own unit

    const int selected = window.graphFilterIndex;
    // Index 0 shows every graph. For example, with index 2 selected, the third item's text is
    // remembered, and this graph stays active only if its new parameter equals that text.
    const bool oneParameter = selected > 0 && selected < window.graphFilterItems.size();
    const QString remembered = oneParameter ? window.graphFilterItems.at(selected) : QString();
    if (oneParameter) {
        graph.displaySeries->active = graph.paramName == remembered;
    } else {
        graph.displaySeries->active = true;
        // Relative units are rebuilt only when all graphs are shown.
        rebuildRelativeUnits(workspace);
    }
    fillCurrentTable(workspace);
    fillSummaryTable(workspace);
    // The refill tries to select the remembered text again.
    fillGraphFilter(workspace, remembered);
    // The parameter shown may be gone from the list: then every graph is shown again.
    if (window.graphFilterIndex == 0) {
        rebuildRelativeUnits(workspace);
        for (const auto &g : workspace.graphs)
            g->displaySeries->active = true;
    }
    setChartTitle(workspace);
    // Here FitAll runs last, after the title.
    fitAll(workspace);
}

void refreshAfterArchiveLoad(Workspace &workspace) {
    rebuildRelativeUnits(workspace);
    fillCurrentTable(workspace);
    fillSummaryTable(workspace);
    fitAll(workspace);  // its table timer fills the measurement table
    fillGraphFilter(workspace, QString());
    setChartTitle(workspace);
}

void refreshForVisibleTimeRange(Workspace &workspace) {
    // The measurement table reads the time axis that FitAll has already settled.
    fillMeasurementTable(workspace);
    ChooseTimeLabels(workspace.chart);
}

}  // namespace dravik
