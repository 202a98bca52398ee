/*
 * Fills the current-value table with a header row and one row per graph. Each row shows the value
 * that the graph's full data holds at the pointer time and, for some graphs, a scale factor.
 * FillCurrentTable rebuilds the names, parameters and units and calls UpdateCurrentValues, which
 * pointer moves also reach through followPointer. Each update starts the update throttle, and
 * followPointer skips updates while the throttle runs, a left button is held or area zoom is on.
 * Cell fonts and colours come from a style hook that reads the registry on every call.
 */
#include "chart/CurrentValues.h"

#include <algorithm>
#include <array>

#include "common/RuFormat.h"

namespace dravik {

namespace {

constexpr int valueColumn = 3;
constexpr int factorColumn = 5;
// The grid's design height: the header and 16 graph rows.
constexpr int designRows = 17;
constexpr std::array<int, 6> columnWidths = {24, 93, 90, 92, 58, 64};
// The enlarged cells are 12 points high, 16 pixels at 96 dots per inch.
constexpr int enlargedPixelSize = 16;

const QString noData = QStringLiteral("no data");
const QString unitFactor = QStringLiteral("1,00");

}  // namespace

RowLabels rowLabels(const Graph &graph) {
    // For the two-channel types, channel 1 picks the first label and any other channel picks the
    // second.
    const bool first = graph.channel == 1;
    switch (graph.loggerType()) {
        case 0:
            return first ? RowLabels{QStringLiteral("Температура"), QStringLiteral("°C")}
                         : RowLabels{QStringLiteral("Влажность"), QStringLiteral("  %")};
        case 1:
            return {QStringLiteral("Температура"), QStringLiteral("  °C")};
        case 2:
            return {first ? QStringLiteral("Температура 1") : QStringLiteral("Температура 2"),
                    QStringLiteral(" °C")};
        case 3:
            return {first ? QStringLiteral("Температура рс") : QStringLiteral("Температура хс"),
                    QStringLiteral("°C")};
        case 4:
        case 5:
        case 6:
        case 7:
            return {graph.paramName, QStringLiteral(" ") + graph.unit};
        case radioLoggerType:
            return {graph.paramName, graph.unit};
        // An unknown type leaves both labels empty.
        default:
            return {};
    }
}

namespace {

// Graphs whose scale factor is read at the pointer time; the others show the factor
// the chart title step wrote.
bool factorFollowsPointer(const Graph &graph) {
    switch (graph.loggerType()) {
        case 4:
        case 5:
        case 7:
        case radioLoggerType:
            return true;
        case 6:
            return graph.channel == 1;
        default:
            return false;
    }
}

// Writes column 5 for the point q of the full data, whose value is `value`.
void writeFactor(TextGrid &table, int row, const Graph &graph, int q, double value) {
    if (!graph.isRelative) {
        table.setText(row, factorColumn, unitFactor);
        return;
    }
    const LineSeries &shown = *graph.displaySeries;
    // A displayed curve shorter than the full data has no point to compare with.
    if (q >= shown.count())
        return;
    // The factor compares the full value with the displayed value at the same index: a full 50 and
    // a displayed 25 give 2. When the displayed value is zero, the offset is shown instead, with a
    // '+' added only when the offset is not negative, since negative offsets carry their own
    // minus.
    const double relative = shown.y(q);
    if (relative != 0) {
        table.setText(row, factorColumn, fixedNumberText(value / relative, 5, 4));
    } else if (graph.offset >= 0) {
        table.setText(row, factorColumn, QLatin1Char('+') + fixedNumberText(graph.offset, 6, 3));
    } else {
        table.setText(row, factorColumn, fixedNumberText(graph.offset, 6, 3));
    }
}

void writeHeaders(TextGrid &table) {
    static const std::array<QString, 6> headers = {
        QStringLiteral("№"),          QStringLiteral("Имя"),      QStringLiteral("Параметр"),
        QStringLiteral("Тек. знач."), QStringLiteral("Ед. изм."), QStringLiteral("М. коэфф."),
    };
    for (int column = 0; column < int(headers.size()); ++column)
        table.setText(0, column, headers[size_t(column)]);
}

}  // namespace

std::optional<int> pointShownAt(const LineSeries &series, double t) {
    const std::vector<double> &times = series.xs();
    // The times are taken as ascending: front and back bound the search, so a t before the first
    // point or after the last has no value.
    if (times.empty() || times.back() < t || times.front() > t)
        return std::nullopt;
    // A NaN t gets past the bounds test, because every comparison with NaN is false, so the index
    // is checked against the count.
    const int q = series.firstIndexAtOrAfter(t);
    if (q >= series.count())  // a time that is not a number
        return std::nullopt;
    return q;
}

std::optional<double> valueShownAt(const LineSeries &series, double t) {
    if (const auto q = pointShownAt(series, t))
        return series.y(*q);
    return std::nullopt;
}

void FillCurrentTable(const GraphRegistry &graphs, TextGrid &currentTable,
                      ChartWindowState &window) {
    TextGrid &table = currentTable;

    // The limit is tested before an addition, so a two-channel file can bring the
    // registry to 17 graphs: the grid grows so that every graph has its row.
    table.setRowCount(std::max(designRows, graphs.count() + 1));
    table.clear();
    writeHeaders(table);

    // The values are written before the name columns. The pointer's present position is preferred,
    // so a refill after zooming or panning shows the values under the pointer rather than at the
    // old time.
    UpdateCurrentValues(graphs, table, window,
                        window.timeUnderPointer ? window.timeUnderPointer() : window.pointerTime);

    for (int i = 0; i < graphs.count(); ++i) {
        const Graph &graph = graphs.at(i);
        const int row = i + 1;
        table.setText(row, 0, QString::number(row));
        table.setText(row, 1, graph.tableName());
        const RowLabels labels = rowLabels(graph);
        table.setText(row, 2, labels.parameter);
        table.setText(row, 4, labels.unit);
    }
    table.notifyReset();
}

void UpdateCurrentValues(const GraphRegistry &graphs, TextGrid &currentTable,
                         ChartWindowState &window, double pointerTime) {
    // The throttle starts first, so followPointer drops pointer moves until the window's timer
    // stops the throttle.
    startUpdateThrottle(window.mouse);
    window.pointerTime = pointerTime;
    TextGrid &table = currentTable;

    for (int i = 0; i < graphs.count(); ++i) {
        const Graph &graph = graphs.at(i);
        const int row = i + 1;
        // The full data is never converted, so the value is in the graph's own unit.
        const LineSeries &full = *graph.fullSeries;
        const std::optional<int> shown = pointShownAt(full, pointerTime);
        if (!shown) {
            // A graph with no point at this time shows "no data", and its factor cell keeps
            // whatever it held.
            table.setText(row, valueColumn, noData);
            continue;
        }
        const int q = *shown;
        const double value = full.y(q);
        table.setText(row, valueColumn, fixedNumberText(value, 6, 2));
        if (factorFollowsPointer(graph))
            writeFactor(table, row, graph, q, value);
    }

    window.timePanelText = dateTimeText(pointerTime);
    table.repaint();
    window.notifyControls();
}

bool followPointer(const GraphRegistry &graphs, TextGrid &currentTable, ChartWindowState &window,
                   double pointerTime) {
    // Returns false when the move was dropped, so the caller knows no values were written.
    if (window.mouse.suppressesCurrentValues())
        return false;
    UpdateCurrentValues(graphs, currentTable, window, pointerTime);
    return true;
}

void startUpdateThrottle(ChartMouseState &mouse) {
    // The flag is set even when no timer is installed; it then stays set until stopUpdateThrottle.
    mouse.throttleRunning = true;
    if (mouse.startThrottleTimer)
        mouse.startThrottleTimer();
}

void stopUpdateThrottle(ChartMouseState &mouse) {
    mouse.throttleRunning = false;
    if (mouse.stopThrottleTimer)
        mouse.stopThrottleTimer();
}

void setUpCurrentTable(TextGrid &currentTable, const GraphRegistry &graphs) {
    for (int column = 0; column < int(columnWidths.size()); ++column)
        currentTable.setColumnWidth(column, columnWidths[size_t(column)]);
    writeHeaders(currentTable);
    // The hook holds a reference to the registry, so the registry must outlive the table, or the
    // hook must be replaced first.
    currentTable.styleHook = [&graphs](int row, int column) {
        return currentTableCellStyle(graphs, row, column);
    };
}

CellStyle currentTableCellStyle(const GraphRegistry &graphs, int row, int column) {
    CellStyle style;
    if (row == 0) {
        style.fontName = QStringLiteral("Tahoma");
        style.bold = true;
        return style;
    }
    // The grid keeps at least 17 rows, so rows past the last graph get the default style.
    if (!graphs.contains(row - 1))
        return style;
    const Graph &graph = graphs.at(row - 1);
    // Value cells use the enlarged script font in the graph's colour: row 1 takes the colour of
    // graph 0.
    if (column == valueColumn) {
        style.fontName = QStringLiteral("Segoe Script");
        style.fontPixelSize = enlargedPixelSize;
        style.textColor = graph.color;
    } else if (column == 2 && graph.segmentCount != 0) {
        // Marks the cells that offer the graph's segment list.
        style.fontPixelSize = enlargedPixelSize;
        style.textColor = graph.color;
    }
    return style;
}

}  // namespace dravik
