/*
 * Builds date and time pickers with shared settings, shows a date-time number in them, and writes
 * user edits back into a double the caller owns. The show functions block the pickers' signals, so
 * the `onUserPick` handlers run only for edits the user makes. Both directions go through
 * `dateTimeFromNumber` and `numberFromDateTime` in UTC, so a picked value keeps the part of the
 * number that the picker does not show.
 */
#include "common/ui/Controls.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QSignalBlocker>
#include <QTimeEdit>

#include "common/RuFormat.h"

namespace dravik {

namespace {

// Keeps the arrows and the calendar compact, as the classic pickers were.
void setUpPicker(QDateTimeEdit *picker, const QString &name, const QString &format) {
    picker->setObjectName(name);
    picker->setDisplayFormat(format);
    // UTC matches the conversions done in the handlers, so a shown time of day comes back
    // unchanged.
    picker->setTimeSpec(Qt::UTC);
    // With tracking off, a typed value signals once when editing ends, not once per keystroke.
    picker->setKeyboardTracking(false);
}

}  // namespace

QDateEdit *createDatePicker(const QString &name, QWidget *parent) {
    auto *picker = new QDateEdit(parent);
    setUpPicker(picker, name, QStringLiteral("dd.MM.yyyy"));
    picker->setCalendarPopup(true);
    picker->calendarWidget()->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    picker->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    // Dates before year 100 cannot be picked.
    picker->setMinimumDate(QDate(100, 1, 1));
    return picker;
}

QTimeEdit *createTimePicker(const QString &name, QWidget *parent) {
    auto *picker = new QTimeEdit(parent);
    setUpPicker(picker, name, QStringLiteral("H:mm:ss"));
    return picker;
}

void showDate(QDateEdit *picker, double days) {
    const QDateTime shown = dateTimeFromNumber(days);
    // An invalid number leaves the picker as it was, and an equal date skips a needless set.
    if (!shown.isValid() || picker->date() == shown.date())
        return;
    // Blocked only for this scope, so the handler connected by `onUserPick` does not take the
    // program's own value for a user pick.
    const QSignalBlocker block(picker);
    picker->setDate(shown.date());
}

void showTime(QTimeEdit *picker, double days) {
    const QDateTime shown = dateTimeFromNumber(days);
    if (!shown.isValid() || picker->time() == shown.time())
        return;
    const QSignalBlocker block(picker);
    picker->setTime(shown.time());
}

void onUserPick(QDateEdit *picker, double &value, QObject *context, std::function<void()> after) {
    QObject::connect(picker, &QDateEdit::dateChanged, context,
                     [&value, after = std::move(after)](QDate date) {
                         const QDateTime old = dateTimeFromNumber(value);
                         // The time of day is kept: with `value` at 12:00 and 01.02.2020 picked,
                         // the result is 01.02.2020 12:00 UTC. An invalid value starts from
                         // midnight.
                         const QTime time = old.isValid() ? old.time() : QTime(0, 0);
                         value = numberFromDateTime(QDateTime(date, time, Qt::UTC));
                         if (after)
                             after();
                     });
}

void onUserPick(QTimeEdit *picker, double &value, QObject *context, std::function<void()> after) {
    QObject::connect(picker, &QTimeEdit::timeChanged, context,
                     [&value, after = std::move(after)](QTime time) {
                         const QDateTime old = dateTimeFromNumber(value);
                         // 30.12.1899 is day zero, so a time picked on an invalid value gives only
                         // the fraction of a day: 06:00 becomes 0.25.
                         const QDate date = old.isValid() ? old.date() : QDate(1899, 12, 30);
                         value = numberFromDateTime(QDateTime(date, time, Qt::UTC));
                         if (after)
                             after();
                     });
}

void DropDownComboBox::showPopup() {
    // Emitted before the list opens, so a receiver can refill the items that are about to be
    // shown.
    emit droppingDown();
    QComboBox::showPopup();
}

void onCellRightClick(QAbstractItemView *view, QObject *context,
                      std::function<void(int row, int column)> handler) {
    QObject::connect(view, &QWidget::customContextMenuRequested, context,
                     [view, handler = std::move(handler)](const QPoint &point) {
                         // A point over the empty area gives an invalid index, and the handler is
                         // not called.
                         const QModelIndex cell = view->indexAt(point);
                         if (cell.isValid())
                             handler(cell.row(), cell.column());
                     });
}

}  // namespace dravik
