#pragma once

// Adding logger data files: the limit test, the open dialog, the same-name test,
// reading the file and appending its graphs, then the refresh of the views.

#include <QString>
#include <QStringList>

#include "app/RefreshChain.h"
#include "app/Workspace.h"

namespace dravik {

inline const QString loggerFileFilter = QStringLiteral("dat-файлы логгеров|*.dat");
inline const QString graphLimitMessage = QStringLiteral("Превышен лимит графиков");
inline const QString duplicateFileMessage =
    QStringLiteral("ВНИМАНИЕ! Невозможно совершить операцию! Файл уже добавлен.");

// Asks for a file and adds it. Returns true when graphs were appended and the views
// must be refreshed. On a failure (the file refused, or memory running out while it is
// read) the error names the file, the registry is unchanged, the progress window is
// closed and the chart repaints itself again.
bool addLoggerFile(Workspace &workspace, AddEntry entry);

// The same from the point where the user has chosen `path` (the limit test is done).
bool addChosenLoggerFile(Workspace &workspace, const QString &path, AddEntry entry);

// The chart window's "Добавить График" and the main window's "Добавить" > "График":
// add a file, then refresh. Returns whether graphs were added.
bool addLoggerFileAndRefresh(Workspace &workspace, AddEntry entry);

// Files named on a command line, in order, each as the main window's menu item adds
// it (limit test, same-name test, messages, refresh). Returns whether all were added.
bool addLoggerFiles(Workspace &workspace, const QStringList &paths);

}  // namespace dravik
