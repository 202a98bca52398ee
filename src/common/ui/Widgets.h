#pragma once

// Widgets every window builds the same way: the large two-line push buttons, named menu
// items, the number edits' key rule and control updates that fire no handler.

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QObject;
class QKeyEvent;
class QLineEdit;
class QMimeData;
class QMenu;
class QPushButton;
class QWidget;

namespace dravik {

// A large button with a bold two-line caption (Arial 13 px); the chart window's and the
// filter panel's are 105 x 52, the configurator's 120 x 44.
QPushButton *bigButton(const QString &name, const QString &caption, QWidget *parent,
                       QSize size = QSize(105, 52));

QAction *menuItem(QMenu *menu, const QString &name, const QString &caption);

// Whether a key press in a number edit must be discarded: a typed character that the
// number-key rule refuses. Keys that type nothing (arrows, Home, Delete), shortcuts
// such as Ctrl+C and control characters other than backspace keep their usual work.
bool discardsNumberKey(const QLineEdit &edit, const QKeyEvent &event);

// Writes `text` into the edit without firing its change signals, and only when it
// differs, so an edit the user is typing in keeps its caret.
void showText(QLineEdit *edit, const QString &text);

// The local files a drag carries, in order; empty when it carries none.
QStringList draggedFiles(const QMimeData *data);
// A window's drag and drop of files: the drag is accepted when it carries files, and
// `open` gets them once the drop has ended, so its questions and messages are ordinary
// boxes rather than boxes inside the drop.
void acceptFileDrag(QDragEnterEvent *event);
void takeDroppedFiles(QDropEvent *event, QObject *context,
                      const std::function<void(const QStringList &)> &open);

}  // namespace dravik
