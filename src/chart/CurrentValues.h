#pragma once

// The current-value table beside the chart: one row per graph with its value at the
// time under the mouse pointer.

#include <optional>

#include "chart/ChartWindowState.h"
#include "common/TextGrid.h"
#include "data/GraphRegistry.h"

namespace dravik {

// Parameter and unit texts of a graph's row; the blanks inside the unit texts belong
// to them.
struct RowLabels {
    QString parameter;
    QString unit;
};
RowLabels rowLabels(const Graph &graph);

// The point the table shows at time t: the first point at or after t (no
// interpolation), when t lies within the series' time range; nothing otherwise.
std::optional<int> pointShownAt(const LineSeries &series, double t);
std::optional<double> valueShownAt(const LineSeries &series, double t);

void FillCurrentTable(const GraphRegistry &graphs, TextGrid &currentTable,
                      ChartWindowState &window);
// Reads every graph at `pointerTime` (the time under the pointer).
void UpdateCurrentValues(const GraphRegistry &graphs, TextGrid &currentTable,
                         ChartWindowState &window, double pointerTime);

// A pointer move over the chart: updates the current values unless the update throttle
// runs, the left button is held or the area-zoom mode is on. Returns whether it did.
bool followPointer(const GraphRegistry &graphs, TextGrid &currentTable, ChartWindowState &window,
                   double pointerTime);

// The update throttle: started by every update, stopped when its 20 ms have passed (the
// window's timer) or by a series click.
void startUpdateThrottle(ChartMouseState &mouse);
void stopUpdateThrottle(ChartMouseState &mouse);

// Gives the current-value table its headers, column widths and the look of its cells: the value
// column in the graph's colour, the parameter cell of a graph with segments enlarged.
// Done once, where the table is made.
void setUpCurrentTable(TextGrid &currentTable, const GraphRegistry &graphs);
// The look of one cell of the current-value table.
CellStyle currentTableCellStyle(const GraphRegistry &graphs, int row, int column);

}  // namespace dravik
