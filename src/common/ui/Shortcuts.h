#pragma once

// The keys of the commands people use most, in one place, so both windows give a
// command the same key: the platform's standard key where Qt has one.

#include <QKeySequence>
#include <QString>

class QAction;
class QPushButton;

namespace dravik::shortcuts {

inline QKeySequence addLoggerFile() {
    return QKeySequence::Open;
}
inline QKeySequence importRadioArchive() {
    return QKeySequence(Qt::CTRL | Qt::Key_R);
}
inline QKeySequence followRadioArchive() {
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R);
}
inline QKeySequence loadGraphArchive() {
    return QKeySequence(Qt::CTRL | Qt::Key_L);
}
inline QKeySequence saveGraphArchive() {
    return QKeySequence::Save;
}
inline QKeySequence exportWorkbook() {
    return QKeySequence(Qt::CTRL | Qt::Key_E);
}
inline QKeySequence exportCsv() {
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E);
}
inline QKeySequence print() {
    return QKeySequence::Print;
}
inline QKeySequence fitEverything() {
    return QKeySequence(Qt::CTRL | Qt::Key_0);
}
inline QKeySequence deleteAll() {
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete);
}

// Gives the button its key and a tooltip that names the command and the key.
void assign(QPushButton *button, const QKeySequence &key, const QString &command);
// The same for a menu command; the menu shows the key beside the caption.
void assign(QAction *action, const QKeySequence &key);

}  // namespace dravik::shortcuts
