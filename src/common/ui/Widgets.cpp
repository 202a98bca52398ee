/*
 * Builds widgets the windows share and handles small input chores. It makes fixed-size bold
 * buttons and named menu actions. It provides a key filter for number edits that defers to
 * acceptNumberKey, and a text update that fires no signals. It also handles file drag and drop,
 * with the opening of dropped files put off until the event loop runs again.
 */
#include "common/ui/Widgets.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>

#include "common/NumberKeys.h"

namespace dravik {

QPushButton *bigButton(const QString &name, const QString &caption, QWidget *parent, QSize size) {
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFixedSize(size);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    button->setFont(font);
    return button;
}

QAction *menuItem(QMenu *menu, const QString &name, const QString &caption) {
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

bool discardsNumberKey(const QLineEdit &edit, const QKeyEvent &event) {
    const QString typed = event.text();
    if (typed.size() != 1)
        return false;  // arrows, Home, End and the like type nothing
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Ctrl together with Alt can type a character on some keyboards, so only Ctrl or Meta without
    // Alt counts as a shortcut.
    if ((modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier))
        return false;  // a shortcut such as select all or copy, not a character
    const QChar key = typed.front();
    // Tab, Enter, Escape and Delete are not characters of the text; backspace is judged
    // like a character, as the number-key rule knows it.
    if (key != QChar(8) && key.category() == QChar::Other_Control)
        return false;
    // With a selection, the rule is asked about the selection's start, which is where the typed
    // key lands once it replaces the selection.
    const int caret = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    return !acceptNumberKey(edit.text(), caret, key);
}

void showText(QLineEdit *edit, const QString &text) {
    if (edit->text() == text)
        return;
    // The blocker restores signals when it leaves scope, so this programmatic change reaches no
    // textChanged handler.
    const QSignalBlocker block(edit);
    edit->setText(text);
}

QStringList draggedFiles(const QMimeData *data) {
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

void acceptFileDrag(QDragEnterEvent *event) {
    if (!draggedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void takeDroppedFiles(QDropEvent *event, QObject *context,
                      const std::function<void(const QStringList &)> &open) {
    const QStringList files = draggedFiles(event->mimeData());
    // The drop is accepted whatever it carries. The zero-delay single shot runs open after the
    // drop handler has returned, and does not run at all if context is destroyed first.
    event->acceptProposedAction();
    QTimer::singleShot(0, context, [open, files] { open(files); });
}

}  // namespace dravik
