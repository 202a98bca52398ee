#pragma once

// The top rows of a grid kept in place while its body scrolls, as a string grid keeps
// its fixed rows. The header draws the first rows of the view's model, one line each,
// above every column; the view hides those rows in its body, so the model's row numbers
// stay the grid's own.

#include <QHeaderView>

class QTableView;

namespace dravik {

class FixedRowsHeader final : public QHeaderView {
    Q_OBJECT
public:
    FixedRowsHeader(int rows, int rowHeight, QWidget *parent = nullptr);

    int rows() const { return rows_; }
    QSize sizeHint() const override;

    // Becomes the header of `view`, which must not have a model yet, so that the header
    // takes each new model and its resets before anyone else.
    void attachTo(QTableView &view);
    // Once the view has its model: keeps the fixed rows out of the body whenever the
    // model has more rows than the header shows; a smaller grid is shown whole, without
    // the header.
    void followModel(QTableView &view);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    int rows_;
    int rowHeight_;
};

}  // namespace dravik
