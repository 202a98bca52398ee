#include "mainwin/MeasurementTable.h"

#include <cmath>
#include <optional>
#include <vector>

#include "common/RuFormat.h"

namespace dravik {

namespace {

using Kind = MeasurementGrid::ColumnKind;

const QString timeHeader = QStringLiteral("Время измерения");
constexpr int first = MeasurementGrid::firstDataRow;

QString nameOf(const Graph &graph) {
    return graph.isRadio() ? graph.radioChannel + QLatin1Char('/') + graph.sensorId
                           : graph.loggerName();
}

// The column that holds graph p's values in its own layout.
int valueColumn(const Graph &graph, int p) {
    return graph.isRadio() ? p + 1 : 2 * p + 1;
}

// Column count of a layout when graph 0 decides it.
int layoutColumns(const Workspace &workspace, const Graph &graph) {
    const int n = workspace.graphs.count();
    return graph.isRadio() ? n + 1 : 2 * n;
}

// Widths and header rows 0 and 1 of graph p's columns. Row 1 repeats the parameter and
// unit texts of the graph's row in the current-value table.
void writeHeaders(Workspace &workspace, const Graph &graph, int p) {
    MeasurementGrid &table = workspace.dataTable;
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
    table.setText(0, column, nameOf(graph));
    table.setText(
        1, column,
        workspace.ttemp.text(p + 1, 2) + QLatin1Char(',') + workspace.ttemp.text(p + 1, 4));
}

void installStyle(Workspace &workspace) {
    const Workspace *ws = &workspace;
    workspace.dataTable.styleHook = [ws](int row, int column) {
        return DataTableGetCellColor(*ws, row, column);
    };
}

// The points of one graph inside [a, b], as the first and last index and the step.
struct VisiblePart {
    int firstIndex = 0;
    int lastIndex = -1;
    int step = 1;
    // Rows the logger layout needs for it, header rows included.
    int rowsNeeded() const { return (lastIndex - firstIndex) / step + first + 1; }
};

std::optional<VisiblePart> visiblePart(const LineSeries &series, AxisRange range) {
    // A series without points counts as lying at time 0.
    const double smallest = series.firstX();
    const double largest = series.lastX();
    if (smallest > range.max || largest < range.min)
        return std::nullopt;
    VisiblePart part;
    part.firstIndex = smallest >= range.min ? 0 : series.firstIndexAtOrAfter(range.min);
    part.lastIndex =
        largest > range.max ? series.lastIndexAtOrBefore(range.max) : series.count() - 1;
    const double span = static_cast<double>(part.lastIndex - part.firstIndex);
    part.step = std::max(1, static_cast<int>(std::ceil(span / measurementRowLimit)));
    return part;
}

void fillRadioGraph(Workspace &workspace, const Graph &graph, int p, const VisiblePart &part) {
    MeasurementGrid &table = workspace.dataTable;
    table.setColumnCount(workspace.graphs.count() + 1);
    writeHeaders(workspace, graph, p);
    const auto &xs = graph.fullSeries->xs();
    const auto &ys = graph.fullSeries->ys();
    std::vector<double> times;
    std::vector<double> values;
    const size_t expected = static_cast<size_t>(part.rowsNeeded() - first);
    if (p == 0)
        times.reserve(expected);
    values.reserve(expected);
    for (long k = part.firstIndex; k <= part.lastIndex; k += part.step) {
        const double y = ys[static_cast<size_t>(k)];
        if (y == pauseMarker)
            continue;
        if (p == 0)
            times.push_back(xs[static_cast<size_t>(k)]);
        values.push_back(y);
    }
    const int rows = static_cast<int>(values.size()) + first;
    if (p == 0) {
        table.setColumnNumbers(0, Kind::Times, std::move(times));
        table.setRowCount(rows);
    }
    table.setColumnNumbers(p + 1, Kind::Values, std::move(values));
}

void fillLoggerGraph(Workspace &workspace, const Graph &graph, int p, const VisiblePart &part) {
    MeasurementGrid &table = workspace.dataTable;
    table.setColumnCount(2 * workspace.graphs.count());
    writeHeaders(workspace, graph, p);
    const auto &xs = graph.fullSeries->xs();
    const auto &ys = graph.fullSeries->ys();
    const int rows = part.rowsNeeded();
    std::vector<double> times;
    std::vector<double> values;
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

void FillMeasurementTable(Workspace &workspace) {
    MeasurementGrid &table = workspace.dataTable;
    table.clear();
    const AxisRange visible = workspace.chart.timeAxis();
    for (int p = 0; p < workspace.graphs.count(); ++p) {
        const Graph &graph = workspace.graphs.at(p);
        const auto part = visiblePart(*graph.fullSeries, visible);
        if (!part)
            continue;  // wholly outside: no columns written, the others keep theirs
        if (graph.isRadio())
            fillRadioGraph(workspace, graph, p, *part);
        else
            fillLoggerGraph(workspace, graph, p, *part);
    }
    installStyle(workspace);
    table.notifyReset();
}

void runMeasurementFilter(Workspace &workspace) {
    MainWindowState &panel = workspace.mainWindow;
    panel.filterCell = panel.currentCell;
    if (workspace.graphs.isEmpty()) {
        workspace.dialogs.message(noDataToFilterMessage);
        return;
    }
    const bool byValue = panel.filterValueCheck;
    const bool byTime = panel.filterDataCheck;
    if (!byValue && !byTime) {
        workspace.dialogs.message(chooseFilterMessage);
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
    const double maxTime = combineDateAndTime(panel.filterXMaxDate, panel.filterXMaxTime);
    const double minTime = combineDateAndTime(panel.filterXMinDate, panel.filterXMinTime);
    if ((byValue && maxValue < minValue) || (byTime && maxTime < minTime)) {
        workspace.dialogs.message(wrongFilterLimitsMessage);
        return;
    }

    MeasurementGrid &table = workspace.dataTable;
    table.clear();
    table.setColumnCount(layoutColumns(workspace, workspace.graphs.at(0)));
    table.setRowCount(first);
    workspace.progress.setCaption(QStringLiteral("Поиск значений..."));
    workspace.progress.show();

    for (int p = 0; p < workspace.graphs.count(); ++p) {
        const Graph &graph = workspace.graphs.at(p);
        writeHeaders(workspace, graph, p);
        const int column = valueColumn(graph, p);
        // Graph 0 of the radio layout also lists the times, in column 0.
        const int timeColumn = graph.isRadio() ? (p == 0 ? 0 : -1) : column - 1;
        std::vector<double> times;
        std::vector<double> values;
        const auto &xs = graph.fullSeries->xs();
        const auto &ys = graph.fullSeries->ys();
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
        if (table.rowCount() < matches + first)
            table.setRowCount(matches + first);
        const QString count = QString::number(matches) + QStringLiteral(" знч.");
        table.setText(2, column, graph.isRadio() ? count : QStringLiteral("Найдено ") + count);
    }
    installStyle(workspace);
    table.notifyReset();
    workspace.progress.close();
}

GridCell restoreMeasurementTable(Workspace &workspace) {
    FillMeasurementTable(workspace);
    workspace.mainWindow.currentCell = workspace.mainWindow.filterCell;
    return workspace.mainWindow.filterCell;
}

void DataTableSelectCell(Workspace &workspace, int column, int row) {
    workspace.mainWindow.currentCell = {column, row};
}

CellStyle DataTableGetCellColor(const Workspace &workspace, int row, int column) {
    CellStyle style;
    const int n = workspace.graphs.count();
    if (row != 0 || n == 0)
        return style;
    if (workspace.graphs.at(0).isRadio()) {
        if (column >= 1 && column <= n)
            style.textColor = workspace.graphs.at(column - 1).color;
    } else if (column >= 0 && column <= 2 * n - 1) {
        style.textColor = workspace.graphs.at(column / 2).color;
    }
    return style;
}

double combineDateAndTime(double date, double time) {
    const double day = std::trunc(date);
    const double timeOfDay = std::fabs(time - std::trunc(time));
    // Before the origin the time of day still counts forward from midnight.
    return day < 0 ? day - timeOfDay : day + timeOfDay;
}

}  // namespace dravik
