#pragma once

// Shows a grid (GridSource) in a QTableView. The grids draw their own header rows as
// their first fixed rows, so the view's own headers are hidden and those rows get a
// header look here.

#include <QAbstractTableModel>
#include <QFont>
#include <QPointer>

#include "common/TextGrid.h"

class QTableView;

namespace dravik {

class TextGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    TextGridModel(GridSource &source, QObject *parent = nullptr);

    GridSource &source() const { return *source_; }

    // Font of the data cells and of the fixed header rows; cell styles refine them.
    void setBaseFont(const QFont &font) { baseFont_ = font; }
    void setHeaderFont(const QFont &font) { headerFont_ = font; }
    const QFont &baseFont() const { return baseFont_; }
    const QFont &headerFont() const { return headerFont_; }

    // Typed texts go into the grid's data cells (the source must be a TextGrid).
    void setEditable(bool editable) { editable_ = editable; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool isHeaderRow(int row) const { return row < source_->fixedRows(); }
    QFont fontOf(int row, const CellStyle &style) const;

    GridSource *source_;
    QFont baseFont_;
    QFont headerFont_;
    bool editable_ = false;
};

// Row heights of a grid view, in pixels.
struct GridRowHeights {
    int data = 20;
    int header = 22;
};

// Puts `source` into `view` through a new TextGridModel owned by the view: headers
// hidden, the grid's column widths and the row heights applied, and applied again
// whenever the grid is refilled.
TextGridModel *showGrid(QTableView &view, GridSource &source, GridRowHeights heights = {});

}  // namespace dravik
