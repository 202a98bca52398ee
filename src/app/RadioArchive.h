#pragma once

// "Добавить" > "Архив RF": replacing the loaded graphs by the channels of a radio
// archive, and choosing which segment of a channel the graph shows.

#include <QFile>
#include <QString>
#include <memory>

#include "app/Workspace.h"

namespace dravik {

inline const QString replaceDataQuestion =
    QStringLiteral("Внимание! Текущие данные будут удалены. Хотите продолжить?");
inline const QString radioCopyingCaption = QStringLiteral("Копирование данных с файла");
inline const QString unreadableArchiveMessage = QStringLiteral("Не удалось прочитать файл!");

// Asks before replacing loaded graphs (which are deleted before the file is chosen),
// asks for the file and imports it. Returns whether graphs were imported.
bool ImportRadioArchive(Workspace &workspace);
// The same from the point where the user has chosen `path`; the registry is empty. A
// file that cannot be read is refused with unreadableArchiveMessage, one that memory
// cannot hold with a message naming it (tooLargeForMemoryMessage, outOfMemoryMessage).
bool importRadioArchiveFile(Workspace &workspace, const QString &path);
// A radio archive chosen before the question: asks it when graphs are loaded (and
// deletes them on Yes), then imports `path`.
bool replaceGraphsByRadioArchive(Workspace &workspace, const QString &path);

// The import's first steps, shared with following an archive: asks before loaded graphs
// are replaced (deleting them on Yes); opens the chosen archive under the progress
// window's "Копирование данных с файла", or closes it and says why the file cannot be
// read (a pipe, a device, a file larger than memory) and gives nothing.
bool replacingAgreed(Workspace &workspace);
std::unique_ptr<QFile> openRadioArchive(Workspace &workspace, const QString &path);

// The segments the graph of current-value table row `row` offers in its parameter cell
// (their parameter texts, segment 1 first); nothing when the cell keeps the ordinary
// editor.
std::optional<QStringList> segmentChoices(const Workspace &workspace, int row, int column);
// Loads segment `position` + 1 into the graph of row `row` and refreshes every view.
// Returns false, changing nothing, when the segment is not in the segment map.
bool chooseRadioSegment(Workspace &workspace, int row, int position);

}  // namespace dravik
