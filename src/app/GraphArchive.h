#pragma once

// The chart window's "Сохр. граф. в архив" and "Загрузить архив": the graph archive
// (.dvk) with its dialogs, messages and refresh.

#include <QString>

#include "app/Workspace.h"

namespace dravik {

inline const QString saveArchiveFilter = QStringLiteral("dvk|*.dvk");
inline const QString openArchiveFilter = QStringLiteral("dvk-файл|*.dvk");
inline const QString noDataToSaveMessage = QStringLiteral("Нет данных для сохранения");
inline const QString radioGraphsInArchiveMessage = QStringLiteral(
    "Присутсвуют графики радиозмерителя! Возможно сохранение только графиков логгеров.");
inline const QString wrongArchiveMessage =
    QStringLiteral("Несоответствие в структуре архива. Невозможно загрузить файл!");
inline const QString archiveLimitMessage = QStringLiteral("Достигнут лимит графиков!");
inline const QString damagedArchiveMessage = QStringLiteral("Загрузка остановлена. Файл поврежден");
inline const QString duplicateGraphsMessage =
    QStringLiteral("ВНИМАНИЕ! Обнаружены одинаковые графики! Их повторное добавление невозможно.");

// Asks for a name and saves every graph; returns whether the file was written.
bool SaveGraphArchive(Workspace &workspace);
// The same from the point where the user has chosen `path` (".dvk" is added to a name
// without extension).
bool saveGraphArchiveAs(Workspace &workspace, QString path);

// Asks for an archive and adds its graphs; returns whether the refresh ran. An archive
// that memory cannot hold is refused whole with a message naming it; the graphs loaded
// before it stay.
bool LoadGraphArchive(Workspace &workspace);
bool loadGraphArchiveFrom(Workspace &workspace, const QString &path);

}  // namespace dravik
