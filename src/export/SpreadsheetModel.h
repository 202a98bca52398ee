#pragma once

// The cells of the workbook "Экспорт" > "Всех знач. в Excel" writes. Every graph, in
// registry order, takes two columns: above its times the label "Время измерения", above
// its values its name and, in the next row, its parameter and unit as the chart
// window's current-value table shows them; a third, empty row separates the header from
// the points. Below come all points of the graph's full data, one a row, times as
// date-time serial numbers. A graph longer than one sheet goes on over further sheets,
// each with the same three header rows.

#include <QString>
#include <span>
#include <vector>

#include "common/TextGrid.h"
#include "data/GraphRegistry.h"

namespace dravik {

struct SpreadsheetCell {
    enum class Kind {
        Empty,
        Text,
        Time,  // a date-time serial number: days since 30.12.1899, the time of day as fraction
        Value,
    };
    Kind kind = Kind::Empty;
    double number = 0;  // Time and Value
    QString text;       // Text
};

class SpreadsheetModel final {
public:
    // The rows one sheet of an .xlsx workbook can hold.
    static constexpr int sheetRowLimit = 1'048'576;
    static constexpr int headerRows = 3;

    // Names, parameters and units are read from the current-value table `currentTable`
    // (row p + 1 for the graph at position p). The points are not copied: the model reads
    // the graphs' full data, so it is valid while the graphs keep their points.
    // `rowsPerSheet` (more than the header rows) is the sheet size.
    SpreadsheetModel(const GraphRegistry &graphs, const TextGrid &currentTable,
                     int rowsPerSheet = sheetRowLimit);

    int graphCount() const { return static_cast<int>(columns_.size()); }
    int columnCount() const { return 2 * graphCount(); }
    // The largest point count of any graph: the data rows the workbook needs.
    int longestSeries() const { return longest_; }

    // At least one sheet, even without points.
    int sheetCount() const;
    // The rows of `sheet` that are written: the header rows and the sheet's data rows.
    int rowCount(int sheet) const;
    // All rows of all sheets.
    qint64 totalRowCount() const;
    // Sheet, row and column counted from 0. A number a spreadsheet cannot hold (NaN or
    // infinite, from a damaged file) gives an empty cell.
    SpreadsheetCell cell(int sheet, int row, int column) const;

private:
    struct GraphColumns {
        QString name;
        QString parameterAndUnit;
        std::span<const double> times;
        std::span<const double> values;
    };

    int dataRowsPerSheet() const { return rowsPerSheet_ - headerRows; }

    std::vector<GraphColumns> columns_;
    int longest_ = 0;
    int rowsPerSheet_;
};

}  // namespace dravik
