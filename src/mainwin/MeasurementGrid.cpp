/*
 * Holds a grid whose cells come from two sources: texts set by hand, kept in a map keyed by
 * (column, row), and per-column number lists that are formatted on read as times or values. A
 * hand-written text overrides the number under it. handWrittenDataCells_ counts the map's entries
 * at rows from headerRows on, and every method that adds or removes entries keeps that count in
 * step. Rows are only a bound that inside() checks; each column owns its kind, numbers and width.
 */
#include "mainwin/MeasurementGrid.h"

#include <algorithm>

#include "common/RuFormat.h"

namespace dravik {

MeasurementGrid::MeasurementGrid(int rows, int columns)
    : rows_(std::max(rows, 0)), columns_(static_cast<size_t>(std::max(columns, 0))) {}

QString MeasurementGrid::text(int row, int column) const {
    if (!inside(row, column))
        return {};
    // Header rows always check the map; data rows skip the lookup while no data cell has a
    // hand-written text, which keeps reading long number columns cheap.
    if (row < headerRows || handWrittenDataCells_ > 0) {
        const auto it = cellTexts_.find({column, row});
        if (it != cellTexts_.end())
            return it->second;
    }
    const Column &c = columns_[static_cast<size_t>(column)];
    // Number i of a column shows in row firstDataRow + i; rows beyond the list are empty.
    const long i = row - firstDataRow;
    if (i < 0 || i >= static_cast<long>(c.numbers.size()))
        return {};
    const double number = c.numbers[static_cast<size_t>(i)];
    switch (c.kind) {
        case ColumnKind::Times:
            return dateTimeText(number);
        case ColumnKind::Values:
            return fixedNumberText(number, 4, 2);
        case ColumnKind::Empty:
            break;
    }
    return {};
}

int MeasurementGrid::columnWidth(int column) const {
    if (column < 0 || column >= columnCount())
        return 64;
    return columns_[static_cast<size_t>(column)].width;
}

void MeasurementGrid::setRowCount(int rows) {
    rows_ = std::max(rows, 0);
}

void MeasurementGrid::setColumnCount(int columns) {
    columns = std::max(columns, 0);
    // Shrinking drops the texts of the removed columns and lowers the count for those in data
    // rows; growing keeps every text.
    if (columns < columnCount()) {
        for (auto it = cellTexts_.begin(); it != cellTexts_.end();) {
            if (it->first.first >= columns) {
                if (it->first.second >= headerRows)
                    --handWrittenDataCells_;
                it = cellTexts_.erase(it);
            } else {
                ++it;
            }
        }
    }
    columns_.resize(static_cast<size_t>(columns));
}

void MeasurementGrid::setColumnWidth(int column, int width) {
    if (Column *c = columnAt(column))
        c->width = width;
}

void MeasurementGrid::setText(int row, int column, const QString &text) {
    if (!inside(row, column))
        return;
    const auto [it, added] = cellTexts_.insert_or_assign({column, row}, text);
    // Only a newly added key counts, so writing the same data cell twice leaves the count at one.
    if (added && row >= headerRows)
        ++handWrittenDataCells_;
}

void MeasurementGrid::setColumnNumbers(int column, ColumnKind kind, std::vector<double> numbers) {
    if (Column *c = columnAt(column)) {
        c->kind = kind;
        c->numbers = std::move(numbers);
    }
}

void MeasurementGrid::appendNumber(int column, ColumnKind kind, double number) {
    if (Column *c = columnAt(column)) {
        // The kind is set on every append, so the last caller's kind is the one that holds for the
        // whole column.
        c->kind = kind;
        c->numbers.push_back(number);
    }
}

MeasurementGrid::ColumnKind MeasurementGrid::columnKind(int column) const {
    if (column < 0 || column >= columnCount())
        return ColumnKind::Empty;
    return columns_[static_cast<size_t>(column)].kind;
}

int MeasurementGrid::listedCount(int column) const {
    if (column < 0 || column >= columnCount())
        return 0;
    return static_cast<int>(columns_[static_cast<size_t>(column)].numbers.size());
}

// Columns keep their count and widths; only numbers and texts go.
void MeasurementGrid::clear() {
    for (Column &c : columns_) {
        c.kind = ColumnKind::Empty;
        c.numbers.clear();
    }
    cellTexts_.clear();
    handWrittenDataCells_ = 0;
}

// Drops the column's numbers and texts but keeps its width.
void MeasurementGrid::clearColumn(int column) {
    Column *c = columnAt(column);
    if (!c)
        return;
    c->kind = ColumnKind::Empty;
    c->numbers.clear();
    for (auto it = cellTexts_.begin(); it != cellTexts_.end();) {
        if (it->first.first == column) {
            if (it->first.second >= headerRows)
                --handWrittenDataCells_;
            it = cellTexts_.erase(it);
        } else {
            ++it;
        }
    }
}

void MeasurementGrid::moveColumn(int from, int to) {
    const int n = columnCount();
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    // Column positions after the move: `from` goes to `to`, the columns between shift
    // by one towards the gap it left.
    auto newPosition = [from, to](int c) {
        if (c == from)
            return to;
        if (from < to && c > from && c <= to)
            return c - 1;
        if (to < from && c >= to && c < from)
            return c + 1;
        return c;
    };
    Column moved = std::move(columns_[static_cast<size_t>(from)]);
    columns_.erase(columns_.begin() + from);
    columns_.insert(columns_.begin() + to, std::move(moved));

    // newPosition is a permutation, so no two texts land on one key; rows are unchanged, so
    // handWrittenDataCells_ stays right.
    std::map<std::pair<int, int>, QString> texts;
    for (auto &[cell, text] : cellTexts_)
        texts.emplace(std::pair{newPosition(cell.first), cell.second}, std::move(text));
    cellTexts_ = std::move(texts);
}

// Null for a column outside the grid, which makes the setters that use it do nothing.
MeasurementGrid::Column *MeasurementGrid::columnAt(int column) {
    if (column < 0 || column >= columnCount())
        return nullptr;
    return &columns_[static_cast<size_t>(column)];
}

}  // namespace dravik
