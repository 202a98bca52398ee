/*
 * Gives a push button a command's key plus a tooltip naming the command and key, or gives a menu
 * action a key that works only within its own window.
 */
#include "common/ui/Shortcuts.h"

#include <QAction>
#include <QPushButton>

namespace dravik::shortcuts {

void assign(QPushButton *button, const QKeySequence &key, const QString &command) {
    button->setShortcut(key);
    button->setToolTip(
        QStringLiteral("%1 (%2)").arg(command, key.toString(QKeySequence::NativeText)));
}

void assign(QAction *action, const QKeySequence &key) {
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
}

}  // namespace dravik::shortcuts
