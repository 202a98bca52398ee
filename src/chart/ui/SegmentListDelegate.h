#pragma once

// The editors of the current-value table: the parameter cell of a radio graph with
// segments edits as a drop-down list of its segments; every other cell as text.

#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

namespace dravik {

class SegmentListDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `choices` gives a cell's segment list (nothing for the ordinary editor); `chosen`
    // runs once the list has closed, with the row and the position chosen.
    SegmentListDelegate(std::function<std::optional<QStringList>(int row, int column)> choices,
                        std::function<void(int row, int position)> chosen, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    std::function<std::optional<QStringList>(int, int)> choices_;
    std::function<void(int, int)> chosen_;
};

}  // namespace dravik
