#include "chart/ui/SegmentListDelegate.h"

#include <QComboBox>
#include <QPointer>
#include <QTimer>

namespace dravik {

SegmentListDelegate::SegmentListDelegate(
    std::function<std::optional<QStringList>(int, int)> choices,
    std::function<void(int, int)> chosen, QObject *parent)
    : QStyledItemDelegate(parent), choices_(std::move(choices)), chosen_(std::move(chosen)) {}

QWidget *SegmentListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const {
    const std::optional<QStringList> segments = choices_(index.row(), index.column());
    if (!segments)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("SegmentList"));
    list->addItems(*segments);
    list->setCurrentIndex(-1);
    auto *self = const_cast<SegmentListDelegate *>(this);
    const int row = index.row();
    connect(list, &QComboBox::activated, self, [self, list, row](int position) {
        // The list closes first; the choice refills the table, which must not happen
        // while the list is still its editor.
        emit self->closeEditor(list);
        const QPointer<SegmentListDelegate> alive(self);
        QTimer::singleShot(0, self, [alive, row, position] {
            if (alive)
                alive->chosen_(row, position);
        });
    });
    // The double click that started editing asked for the list: open it at once.
    QTimer::singleShot(0, list, &QComboBox::showPopup);
    return list;
}

void SegmentListDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
    if (!qobject_cast<QComboBox *>(editor))
        QStyledItemDelegate::setEditorData(editor, index);
}

void SegmentListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                       const QModelIndex &index) const {
    // The list loads a segment; it never writes its text into the cell.
    if (!qobject_cast<QComboBox *>(editor))
        QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace dravik
