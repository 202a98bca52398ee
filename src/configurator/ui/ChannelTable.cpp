/*
 * Presents the configurator's channel grid to a table view through a proxy over the grid's own
 * text model. Reads pass through, except the check boxes of the configuration row and the colours
 * of channel cells, which the proxy takes from the window. Writes never reach the source model;
 * they go to the window's handlers. The delegate asks the window, each time an edit starts, which
 * editor a cell gets, and sends the result back through the proxy's setData, so a committed spin
 * box or unit list ends in the window's edit handler.
 */
#include "configurator/ui/ChannelTable.h"

#include <QBrush>
#include <QComboBox>
#include <QSpinBox>
#include <QTimer>

#include "common/RuFormat.h"
#include "configurator/ui/RadioForm.h"

namespace dravik {

namespace {

// Takes the low byte as red, the next as green and the third as blue, and ignores bits above 24:
// 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor colorOf(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// True only for columns 1 through receiverChannels; column 0 and invalid indexes are never
// channels.
bool isChannel(const QModelIndex &index) {
    return index.isValid() && index.column() >= 1 && index.column() <= receiverChannels;
}

}  // namespace

ChannelTableModel::ChannelTableModel(TRFForm &form, QObject *parent)
    : QIdentityProxyModel(parent), form_(form) {}

QVariant ChannelTableModel::data(const QModelIndex &index, int role) const {
    const Configurator &configurator = form_.configurator;
    const int row = index.row();
    const int column = index.column();
    // Only the configuration row has boxes, and only in columns below boxCount; every other cell
    // reports no check state, so the view draws no box there.
    if (role == Qt::CheckStateRole) {
        if (index.isValid() && row == RowConfiguration && column < configurator.boxCount)
            return configurator.checked[static_cast<size_t>(column)] ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    // Cells the window gives no colours for, such as column 0 or rows outside its range, fall
    // through to whatever the source model returns for the role.
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
        if (const auto colors = form_.conftableGetCellColor(column, row))
            return QBrush(colorOf(role == Qt::BackgroundRole ? colors->background : colors->text));
    }
    return QIdentityProxyModel::data(index, role);
}

bool ChannelTableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid())
        return false;
    // A check-state change in the configuration row becomes a click, with on true only for
    // Qt::Checked; text edits count only in channel columns.
    if (role == Qt::CheckStateRole && index.row() == RowConfiguration) {
        form_.conftableCheckBoxClick(index.column(),
                                     value.toInt() == static_cast<int>(Qt::Checked));
    } else if (role == Qt::EditRole && isChannel(index)) {
        form_.conftableEditCellDone(index.column(), index.row(), value.toString());
    } else {
        return false;
    }
    // Nothing is stored in the source model here; the window's handler updates the configurator,
    // and true tells the view the edit was taken.
    return true;
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Uses the same rule as data's check state, so a box the view shows can also be toggled.
    if (index.row() == RowConfiguration && index.column() < form_.configurator.boxCount)
        result |= Qt::ItemIsUserCheckable;
    // The window is asked on every call, so a cell can become editable or read-only as other cells
    // change.
    if (form_.conftableGetEditorType(index.column(), index.row()).kind != CellEditor::Kind::None)
        result |= Qt::ItemIsEditable;
    return result;
}

ChannelEditorDelegate::ChannelEditorDelegate(TRFForm &form, QObject *parent)
    : QStyledItemDelegate(parent), form_(form) {}

QWidget *ChannelEditorDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                             const QModelIndex &index) const {
    const int column = index.column();
    // The editor is chosen when editing starts: it depends on the other cells.
    const CellEditor editor = form_.conftableGetEditorType(column, index.row());
    switch (editor.kind) {
        case CellEditor::Kind::SpinBox: {
            auto *spin = new QSpinBox(parent);
            // Range and step come from the window's choice for this cell, so the spin box cannot
            // leave the limits the configurator sets.
            spin->setRange(editor.minimum, editor.maximum);
            spin->setSingleStep(editor.step);
            spin->setFrame(false);
            return spin;
        }
        case CellEditor::Kind::UnitList: {
            auto *list = new QComboBox(parent);
            list->addItems(unitList());
            list->setFrame(false);
            // A choice sets the indication symbol at once and ends the edit.
            connect(list, &QComboBox::activated, this, [this, list, column](int unit) {
                form_.conftableComboChange(column, unit);
                emit const_cast<ChannelEditorDelegate *>(this)->commitData(list);
                emit const_cast<ChannelEditorDelegate *>(this)->closeEditor(list);
            });
            return list;
        }
        case CellEditor::Kind::None:
            break;
    }
    // A cell of kind None gets no widget, so no editor opens.
    return nullptr;
}

void ChannelEditorDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        // Text that is not a whole number starts the spin box at its minimum.
        spin->setValue(parseInteger(text).value_or(spin->minimum()));
    } else if (auto *list = qobject_cast<QComboBox *>(editor)) {
        // An unknown unit leaves the list with no current item (index -1).
        list->setCurrentIndex(unitCodeOf(text).value_or(-1));
        // Deferred to the event loop so the popup opens after the view has placed and shown the
        // editor.
        QTimer::singleShot(0, list, &QComboBox::showPopup);  // a drop-down list opens at once
    }
}

void ChannelEditorDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                         const QModelIndex &index) const {
    if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        // Applies text still being typed, so a value not yet confirmed with Enter is not lost.
        spin->interpretText();
        model->setData(index, QString::number(spin->value()), Qt::EditRole);
    } else if (auto *list = qobject_cast<QComboBox *>(editor)) {
        // With no current item nothing is written and the cell keeps its text.
        if (list->currentIndex() >= 0)
            model->setData(index, list->currentText(), Qt::EditRole);
    }
}

}  // namespace dravik
