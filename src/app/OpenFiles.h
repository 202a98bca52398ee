#pragma once

// Opening files however they arrive (dropped on a window, named on the command line,
// chosen from the recent list): each is taken by the command its kind belongs to, with
// that command's tests, questions, messages and refresh.

#include <QString>
#include <QStringList>

#include "app/RefreshChain.h"
#include "app/Workspace.h"

namespace dravik {

enum class FileKind {
    LoggerFile,    // "Добавить" > "График"
    GraphArchive,  // "Загрузить архив"
    RadioArchive,  // "Добавить" > "Архив RF"
    Unknown,
};

// A name ending in ".dat" (any letter case) is a logger file and one ending in ".dvk" a
// graph archive; any other file whose second line begins with the receiver's model token
// is a radio archive.
FileKind fileKindOf(const QString &path);

// The message for a file of no known kind.
QString unknownFileMessage(const QString &path);

// Opens the files in order, each as its command opens a chosen file. Returns the files
// that were opened.
QStringList openFiles(Workspace &workspace, const QStringList &paths, AddEntry entry);

// An entry of "Последние файлы": opened as above, or, when its file is gone, dropped
// from the list with a message. Returns whether it was opened.
bool openRecentFile(Workspace &workspace, const QString &path, AddEntry entry);

}  // namespace dravik
