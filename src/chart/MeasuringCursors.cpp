/*
 * Computes and displays the two measuring cursors, A and B, and their per-graph table. The free
 * functions take a MeasuringCursors value and the visible time range. The chart-level wrappers
 * copy the chart's cursors, change the copy through those functions and write it back with one
 * setCursors call. cursorRows collects the figures for each shown graph, cursorCells turns one row
 * into the twelve texts that cursorHeaders names, and FillCursorTable puts them under the header
 * row that setUpCursorTable made.
 */
#include "chart/MeasuringCursors.h"

#include <algorithm>
#include <cmath>

#include "chart/ChartModel.h"
#include "chart/CurrentValues.h"
#include "common/RuFormat.h"
#include "data/Graphclass.h"

namespace dravik {

namespace {

constexpr double hoursPerDay = 24;
constexpr long long secondsPerDay = 86400;

// Picks a point at `thirds` thirds of the range: for [10, 13] days, 1 gives 11 and 2 gives 12.
double thirdOf(AxisRange visible, int thirds) {
    return visible.min + (visible.max - visible.min) * thirds / 3;
}

const QString noData = QStringLiteral("no data");

}  // namespace

void placeCursors(MeasuringCursors &cursors, AxisRange visible) {
    cursors.a = thirdOf(visible, 1);
    cursors.b = thirdOf(visible, 2);
}

bool toggleCursors(MeasuringCursors &cursors, AxisRange visible) {
    cursors.on = !cursors.on;
    if (cursors.on)
        placeCursors(cursors, visible);
    return cursors.on;
}

// Each cursor is checked on its own, so one already inside keeps its time while only the other is
// moved. When the cursors are off, both are placed afresh.
void bringCursorsIntoView(MeasuringCursors &cursors, AxisRange visible) {
    if (!cursors.on) {
        cursors.on = true;
        placeCursors(cursors, visible);
        return;
    }
    if (cursorSide(cursors.a, visible) != CursorSide::Inside)
        cursors.a = thirdOf(visible, 1);
    if (cursorSide(cursors.b, visible) != CursorSide::Inside)
        cursors.b = thirdOf(visible, 2);
}

bool switchChartCursors(ChartModel &chart) {
    MeasuringCursors cursors = chart.cursors();
    const bool on = toggleCursors(cursors, chart.timeAxis());
    chart.setCursors(cursors);
    return on;
}

void bringChartCursorsIntoView(ChartModel &chart) {
    MeasuringCursors cursors = chart.cursors();
    bringCursorsIntoView(cursors, chart.timeAxis());
    chart.setCursors(cursors);
}

// Only the cursor that the arrow keys move changes; neither time moves.
void takeChartCursor(ChartModel &chart, CursorId id) {
    MeasuringCursors cursors = chart.cursors();
    cursors.lastDragged = id;
    chart.setCursors(cursors);
}

void dragChartCursor(ChartModel &chart, CursorId id, double time) {
    MeasuringCursors cursors = chart.cursors();
    cursors.setTime(id, time);
    cursors.lastDragged = id;
    chart.setCursors(cursors);
}

// While the cursors are off, nothing changes and setCursors is not called.
void nudgeChartCursor(ChartModel &chart, int plotWidth, int pixels) {
    MeasuringCursors cursors = chart.cursors();
    if (!cursors.on)
        return;
    nudgeCursor(cursors, chart.timeAxis(), plotWidth, pixels);
    chart.setCursors(cursors);
}

// The range ends count as inside, so a cursor exactly at visible.min is drawn normally.
CursorSide cursorSide(double time, AxisRange visible) {
    if (time < visible.min)
        return CursorSide::Before;
    if (time > visible.max)
        return CursorSide::After;
    return CursorSide::Inside;
}

void nudgeCursor(MeasuringCursors &cursors, AxisRange visible, int plotWidth, int pixels) {
    // One pixel spans the visible days divided by the width. A width of zero or less counts as
    // one, so the division never divides by zero. For example, 2 days over 480 pixels gives 6
    // minutes per pixel, so -3 pixels moves the cursor back 18 minutes.
    const double perPixel = (visible.max - visible.min) / std::max(1, plotWidth);
    const CursorId id = cursors.lastDragged;
    cursors.setTime(id, cursors.time(id) + pixels * perPixel);
}

QString durationText(double days) {
    // Works in whole seconds of the absolute length, so the sign is handled only at the end. For
    // example, 1.5 days gives 129600 seconds, 1 whole day and 43200 left, which is "1 д 12:00:00".
    // Hours are not padded; minutes and seconds get two digits.
    const long long total = std::llround(std::abs(days) * double(secondsPerDay));
    const long long wholeDays = total / secondsPerDay;
    const long long rest = total % secondsPerDay;
    QString text = QStringLiteral("%1:%2:%3")
                       .arg(rest / 3600)
                       .arg(rest / 60 % 60, 2, 10, QLatin1Char('0'))
                       .arg(rest % 60, 2, 10, QLatin1Char('0'));
    if (wholeDays > 0)
        text = QStringLiteral("%1 д %2").arg(wholeDays).arg(text);
    // A negative length that rounds to 0 seconds gets no minus sign, so "-0:00:00" never appears.
    if (days < 0 && total > 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

std::vector<CursorRow> cursorRows(const GraphRegistry &graphs, double a, double b) {
    std::vector<CursorRow> rows;
    // The statistics need an ordered range, whichever cursor is earlier. The values at A and at B
    // still use each cursor's own time.
    const double from = std::min(a, b);
    const double to = std::max(a, b);
    for (int i = 0; i < graphs.count(); ++i) {
        const Graph &graph = graphs.at(i);
        if (!graph.displaySeries->active)
            continue;  // hidden by the graph filter
        // The full data is never converted, so the values are in the graph's own unit;
        // a radio graph's full data is the segment it shows.
        const LineSeries &full = *graph.fullSeries;
        // The row keeps the graph's registry index i, not its position among the shown graphs, so
        // cursorCells can find the graph again.
        rows.push_back(
            {i, valueShownAt(full, a), valueShownAt(full, b), rangeStatistics(full, from, to)});
    }
    return rows;
}

QStringList cursorHeaders() {
    return {QStringLiteral("№"),        QStringLiteral("Имя"),      QStringLiteral("Параметр"),
            QStringLiteral("Ед. изм."), QStringLiteral("A"),        QStringLiteral("B"),
            QStringLiteral("B − A"),    QStringLiteral("Δt"),       QStringLiteral("В час"),
            QStringLiteral("Минимум"),  QStringLiteral("Максимум"), QStringLiteral("Среднее")};
}

QStringList cursorCells(const GraphRegistry &graphs, const CursorRow &row, double a, double b) {
    const Graph &graph = graphs.at(row.graphIndex);
    const RowLabels labels = rowLabels(graph);
    const auto value = [](const std::optional<double> &v) {
        return v ? fixedNumberText(*v, 6, 2) : noData;
    };
    QStringList cells = {QString::number(row.graphIndex + 1),
                         graph.tableName(),
                         labels.parameter,
                         labels.unit.trimmed(),
                         value(row.atA),
                         value(row.atB)};
    // The sign follows b - a. The slope is empty when both cursors stand at one time (zero hours)
    // or the change is not finite. For example, a change of 3 over 0.25 day is 6 hours, giving 0.5
    // per hour.
    const double hours = (b - a) * hoursPerDay;
    if (row.atA && row.atB) {
        const double change = *row.atB - *row.atA;
        cells << fixedNumberText(change, 6, 2) << durationText(b - a)
              << (hours != 0 && std::isfinite(change) ? fixedNumberText(change / hours, 6, 4)
                                                      : QString());
    } else {
        // A missing value at either cursor leaves the difference and the slope empty, but Δt is
        // still shown.
        cells << QString() << durationText(b - a) << QString();
    }
    const RangeStatistics &f = row.between;
    // Without a value between the cursors, the three figure cells are empty strings, so every row
    // still has twelve cells.
    if (f.valueCount > 0) {
        cells << generalNumberText(f.minimum) << generalNumberText(f.maximum)
              << fixedNumberText(f.mean, 15, 3);
    } else {
        cells << QString() << QString() << QString();
    }
    return cells;
}

void setUpCursorTable(TextGrid &table) {
    const QStringList headers = cursorHeaders();
    table.setColumnCount(static_cast<int>(headers.size()));
    table.setRowCount(1);
    // One width for each of the twelve headers, indexed by column. A new header needs a width here
    // too.
    const int widths[] = {28, 110, 100, 60, 70, 70, 70, 80, 70, 70, 70, 80};
    for (int c = 0; c < headers.size(); ++c) {
        table.setText(0, c, headers.at(c));
        table.setColumnWidth(c, widths[c]);
    }
}

void FillCursorTable(const GraphRegistry &graphs, const MeasuringCursors &cursors,
                     TextGrid &table) {
    // With the cursors off, only the header row is left.
    const std::vector<CursorRow> rows =
        cursors.on ? cursorRows(graphs, cursors.a, cursors.b) : std::vector<CursorRow>{};
    // Row 0 is the header row that setUpCursorTable wrote, so graph rows start at 1.
    table.setRowCount(static_cast<int>(rows.size()) + 1);
    for (size_t r = 0; r < rows.size(); ++r) {
        const QStringList cells = cursorCells(graphs, rows[r], cursors.a, cursors.b);
        for (int c = 0; c < cells.size(); ++c)
            table.setText(static_cast<int>(r) + 1, c, cells.at(c));
    }
    table.notifyReset();
}

}  // namespace dravik
