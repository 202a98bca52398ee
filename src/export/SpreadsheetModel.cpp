/*
 * Builds one GraphColumns per graph, pointing at the graph's full points, and computes every cell
 * on request from a sheet, row and column. Graph k owns column 2k for times and column 2k + 1 for
 * values. Data rows fill sheets of rowsPerSheet_ minus the header rows each, so point p lies on
 * sheet p / dataRowsPerSheet().
 */
#include "export/SpreadsheetModel.h"

#include <algorithm>
#include <cmath>

namespace dravik {

namespace {

const QString timeLabel = QStringLiteral("Время измерения");

// Columns of the current-value table.
constexpr int nameColumn = 1;
constexpr int parameterColumn = 2;
constexpr int unitColumn = 4;

}  // namespace

SpreadsheetModel::SpreadsheetModel(const GraphRegistry &graphs, const TextGrid &currentTable,
                                   int rowsPerSheet)
    : rowsPerSheet_(std::max(rowsPerSheet, headerRows + 1)) {
    columns_.reserve(static_cast<size_t>(graphs.count()));
    for (int p = 0; p < graphs.count(); ++p) {
        const LineSeries &points = *graphs.at(p).fullSeries;
        // The table's first row is skipped, so graph p reads row p + 1.
        const int row = p + 1;
        columns_.push_back({currentTable.text(row, nameColumn),
                            currentTable.text(row, parameterColumn) + QStringLiteral(", ") +
                                currentTable.text(row, unitColumn),
                            points.xs(), points.ys()});
        longest_ = std::max(longest_, points.count());
    }
}

int SpreadsheetModel::sheetCount() const {
    const qint64 rows = dataRowsPerSheet();
    // Rounds up. At the default size a sheet holds 1,048,573 points, so 2,000,000 points take two
    // sheets; no points still gives one.
    return static_cast<int>(std::max<qint64>(1, (longest_ + rows - 1) / rows));
}

int SpreadsheetModel::rowCount(int sheet) const {
    const qint64 before = qint64(sheet) * dataRowsPerSheet();
    const qint64 rest = std::max<qint64>(0, longest_ - before);
    // On the last sheet only the remainder is counted: sheet 1 of those 2,000,000 points has 3 +
    // 951,427 rows.
    return headerRows + static_cast<int>(std::min<qint64>(rest, dataRowsPerSheet()));
}

qint64 SpreadsheetModel::totalRowCount() const {
    // Every sheet repeats the header rows, and every point takes one row.
    return qint64(sheetCount()) * headerRows + longest_;
}

SpreadsheetCell SpreadsheetModel::cell(int sheet, int row, int column) const {
    if (column < 0 || column >= columnCount() || row < 0 || sheet < 0 || sheet >= sheetCount())
        return {};
    const GraphColumns &graph = columns_[static_cast<size_t>(column / 2)];
    const bool timeColumn = column % 2 == 0;
    if (row < headerRows) {
        if (row == 0)
            return {SpreadsheetCell::Kind::Text, 0, timeColumn ? timeLabel : graph.name};
        // Row 1 is empty above the time columns, and row 2 is empty everywhere.
        if (row == 1 && !timeColumn)
            return {SpreadsheetCell::Kind::Text, 0, graph.parameterAndUnit};
        return {};
    }
    const qint64 point = qint64(sheet) * dataRowsPerSheet() + (row - headerRows);
    // Rows past the sheet's end, and graphs shorter than the longest one, give empty cells.
    if (row >= rowsPerSheet_ || point >= qint64(graph.times.size()))
        return {};
    const size_t i = static_cast<size_t>(point);
    const double number = timeColumn ? graph.times[i] : graph.values[i];
    if (!std::isfinite(number))
        return {};
    return {timeColumn ? SpreadsheetCell::Kind::Time : SpreadsheetCell::Kind::Value, number, {}};
}

}  // namespace dravik
