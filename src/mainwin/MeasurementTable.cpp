/*
 * Fills the measurement grid in one of two layouts. In the radio layout every graph shares one
 * time column (column 0) and graph p has its values in column p + 1. In the logger layout each
 * graph has its own time and value pair at columns 2p and 2p + 1. FillMeasurementTable lists each
 * graph's points inside the visible range, thinned to about measurementRowLimit rows;
 * runMeasurementFilter instead lists the points that pass the value and/or time limits, stopping
 * at that limit. Both clear the grid's texts, write headers through writeHeaders and end with a
 * single notifyReset, and the filter stores the cell that restoreMeasurementTable hands back
 * later.
 */
#include "mainwin/MeasurementTable.h"

#include <cmath>
#include <optional>
#include <vector>

#include "common/RuFormat.h"

namespace dravik {

namespace {

using Kind = MeasurementGrid::ColumnKind;

// Both layouts put this header text above every time column.
const QString timeHeader = QStringLiteral("Время измерения");
constexpr int first = MeasurementGrid::firstDataRow;

// The column that holds graph p's values in its own layout.
int valueColumn(const Graph &graph, int p) {
    // Example: graph 2 gets column 3 in the radio layout, and column 5, after its time column 4,
    // in the logger layout.
    return graph.isRadio() ? p + 1 : 2 * p + 1;
}

// Column count of a layout when graph 0 decides it.
int layoutColumns(const GraphRegistry &graphs, const Graph &graph) {
    // Only graph 0's kind is consulted. With 3 graphs this gives 4 columns if graph 0 is radio and
    // 6 otherwise.
    const int n = graphs.count();
    return graph.isRadio() ? n + 1 : 2 * n;
}

// Widths and header rows 0 and 1 of graph p's columns. Row 1 repeats the parameter and
// unit texts of the graph's row in the current-value table.
void writeHeaders(MeasurementGrid &table, const TextGrid &currentTable, const Graph &graph, int p) {
    // In the radio layout only graph 0 writes the header and width of the shared time column;
    // later radio graphs leave column 0 alone.
    const int column = valueColumn(graph, p);
    if (graph.isRadio()) {
        if (p == 0) {
            table.setColumnWidth(0, 128);
            table.setText(0, 0, timeHeader);
        }
        table.setColumnWidth(column, 64);
    } else {
        table.setText(0, column - 1, timeHeader);
        table.setColumnWidth(column - 1, 128);
        table.setColumnWidth(column, 128);
    }
    table.setText(0, column, graph.tableName());
    // Graph p sits one row below the current-value table's header, so its row p + 1 is read, and
    // that row's columns 2 and 4 are joined with a comma.
    table.setText(1, column,
                  currentTable.text(p + 1, 2) + QLatin1Char(',') + currentTable.text(p + 1, 4));
}

// The points of one graph inside [a, b], as the first and last index and the step.
struct VisiblePart {
    int firstIndex = 0;
    // With these defaults (0 and -1) the listing loops run zero times, and rowsNeeded() gives (-1)
    // / 1 + 4 = 3, which is the header rows alone.
    int lastIndex = -1;
    int step = 1;
    // Rows the logger layout needs for it, header rows included.
    int rowsNeeded() const { return (lastIndex - firstIndex) / step + first + 1; }
};

// Returns nothing when the series lies wholly before or wholly after the range. The step is the
// span divided by measurementRowLimit, rounded up and at least 1. For example, indices 10 to 12009
// give a span of 11999 and a step of 3, so 4000 points are listed (10, 13, … 12007) and
// rowsNeeded() is 11999 / 3 + 4 = 4003. If lastIndex comes out below firstIndex, the step stays 1
// and nothing is listed.
std::optional<VisiblePart> visiblePart(const LineSeries &series, AxisRange range) {
    // A series without points counts as lying at time 0.
    const double smallest = series.firstX();
    const double largest = series.lastX();
    if (smallest > range.max || largest < range.min)
        return std::nullopt;
    VisiblePart part;
    // A search is made only at an end that sticks out of the range; a series that starts inside
    // the range begins at index 0.
    part.firstIndex = smallest >= range.min ? 0 : series.firstIndexAtOrAfter(range.min);
    part.lastIndex =
        largest > range.max ? series.lastIndexAtOrBefore(range.max) : series.count() - 1;
    const double span = static_cast<double>(part.lastIndex - part.firstIndex);
    part.step = std::max(1, static_cast<int>(std::ceil(span / measurementRowLimit)));
    return part;
}

// Where a fill writes: the table, the graphs and the current-value table's texts.
struct FillTarget {
    const GraphRegistry &graphs;
    const TextGrid &currentTable;
    MeasurementGrid &table;
};

// Graph 0 lists the shared times in column 0 and is the only graph that sets the row count, from
// the number of values it keeps. Later radio graphs write only their own value column, whatever
// its length.
void fillRadioGraph(const FillTarget &target, const Graph &graph, int p, const VisiblePart &part) {
    MeasurementGrid &table = target.table;
    table.setColumnCount(target.graphs.count() + 1);
    writeHeaders(table, target.currentTable, graph, p);
    const auto &xs = graph.fullSeries->xs();
    const auto &ys = graph.fullSeries->ys();
    std::vector<double> times;
    std::vector<double> values;
    // Reserves room for every thinned point; the pause markers skipped below can leave the lists
    // shorter than this.
    const size_t expected = static_cast<size_t>(part.rowsNeeded() - first);
    if (p == 0)
        times.reserve(expected);
    values.reserve(expected);
    for (long k = part.firstIndex; k <= part.lastIndex; k += part.step) {
        const double y = ys[static_cast<size_t>(k)];
        // A marker's time is dropped together with its value, so graph 0's times and values stay
        // row for row.
        if (y == pauseMarker)
            continue;
        if (p == 0)
            times.push_back(xs[static_cast<size_t>(k)]);
        values.push_back(y);
    }
    const int rows = static_cast<int>(values.size()) + first;
    if (p == 0) {
        table.setColumnNumbers(0, Kind::Times, std::move(times));
        // Set from graph 0's kept values, so the body ends with the last time listed in column 0.
        table.setRowCount(rows);
    }
    table.setColumnNumbers(p + 1, Kind::Values, std::move(values));
}

// Each graph writes its own time and value pair with no pause skipping. Graph 0 sets the row
// count, and later graphs can only raise it.
void fillLoggerGraph(const FillTarget &target, const Graph &graph, int p, const VisiblePart &part) {
    MeasurementGrid &table = target.table;
    table.setColumnCount(2 * target.graphs.count());
    writeHeaders(table, target.currentTable, graph, p);
    const auto &xs = graph.fullSeries->xs();
    const auto &ys = graph.fullSeries->ys();
    const int rows = part.rowsNeeded();
    std::vector<double> times;
    std::vector<double> values;
    // std::max keeps a negative count from turning into a huge size_t.
    times.reserve(static_cast<size_t>(std::max(rows - first, 0)));
    values.reserve(static_cast<size_t>(std::max(rows - first, 0)));
    for (long k = part.firstIndex; k <= part.lastIndex; k += part.step) {
        times.push_back(xs[static_cast<size_t>(k)]);
        values.push_back(ys[static_cast<size_t>(k)]);
    }
    table.setColumnNumbers(2 * p, Kind::Times, std::move(times));
    table.setColumnNumbers(2 * p + 1, Kind::Values, std::move(values));
    // Graph 0 sets the length; every later graph only makes the table longer.
    if (p == 0 || table.rowCount() < rows)
        table.setRowCount(rows);
}

}  // namespace

// Graphs are filled in registry order. The order matters because graph 0's fill sets the row
// count, which later graphs keep or, in the logger layout, lengthen.
void FillMeasurementTable(const GraphRegistry &graphs, const TextGrid &currentTable,
                          AxisRange visible, MeasurementGrid &table) {
    const FillTarget target{graphs, currentTable, table};
    // Only the texts are cleared; the shape and widths stay until the fills below set the column
    // count again.
    table.clear();
    for (int p = 0; p < graphs.count(); ++p) {
        const Graph &graph = graphs.at(p);
        const auto part = visiblePart(*graph.fullSeries, visible);
        if (!part)
            continue;  // wholly outside: no columns written, the others keep theirs
        if (graph.isRadio())
            fillRadioGraph(target, graph, p, *part);
        else
            fillLoggerGraph(target, graph, p, *part);
    }
    table.notifyReset();
}

void runMeasurementFilter(const GraphRegistry &graphs, const TextGrid &currentTable,
                          MainWindowState &panel, MeasurementGrid &table, ProgressState &progress,
                          Dialogs &dialogs) {
    // This is stored before any check, so even a filter that is refused changes the cell that
    // restoreMeasurementTable returns.
    panel.filterCell = panel.currentCell;
    if (graphs.isEmpty()) {
        dialogs.message(noDataToFilterMessage);
        return;
    }
    const bool byValue = panel.filterValueCheck;
    const bool byTime = panel.filterDataCheck;
    if (!byValue && !byTime) {
        dialogs.message(chooseFilterMessage);
        return;
    }
    double minValue = 0;
    double maxValue = 0;
    if (byValue) {
        const auto low = parseNumber(panel.filterYMinText);
        const auto high = parseNumber(panel.filterYMaxText);
        if (!low || !high)
            return;  // a text that is no number: nothing happens
        minValue = *low;
        maxValue = *high;
    }
    // Both times are read even when only the value filter is on; they are compared only when
    // byTime is set.
    const double maxTime = combineDateAndTime(panel.filterXMaxDate, panel.filterXMaxTime);
    const double minTime = combineDateAndTime(panel.filterXMinDate, panel.filterXMinTime);
    // Equal limits pass: a minimum and a maximum of 5 keep only the points whose value is exactly
    // 5.
    if ((byValue && maxValue < minValue) || (byTime && maxTime < minTime)) {
        dialogs.message(wrongFilterLimitsMessage);
        return;
    }

    table.clear();
    // The layout follows graph 0's kind. The row count starts at the three header rows and grows
    // to fit the longest list of matches.
    table.setColumnCount(layoutColumns(graphs, graphs.at(0)));
    table.setRowCount(first);
    progress.setCaption(QStringLiteral("Поиск значений..."));
    progress.show();

    for (int p = 0; p < graphs.count(); ++p) {
        const Graph &graph = graphs.at(p);
        writeHeaders(table, currentTable, graph, p);
        const int column = valueColumn(graph, p);
        // Graph 0 of the radio layout also lists the times, in column 0.
        const int timeColumn = graph.isRadio() ? (p == 0 ? 0 : -1) : column - 1;
        std::vector<double> times;
        std::vector<double> values;
        const auto &xs = graph.fullSeries->xs();
        const auto &ys = graph.fullSeries->ys();
        // A graph stops at measurementRowLimit matches. The scan runs from index 0, so the
        // earliest matching points are the ones kept.
        for (size_t i = 0; i < xs.size() && values.size() < size_t{measurementRowLimit}; ++i) {
            const double y = ys[i];
            if (y == pauseMarker)
                continue;
            if (byValue && !(minValue <= y && y <= maxValue))
                continue;
            if (byTime && !(minTime <= xs[i] && xs[i] <= maxTime))
                continue;
            if (timeColumn >= 0)
                times.push_back(xs[i]);
            values.push_back(y);
        }
        const int matches = static_cast<int>(values.size());
        if (timeColumn >= 0)
            table.setColumnNumbers(timeColumn, Kind::Times, std::move(times));
        table.setColumnNumbers(column, Kind::Values, std::move(values));
        // Rows only grow: a graph with 40 matches after one with 120 leaves the table at 123 rows.
        if (table.rowCount() < matches + first)
            table.setRowCount(matches + first);
        const QString count = QString::number(matches) + QStringLiteral(" знч.");
        // Row 2 holds the match count, for example "120 знч." for a radio graph and "Найдено 120
        // знч." for a logger graph.
        table.setText(2, column, graph.isRadio() ? count : QStringLiteral("Найдено ") + count);
    }
    table.notifyReset();
    progress.close();
}

GridCell restoreMeasurementTable(const GraphRegistry &graphs, const TextGrid &currentTable,
                                 AxisRange visible, MainWindowState &panel,
                                 MeasurementGrid &table) {
    // The refill clears every text, so the filter's counts in row 2 go away as well.
    FillMeasurementTable(graphs, currentTable, visible, table);
    panel.currentCell = panel.filterCell;
    return panel.filterCell;
}

void rememberMeasurementCell(MainWindowState &panel, int column, int row) {
    panel.currentCell = {column, row};
}

void setUpMeasurementTable(MeasurementGrid &table, const GraphRegistry &graphs) {
    // The hook keeps a reference to the registry, so the registry must outlive the table's use of
    // the hook.
    table.styleHook = [&graphs](int row, int column) {
        return measurementCellStyle(graphs, row, column);
    };
}

// Only row 0 is coloured. In the radio layout, columns 1 to n take the colours of graphs 0 to n-1,
// and the time column keeps the default. In the logger layout, column / 2 picks the graph, so
// columns 4 and 5 both take graph 2's colour.
CellStyle measurementCellStyle(const GraphRegistry &graphs, int row, int column) {
    CellStyle style;
    const int n = graphs.count();
    if (row != 0 || n == 0)
        return style;
    if (graphs.at(0).isRadio()) {
        if (column >= 1 && column <= n)
            style.textColor = graphs.at(column - 1).color;
    } else if (column >= 0 && column <= 2 * n - 1) {
        style.textColor = graphs.at(column / 2).color;
    }
    return style;
}

}  // namespace dravik
