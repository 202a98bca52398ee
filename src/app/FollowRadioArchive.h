#pragma once

// "Добавить" > "Следить за архивом RF...": importing a radio archive as "Архив RF" does,
// then following it while the receiver writes it. The window only schedules the checks
// (a file-system watcher and a poll) and shows the status line.

#include <QString>

#include "app/Workspace.h"

namespace dravik {

inline const QString stopFollowingCaption = QStringLiteral("Остановить слежение");

// The same question, file dialog, checks, messages and import as "Архив RF"; on success
// the archive is followed. Returns whether it is.
bool FollowRadioArchive(Workspace &workspace);
// The same from the point where the user has chosen `path`; the registry is empty.
bool followRadioArchiveFile(Workspace &workspace, const QString &path);

// Reads what the followed file gained. New lines join the graphs; when the time axis'
// right edge showed the newest reading, the axis moves on with it keeping its span,
// else the view stays; the value axis stays. The tables are filled once per check that
// brought lines, never per line. A file truncated or replaced is read again from its
// start and fitted; a file gone or a line that breaks the format stops the following
// with a message and keeps the graphs. Returns whether anything changed.
bool checkFollowedArchive(Workspace &workspace);

bool isFollowing(const Workspace &workspace);
// Stops following (the graphs stay) and clears the status line.
void stopFollowing(Workspace &workspace);

// "+1 строка", "+3 строки", "+12 строк": the lines that arrived, as the status says it.
QString newLinesText(qint64 lines);

}  // namespace dravik
