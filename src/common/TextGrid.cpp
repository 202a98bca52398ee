/*
 * Keeps all texts in one row-major vector, where cell (row, column) sits at row * columns +
 * column; in a 3-column grid, cell (2, 1) is at 7. Reads outside the grid give an empty text and
 * width 64, and writes there are ignored. None of the setters emit `reset`, so a fill calls
 * `notifyReset` itself once it is done.
 */
#include "common/TextGrid.h"

namespace dravik {

// Without a hook, every cell has the default look.
CellStyle GridSource::style(int row, int column) const {
    return styleHook ? styleHook(row, column) : CellStyle{};
}

int GridSource::columnWidth(int) const {
    return 64;
}

TextGrid::TextGrid(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      texts_(static_cast<size_t>(rows * columns)),
      widths_(static_cast<size_t>(columns), 64) {}

QString TextGrid::text(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return {};
    return texts_[static_cast<size_t>(row * columns_ + column)];
}

int TextGrid::columnWidth(int column) const {
    return column >= 0 && column < columns_ ? widths_[static_cast<size_t>(column)] : 64;
}

void TextGrid::setText(int row, int column, const QString &text) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return;
    texts_[static_cast<size_t>(row * columns_ + column)] = text;
}

// Row-major order means a plain resize keeps the leading rows in place: shrinking drops the last
// rows and growing appends empty ones. A negative count becomes 0, and the widths are untouched.
void TextGrid::setRowCount(int rows) {
    rows = std::max(rows, 0);
    texts_.resize(static_cast<size_t>(rows * columns_));
    rows_ = rows;
}

// The row stride changes, so the texts are rebuilt cell by cell. Going from 3 to 2 columns, cell
// (1, 1) moves from index 4 to index 3, and column 2 is dropped. New columns start with width 64.
void TextGrid::setColumnCount(int columns) {
    columns = std::max(columns, 0);
    if (columns == columns_)
        return;
    std::vector<QString> texts(static_cast<size_t>(rows_ * columns));
    const int keep = std::min(columns, columns_);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < keep; ++c)
            texts[static_cast<size_t>(r * columns + c)] =
                std::move(texts_[static_cast<size_t>(r * columns_ + c)]);
    texts_ = std::move(texts);
    widths_.resize(static_cast<size_t>(columns), 64);
    columns_ = columns;
}

void TextGrid::setColumnWidth(int column, int width) {
    if (column >= 0 && column < columns_)
        widths_[static_cast<size_t>(column)] = width;
}

// Widths and the fixed-row count survive a clear.
void TextGrid::clear() {
    for (QString &t : texts_)
        t.clear();
}

}  // namespace dravik
