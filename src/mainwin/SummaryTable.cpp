#include "mainwin/SummaryTable.h"

#include <array>

#include "common/RuFormat.h"

namespace dravik {

namespace {

constexpr int summaryRows = 17;  // the header and 16 graphs
constexpr std::array<int, 7> columnWidths = {31, 108, 102, 64, 115, 116, 83};

const std::array<QString, 7> headers = {
    QStringLiteral("№"),
    QStringLiteral("Имя"),
    QStringLiteral("Изм. параметр"),
    QStringLiteral("Ед. изм."),
    QStringLiteral("Начало измерений"),
    QStringLiteral("Конец измерений"),
    QStringLiteral("Кол-во изм."),
};

struct ParameterAndUnit {
    QString parameter;
    QString unit;
};

// The texts of this table, which differ from those of the current-value table.
ParameterAndUnit parameterAndUnit(const Graph &graph) {
    const bool first = graph.channel == 1;
    const QString celsius = QStringLiteral("°C");
    switch (graph.loggerType()) {
        case 0:
            return first ? ParameterAndUnit{QStringLiteral("Температура"), celsius}
                         : ParameterAndUnit{QStringLiteral("Влажность"), QStringLiteral("%")};
        case 1:
            return {QStringLiteral("Температура"), celsius};
        case 2:
            return {first ? QStringLiteral("Температура 1") : QStringLiteral("Температура 2"),
                    celsius};
        case 3:
            return {first ? QStringLiteral("Температура РС") : QStringLiteral("Температура ХС"),
                    celsius};
        case 4:
        case 5:
        case 6:
        case 7:
        case radioLoggerType:
            return {graph.paramName, graph.unit};
        default:
            return {};
    }
}

// Columns 4 to 6 of a radio graph cut into segments: the start of segment 1, the end
// of the last segment and the points of all of them. A segment missing from the map
// (or without points) leaves its cell empty instead of reading nothing.
void writeSegmentSpan(const SegmentMap &segments, const Graph &graph, TextGrid &table, int row) {
    const Segment *first = segments.find(graph.radioIndex, 1);
    const Segment *last = segments.find(graph.radioIndex, graph.segmentCount);
    if (first && !first->series->isEmpty())
        table.setText(row, 4, dateTimeText(first->series->firstX()));
    if (last && !last->series->isEmpty())
        table.setText(row, 5, dateTimeText(last->series->lastX()));
    qint64 points = 0;
    for (int k = 1; k <= graph.segmentCount; ++k)
        if (const Segment *segment = segments.find(graph.radioIndex, k))
            points += segment->series->count();
    table.setText(row, 6, QString::number(points));
}

void writeHeaders(TextGrid &table) {
    for (int c = 0; c < static_cast<int>(headers.size()); ++c) {
        table.setText(0, c, headers[static_cast<size_t>(c)]);
        table.setColumnWidth(c, columnWidths[static_cast<size_t>(c)]);
    }
}

}  // namespace

void FillSummaryTable(const GraphRegistry &graphs, const SegmentMap &segments,
                      TextGrid &summaryTable) {
    TextGrid &table = summaryTable;
    const int count = graphs.count();
    // Laid out for 16 graphs; a two-channel file added to 15 graphs makes 17, and the
    // table grows by a row rather than leave the last graph out.
    table.setRowCount(std::max(summaryRows, count + 1));
    table.setColumnCount(static_cast<int>(headers.size()));
    table.clear();
    writeHeaders(table);

    for (int i = 0; i < count; ++i) {
        const Graph &graph = graphs.at(i);
        const int row = i + 1;
        const auto [parameter, unit] = parameterAndUnit(graph);
        table.setText(row, 0, QString::number(row));
        table.setText(row, 1, graph.tableName());
        table.setText(row, 2, parameter);
        table.setText(row, 3, unit);
        const LineSeries &full = *graph.fullSeries;
        if (full.isEmpty())
            continue;
        if (graph.segmentCount > 0) {
            writeSegmentSpan(segments, graph, table, row);
        } else {
            table.setText(row, 4, dateTimeText(full.firstX()));
            table.setText(row, 5, dateTimeText(full.lastX()));
            table.setText(row, 6, QString::number(full.count()));
        }
    }

    table.notifyReset();
}

void setUpSummaryTable(TextGrid &summaryTable, const GraphRegistry &graphs) {
    summaryTable.setColumnCount(static_cast<int>(headers.size()));
    writeHeaders(summaryTable);
    summaryTable.styleHook = [&graphs](int row, int column) {
        return summaryCellStyle(graphs, row, column);
    };
}

CellStyle summaryCellStyle(const GraphRegistry &graphs, int row, int column) {
    CellStyle style;
    if (column == 1 && row >= 1 && row <= graphs.count())
        style.textColor = graphs.at(row - 1).color;
    return style;
}

bool selectSummaryGraph(const GraphRegistry &graphs, MainWindowState &panel, int row) {
    if (row < 1 || row > graphs.count())
        return false;
    panel.selectedGraph = row - 1;
    return true;
}

}  // namespace dravik
