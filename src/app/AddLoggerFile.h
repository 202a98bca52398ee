#pragma once

// Adding one logger data file: the limit test, the open dialog, the same-name test,
// reading the file and appending its graphs. The refresh of the views follows.

#include <QString>

#include "app/Workspace.h"

namespace dravik {

enum class AddEntry { ChartWindow, MainWindow };

inline const QString loggerFileFilter = QStringLiteral("dat-файлы логгеров|*.dat");
inline const QString graphLimitMessage = QStringLiteral("Превышен лимит графиков");
inline const QString duplicateFileMessage =
    QStringLiteral("ВНИМАНИЕ! Невозможно совершить операцию! Файл уже добавлен.");

// Asks for a file and adds it. Returns true when graphs were appended and the views
// must be refreshed. On a failure the registry is unchanged, the progress window is
// closed and the chart repaints itself again.
bool addLoggerFile(Workspace &workspace, AddEntry entry);

// The same from the point where the user has chosen `path`.
bool addChosenLoggerFile(Workspace &workspace, const QString &path, AddEntry entry);

}  // namespace dravik
