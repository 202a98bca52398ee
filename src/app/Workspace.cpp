/*
 * Keeps a reference to the caller's dialogs, which must outlive the workspace, then sets up the
 * three grids against the registry.
 */
#include "app/Workspace.h"

#include "chart/CurrentValues.h"
#include "mainwin/MeasurementTable.h"
#include "mainwin/SummaryTable.h"

namespace dravik {

Workspace::Workspace(Dialogs &dialogs) : dialogs(dialogs) {
    setUpCurrentTable(ttemp, graphs);
    setUpSummaryTable(comtable, graphs);
    setUpMeasurementTable(dataTable, graphs);
}

}  // namespace dravik
