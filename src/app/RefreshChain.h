#pragma once

// The refresh chains: after each change of the set of graphs, of a colour or of the
// visible time range, the views are rebuilt from the registry in a fixed order. Every
// chain's order lives here and nowhere else.

#include <QString>

#include "app/Workspace.h"

namespace dravik {

// Where an addition or a deletion was started; the chains differ in when the progress
// window closes and in what they rebuild.
enum class AddEntry { ChartWindow, MainWindow };
enum class DeleteEntry {
    TableMenu,    // "Удалить график" in the chart window's current-value table
    SummaryMenu,  // "Удалить график" in the main window's summary table
};

// Logger graphs were added.
void refreshAfterAdd(Workspace &workspace, AddEntry entry);

// One graph was removed (its columns already taken out of the measurement table).
// `filterText` is the graph filter item that was selected before.
void refreshAfterDelete(Workspace &workspace, DeleteEntry entry, const QString &filterText);
// The graph of the clicked series was removed: only the current-value table follows.
void refreshAfterSeriesDelete(Workspace &workspace);
// Every graph was removed.
void refreshAfterDeleteAll(Workspace &workspace);

// A graph changed colour from the chart window's table menu, the series menu or the
// summary table's menu.
enum class ColorEntry { TableMenu, SeriesMenu, SummaryMenu };
void refreshAfterColorChange(Workspace &workspace, ColorEntry entry);

// A radio archive was imported: like an addition, but the measurement table waits for
// the table timer that FitAll starts.
void refreshAfterRadioImport(Workspace &workspace);
// `graph` now holds a segment in its full data, parameter text and unit.
void refreshAfterSegmentChoice(Workspace &workspace, Graph &graph);

// Graphs were added from a graph archive: like an addition, but the measurement table
// waits for the table timer and the chart's repaint and labels follow the caller's
// messages.
void refreshAfterArchiveLoad(Workspace &workspace);

// The main window's measurement-filter pickers take the chart's time range.
void setFilterPickersToTimeAxis(Workspace &workspace);

// The table timer fired: the visible time range settled after a change.
void refreshForVisibleTimeRange(Workspace &workspace);

}  // namespace dravik
