#pragma once

// The channel table as the user sees it: the cell texts of the configurator's grid, plus
// the colours of its two colour tables, the selection boxes of the header row, and for
// each cell the editor the window's handlers choose (a spin box, the unit list or none).
// Edits, choices and clicks go to the window's handlers.

#include <QIdentityProxyModel>
#include <QStyledItemDelegate>

namespace dravik {

class TRFForm;

class ChannelTableModel final : public QIdentityProxyModel {
    Q_OBJECT
public:
    ChannelTableModel(TRFForm &form, QObject *parent);

    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    TRFForm &form_;
};

class ChannelEditorDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    ChannelEditorDelegate(TRFForm &form, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    TRFForm &form_;
};

}  // namespace dravik
