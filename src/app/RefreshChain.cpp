#include "app/RefreshChain.h"

#include "chart/AxisRanges.h"
#include "chart/CurrentValues.h"
#include "chart/GraphFilter.h"
#include "chart/RelativeUnits.h"
#include "mainwin/MeasurementTable.h"
#include "mainwin/SummaryTable.h"

namespace dravik {

namespace {

// The main window's filter pickers take the time range FitAll has just set.
void setFilterPickers(Workspace &workspace) {
    const AxisRange time = workspace.chart.timeAxis();
    MainWindowState &panel = workspace.mainWindow;
    panel.filterXMaxTime = time.max;
    panel.filterXMaxDate = time.max;
    panel.filterXMinTime = time.min;
    panel.filterXMinDate = time.min;
    panel.notifyControls();
}

}  // namespace

void refreshAfterAdd(Workspace &workspace, AddEntry entry) {
    const bool fromMainWindow = entry == AddEntry::MainWindow;
    if (fromMainWindow)
        workspace.progress.close();
    RebuildRelativeUnits(workspace);
    FillCurrentTable(workspace);  // before the title, which reads its unit column
    FillSummaryTable(workspace);
    FitAll(workspace);
    FillMeasurementTable(workspace);
    FillGraphFilter(workspace, QString());
    SetChartTitle(workspace);
    workspace.chart.setAutoRepaint(true);
    if (!fromMainWindow)
        workspace.progress.close();
    ChooseTimeLabels(workspace);
    setFilterPickers(workspace);
}

bool GraphAddClick(Workspace &workspace) {
    if (!addLoggerFile(workspace, AddEntry::ChartWindow))
        return false;
    refreshAfterAdd(workspace, AddEntry::ChartWindow);
    return true;
}

bool AddClick(Workspace &workspace) {
    if (!addLoggerFile(workspace, AddEntry::MainWindow))
        return false;
    refreshAfterAdd(workspace, AddEntry::MainWindow);
    return true;
}

}  // namespace dravik
