/*
 * Draws the model's first rows_ rows inside every horizontal header section, each row rowHeight_
 * tall. It takes background, font, colour and alignment from the model's roles and falls back to
 * the palette. attachTo installs it on a view before the view has a model. followModel then shows
 * the header, and hides the same rows in the view's body, whenever the model has more rows than
 * the header draws, checking again after each model reset.
 */
#include "mainwin/ui/FixedRowsHeader.h"

#include <QPainter>
#include <QTableView>

namespace dravik {

FixedRowsHeader::FixedRowsHeader(int rows, int rowHeight, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), rows_(rows), rowHeight_(rowHeight) {
    // Clicking the header neither selects nor highlights a column.
    setSectionsClickable(false);
    setHighlightSections(false);
}

QSize FixedRowsHeader::sizeHint() const {
    // For example, two rows of 20 pixels ask for a header 40 pixels high.
    return {QHeaderView::sizeHint().width(), rows_ * rowHeight_};
}

void FixedRowsHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const {
    const QAbstractItemModel *grid = model();
    if (!grid || !rect.isValid())
        return;
    const QColor line = palette().color(QPalette::Mid);
    painter->save();
    for (int r = 0; r < rows_; ++r) {
        const QRect cell(rect.left(), rect.top() + r * rowHeight_, rect.width(), rowHeight_);
        const QModelIndex index = grid->index(r, logicalIndex);
        const QVariant background = index.data(Qt::BackgroundRole);
        painter->fillRect(cell, background.canConvert<QBrush>() ? background.value<QBrush>()
                                                                : palette().button());
        painter->setPen(line);
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        // Each cell draws only its bottom and right edges, so neighbouring cells share the lines
        // between them.
        painter->drawLine(cell.topRight(), cell.bottomRight());

        const QVariant font = index.data(Qt::FontRole);
        painter->setFont(font.canConvert<QFont>() ? font.value<QFont>() : this->font());
        const QVariant color = index.data(Qt::ForegroundRole);
        painter->setPen(color.canConvert<QBrush>() ? color.value<QBrush>().color()
                                                   : palette().color(QPalette::ButtonText));
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        const int flags = alignment.isValid() ? alignment.toInt() : int(Qt::AlignCenter);
        // The text is inset two pixels on each side.
        painter->drawText(cell.adjusted(2, 0, -2, 0), flags, index.data().toString());
    }
    painter->restore();
}

void FixedRowsHeader::attachTo(QTableView &view) {
    setParent(&view);
    view.setHorizontalHeader(this);
}

void FixedRowsHeader::followModel(QTableView &view) {
    const auto apply = [&view, this] {
        const QAbstractItemModel *grid = view.model();
        // A model with rows_ rows or fewer is shown whole in the body, without the header. A model
        // with three rows and a header of two rows shows one row in the body.
        const bool fixed = grid && grid->rowCount() > rows_;
        setVisible(fixed);
        for (int r = 0; r < rows_; ++r)
            view.setRowHidden(r, fixed);
    };
    apply();
    // Only the model the view has now is followed; apply also runs once above so the current rows
    // are handled.
    if (view.model())
        connect(view.model(), &QAbstractItemModel::modelReset, &view, apply);
}

}  // namespace dravik
