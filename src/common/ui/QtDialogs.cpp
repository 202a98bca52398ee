/*
 * Shows the real dialogs. The parent is the innermost `DialogOwner` while it is visible, otherwise
 * the active window, otherwise the fallback. `DialogOwner` objects form a scoped chain through one
 * slot: each saves the previous owner and puts it back when destroyed, so they must end in reverse
 * order. File dialogs remember the folder of the last chosen file and start there next time.
 * Colours travel as red + 256 * green + 65536 * blue.
 */
#include "common/ui/QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <algorithm>

namespace dravik {

namespace {

// One slot for the whole process. `QPointer` turns null when its widget is deleted, so a destroyed
// owner is simply skipped.
QPointer<QWidget> &ownerSlot() {
    static QPointer<QWidget> owner;
    return owner;
}

// A box under an always-on-top window of the program would have its buttons covered.
bool onTopWindowShown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget *window) {
        return window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

int showBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
            QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, applicationTitle, text, buttons, parent);
    // The box is put on top only when some visible window of the program already is.
    if (onTopWindowShown())
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Returns the standard button that closed the box.
    return box.exec();
}

}  // namespace

DialogOwner::DialogOwner(QWidget *owner) : previous_(ownerSlot()) {
    ownerSlot() = owner;
}

DialogOwner::~DialogOwner() {
    ownerSlot() = previous_;
}

QWidget *DialogOwner::current() {
    return ownerSlot();
}

QWidget *QtDialogs::parent() const {
    // A hidden owner is passed over for the active window.
    if (QWidget *owner = DialogOwner::current(); owner && owner->isVisible())
        return owner;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return fallbackParent_;
}

void QtDialogs::message(const QString &text) {
    showBox(parent(), QMessageBox::NoIcon, text, QMessageBox::Ok);
}

void QtDialogs::warning(const QString &text) {
    showBox(parent(), QMessageBox::Warning, text, QMessageBox::Ok);
}

void QtDialogs::error(const QString &text) {
    showBox(parent(), QMessageBox::Critical, text, QMessageBox::Ok);
}

// Any result other than Yes, including closing the box, counts as No.
bool QtDialogs::question(const QString &text) {
    return showBox(parent(), QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

// Turns "description|patterns|..." pairs into Qt's form: "Text|*.txt;*.log|All|*.*" becomes "Text
// (*.txt *.log);;All (*.*)". A lone "config.log" is one part, so the loop adds nothing and the
// bare name is kept. An empty filter gives an empty string.
QString QtDialogs::qtFilter(const QString &filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList lines;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        lines.append(QStringLiteral("%1 (%2)").arg(parts[i], patterns));
    }
    // A bare pattern or file name without a description ("config.log").
    if (parts.size() % 2 == 1 && !parts.back().isEmpty())
        lines.append(parts.back());
    return lines.join(QStringLiteral(";;"));
}

std::optional<QString> QtDialogs::openFile(const QString &filter) {
    return chosen(
        QFileDialog::getOpenFileName(parent(), applicationTitle, folder, qtFilter(filter)));
}

std::optional<QString> QtDialogs::chosen(const QString &path) {
    // An empty path means the dialog was cancelled, and the remembered folder stays as it was.
    if (path.isEmpty())
        return std::nullopt;
    folder = QFileInfo(path).absolutePath();
    return path;
}

std::optional<QString> QtDialogs::saveFile(const QString &filter, const QString &suggestedName) {
    // With no remembered folder, the suggested name alone is passed, and the dialog resolves it
    // itself.
    const QString start = folder.isEmpty() ? suggestedName : QDir(folder).filePath(suggestedName);
    return chosen(
        QFileDialog::getSaveFileName(parent(), applicationTitle, start, qtFilter(filter)));
}

std::optional<int> QtDialogs::chooseColor(int initial) {
    // Unpacks the colour number: 255 is pure red and 65536 is darkest blue.
    const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(start, parent(), applicationTitle);
    // A cancelled dialog returns an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen.red() + 256 * chosen.green() + 65536 * chosen.blue();
}

}  // namespace dravik
