#pragma once

// Small helpers for the windows' date and time pickers and drop-down lists. Pickers
// stand for a whole date-time number (days since 30.12.1899): a date picker shows and
// edits its date, a time picker its time of day.

#include <QComboBox>
#include <functional>

class QAbstractItemView;
class QDateEdit;
class QTimeEdit;

namespace dravik {

// Date picker "dd.MM.yyyy" with a drop-down calendar; time picker "H:mm:ss".
QDateEdit *createDatePicker(const QString &name, QWidget *parent);
QTimeEdit *createTimePicker(const QString &name, QWidget *parent);

// Show the date or the time of day of `days` without firing the change signals.
void showDate(QDateEdit *picker, double days);
void showTime(QTimeEdit *picker, double days);

// The user changed the picker: its date (or time of day) replaces that of `value`,
// then `after` runs. Values shown by the program never come through here.
void onUserPick(QDateEdit *picker, double &value, QObject *context, std::function<void()> after);
void onUserPick(QTimeEdit *picker, double &value, QObject *context, std::function<void()> after);

// A right click on a cell of `view` (not on its empty area) calls `handler` with the
// cell's row and column. The view must ask for custom context menus.
void onCellRightClick(QAbstractItemView *view, QObject *context,
                      std::function<void(int row, int column)> handler);

// A drop-down list that says when it is about to open.
class DropDownComboBox final : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;

signals:
    void droppingDown();
};

}  // namespace dravik
