#pragma once

// Two measuring cursors, A and B: two moments on the chart's time axis that the user drags
// to read how much each graph changed between them and how fast. They are times, not
// pixels, so zooming and panning leave them where they are. The table lists, for every
// graph shown, its value at A and at B (the point the current-value table would show at
// that time), the difference, the time between, the slope per hour and the minimum,
// maximum and mean between the two moments.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/AxisRange.h"
#include "common/TextGrid.h"
#include "data/GraphRegistry.h"
#include "data/RangeStatistics.h"

namespace dravik {

class ChartModel;

enum class CursorId { A, B };

struct MeasuringCursors {
    bool on = false;
    double a = 0;  // times, in days
    double b = 0;
    // The cursor the arrow keys move.
    CursorId lastDragged = CursorId::B;

    double time(CursorId id) const { return id == CursorId::A ? a : b; }
    void setTime(CursorId id, double t) { (id == CursorId::A ? a : b) = t; }
    bool operator==(const MeasuringCursors &) const = default;
};

// Puts A at one third and B at two thirds of the visible time range.
void placeCursors(MeasuringCursors &cursors, AxisRange visible);
// "Курсоры": switches the cursors on (placed in the visible range) or off. Returns
// whether they are on.
bool toggleCursors(MeasuringCursors &cursors, AxisRange visible);
// "Курсоры в видимую область": a cursor outside the visible range goes back to its own
// place in it (A at one third, B at two thirds); one inside stays. Switches them on.
void bringCursorsIntoView(MeasuringCursors &cursors, AxisRange visible);

// The same operations on the chart's cursors, for the chart window's menu items, mouse
// and keys.
bool switchChartCursors(ChartModel &chart);
void bringChartCursorsIntoView(ChartModel &chart);
// A press on a cursor: it becomes the one the arrow keys move.
void takeChartCursor(ChartModel &chart, CursorId id);
void dragChartCursor(ChartModel &chart, CursorId id, double time);
void nudgeChartCursor(ChartModel &chart, int plotWidth, int pixels);

// Where a cursor lies against the visible range: it is drawn at the edge, with an arrow,
// when it lies outside.
enum class CursorSide { Before, Inside, After };
CursorSide cursorSide(double time, AxisRange visible);

// The arrow keys: moves the last-dragged cursor by `pixels` columns of a plot `plotWidth`
// pixels wide showing `visible`.
void nudgeCursor(MeasuringCursors &cursors, AxisRange visible, int plotWidth, int pixels);

// Δt as "ч:мм:сс" rounded to the second, with the days in front when it is a day or
// longer ("2 д 3:04:05"), and a minus sign when B comes before A.
QString durationText(double days);

struct CursorRow {
    int graphIndex = 0;
    std::optional<double> atA;
    std::optional<double> atB;
    // Between the earlier and the later cursor, both ends included.
    RangeStatistics between;
};

// One row for every graph the chart shows (the graph filter's hidden graphs left out),
// read from its full data in the graph's own unit.
std::vector<CursorRow> cursorRows(const GraphRegistry &graphs, double a, double b);

// The headers and one row's texts: number, name, parameter, unit, A, B, B − A, Δt, the
// slope per hour, minimum, maximum, mean. "no data" where a cursor lies outside the
// graph's time range; empty cells where a figure cannot be had.
QStringList cursorHeaders();
QStringList cursorCells(const GraphRegistry &graphs, const CursorRow &row, double a, double b);

void setUpCursorTable(TextGrid &table);
void FillCursorTable(const GraphRegistry &graphs, const MeasuringCursors &cursors, TextGrid &table);

}  // namespace dravik
