#pragma once

// The measurement table's model. It can show tens of thousands of cells, so it keeps
// the listed points as numbers, one array per column, and writes a cell's text only
// when a view asks for it. The arrays are copies of the listed points, never
// references into a graph, so a graph removed without a refill cannot leave the table
// reading freed memory; at most about 5000 points per column are ever listed.

#include <QString>
#include <map>
#include <utility>
#include <vector>

#include "common/TextGrid.h"

namespace dravik {

class MeasurementGrid final : public GridSource {
    Q_OBJECT
public:
    // Data rows begin here; rows 0 and 1 are headers and row 2 holds the filter counts.
    static constexpr int firstDataRow = 3;
    static constexpr int headerRows = 3;

    enum class ColumnKind { Empty, Times, Values };

    MeasurementGrid(int rows, int columns);

    int rowCount() const override { return rows_; }
    int columnCount() const override { return static_cast<int>(columns_.size()); }
    QString text(int row, int column) const override;
    int columnWidth(int column) const override;
    // The two header rows are fixed while the grid has more rows than that.
    int fixedRows() const override { return rows_ > 2 ? 2 : 0; }

    void setRowCount(int rows);
    // Columns beyond the new count are dropped; new ones are empty and 64 pixels wide.
    void setColumnCount(int columns);
    void setColumnWidth(int column, int width);

    // A single cell's text, for the header rows (and the rare cell written by hand);
    // it hides a listed number. Outside the grid: ignored.
    void setText(int row, int column, const QString &text);

    // Lists `numbers` (times or values) in `column` from row 3 down, replacing what the
    // column listed before; the header texts stay. Outside the grid: ignored.
    void setColumnNumbers(int column, ColumnKind kind, std::vector<double> numbers);
    // Appends one number to the list of `column` (the filter's matches).
    void appendNumber(int column, ColumnKind kind, double number);
    ColumnKind columnKind(int column) const;
    int listedCount(int column) const;

    // Every text of every cell empty; the shape and the widths stay.
    void clear();
    void clearColumn(int column);
    // Takes column `from` out and puts it back so that it ends at position `to`, as a
    // string grid moves a column; its texts, numbers and width travel with it.
    void moveColumn(int from, int to);

    void notifyReset() { emit reset(); }
    void repaint() { emit repaintRequested(); }

private:
    struct Column {
        ColumnKind kind = ColumnKind::Empty;
        std::vector<double> numbers;  // the number of row 3 + i is numbers[i]
        int width = 64;
    };

    bool inside(int row, int column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columnCount();
    }
    Column *columnAt(int column);

    int rows_;
    std::vector<Column> columns_;
    // Texts written cell by cell: the headers, at most a few per column.
    std::map<std::pair<int, int>, QString> cellTexts_;  // (column, row) -> text
    int handWrittenDataCells_ = 0;                      // texts written below the headers
};

}  // namespace dravik
