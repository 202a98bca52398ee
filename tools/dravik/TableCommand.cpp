/*
 * Turns the main window's summary and measurement grids into tab-separated or JSON text and runs
 * the `table` command. runTable reads the sources and applies the segment choices, and stops there
 * on a usage error. Only then does it refresh for the visible time range, so the measurement text
 * it takes is what the viewer shows once its table timer has fired.
 */
#include "TableCommand.h"

#include "Json.h"
#include "Sources.h"
#include "TextOutput.h"
#include "app/RefreshChain.h"
#include "app/Workspace.h"
#include "common/ScriptedDialogs.h"

namespace dravik::cli {

namespace {

// The rows of the summary table that hold something: the header and the graphs.
int summaryRows(const Workspace &workspace) {
    // The header plus one row per graph, capped by the grid's size. With 3 graphs and a 10-row
    // grid this gives 4 rows; with no graphs, only the header.
    return std::min(workspace.graphs.count() + 1, workspace.comtable.rowCount());
}

// Every column of the row, empty cells included, so each row has the same number of tabs.
QByteArray gridRow(const GridSource &grid, int row) {
    QStringList cells;
    for (int c = 0; c < grid.columnCount(); ++c)
        cells.append(grid.text(row, c));
    return tabbedRow(cells);
}

}  // namespace

QByteArray summaryText(const Workspace &workspace) {
    QByteArray out;
    for (int r = 0; r < summaryRows(workspace); ++r)
        out += gridRow(workspace.comtable, r);
    return out;
}

QByteArray summaryJson(const Workspace &workspace) {
    const TextGrid &table = workspace.comtable;
    QByteArray out = "[\n";
    const int rows = summaryRows(workspace);
    for (int r = 0; r < rows; ++r) {
        out += "    [";
        for (int c = 0; c < table.columnCount(); ++c) {
            if (c > 0)
                out += ", ";
            out += jsonString(table.text(r, c));
        }
        // There is no comma after the last row. The rows are indented four spaces and the closing
        // bracket two, so the array can sit as a key's value in a top-level object.
        out += r + 1 < rows ? "],\n" : "]\n";
    }
    return out + "  ]";
}

QByteArray measurementText(const Workspace &workspace) {
    const MeasurementGrid &table = workspace.dataTable;
    QByteArray out;
    for (int r = 0; r < table.rowCount(); ++r)
        out += gridRow(table, r);
    return out;
}

TableResult runTable(const CommandLine &line) {
    ScriptedDialogs dialogs;
    Workspace workspace(dialogs);
    TableResult result;
    result.allAdded = readSources(workspace, dialogs, line.sources);
    result.usageError = chooseSegments(workspace, line.segmentChoices);
    if (result.usageError)
        return result;
    // The table timer the last change of the visible range started has fired.
    refreshForVisibleTimeRange(workspace);
    result.text = measurementText(workspace);
    result.messages = dialogs.messages();
    return result;
}

}  // namespace dravik::cli
