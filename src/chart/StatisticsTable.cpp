/*
 * Builds the statistics table for a time range: shownGraphStatistics picks the graphs whose
 * displayed curve is active and measures each over [from, to] of its full data. statisticsCells
 * turns one result into the ten texts that statisticsHeaders names. FillStatisticsTable resizes
 * the table and writes them under the header row that setUpStatisticsTable wrote once with its
 * column widths.
 */
#include "chart/StatisticsTable.h"

#include "chart/CurrentValues.h"
#include "common/RuFormat.h"
#include "data/Graphclass.h"

namespace dravik {

std::vector<GraphStatistics> shownGraphStatistics(const GraphRegistry &graphs, double from,
                                                  double to) {
    std::vector<GraphStatistics> rows;
    for (int i = 0; i < graphs.count(); ++i) {
        const Graph &graph = graphs.at(i);
        // The figures come from the full series, not the displayed one, so a graph drawn in
        // relative units is still measured in its own unit.
        if (graph.displaySeries->active)
            rows.push_back({i, rangeStatistics(*graph.fullSeries, from, to)});
    }
    return rows;
}

QStringList statisticsHeaders() {
    return {QStringLiteral("№"),
            QStringLiteral("Имя"),
            QStringLiteral("Изм. параметр"),
            QStringLiteral("Ед. изм."),
            QStringLiteral("Точек"),
            QStringLiteral("Минимум"),
            QStringLiteral("Время минимума"),
            QStringLiteral("Максимум"),
            QStringLiteral("Время максимума"),
            QStringLiteral("Среднее")};
}

QStringList statisticsCells(const GraphRegistry &graphs, const GraphStatistics &row) {
    const Graph &graph = graphs.at(row.graphIndex);
    const RangeStatistics &f = row.figures;
    // Named as the current-value table beside the chart names the graph.
    const RowLabels labels = rowLabels(graph);
    // The point count is written before the value check, so it appears even when the other figures
    // are empty.
    QStringList cells = {QString::number(row.graphIndex + 1), graph.tableName(), labels.parameter,
                         labels.unit.trimmed(), QString::number(f.count)};
    // With no values, the row is padded with empty strings up to the header count (ten), so it has
    // as many cells as a full row.
    if (f.valueCount == 0) {
        while (cells.size() < statisticsHeaders().size())
            cells.append(QString());
        return cells;
    }
    cells << generalNumberText(f.minimum) << dateTimeText(f.minimumTime)
          << generalNumberText(f.maximum) << dateTimeText(f.maximumTime)
          << fixedNumberText(f.mean, 15, 3);
    return cells;
}

void setUpStatisticsTable(TextGrid &table) {
    const QStringList headers = statisticsHeaders();
    table.setColumnCount(static_cast<int>(headers.size()));
    table.setRowCount(1);
    // One width per header, in the same order. Both lists must keep the same length, because the
    // loop indexes widths by the header position.
    const int widths[] = {28, 110, 100, 60, 70, 80, 130, 80, 130, 80};
    for (int c = 0; c < headers.size(); ++c) {
        table.setText(0, c, headers.at(c));
        table.setColumnWidth(c, widths[c]);
    }
}

void FillStatisticsTable(const GraphRegistry &graphs, double from, double to, TextGrid &table) {
    const std::vector<GraphStatistics> rows = shownGraphStatistics(graphs, from, to);
    // Row 0 holds the headers, so the count is one more than the graphs shown, and graph rows
    // start at 1.
    table.setRowCount(static_cast<int>(rows.size()) + 1);
    for (size_t r = 0; r < rows.size(); ++r) {
        const QStringList cells = statisticsCells(graphs, rows[r]);
        for (int c = 0; c < cells.size(); ++c)
            table.setText(static_cast<int>(r) + 1, c, cells.at(c));
    }
    table.notifyReset();
}

}  // namespace dravik
