#pragma once

// "Экспорт" > "Всех знач. в Excel": every point of every graph into an .xlsx workbook.
// The data is collected and the workbook built first, in a temporary file, under the
// progress window; then the user chooses where to save it, and the workbook appears
// under that name only once it is there whole.

#include <QString>
#include <optional>

#include "app/Workspace.h"
#include "common/FileAccess.h"

namespace dravik {

inline const QString noExportDataMessage = QStringLiteral("Нет данных для экспорта!");
inline const QString workbookNotCreatedMessage =
    QStringLiteral("Ошибка при создании xls. Возможно, Excel не установлен.");
inline const QString workbookNotSavedMessage = QStringLiteral("Не удалось сохранить файл");
inline const QString exportCaption = QStringLiteral("Экспорт данных...");
inline const QString workbookFileFilter = QStringLiteral("xlsx|*.xlsx");

// Builds the workbook of every graph's full data, with the names, parameters and units
// of the chart window's current-value table, asks for the file name and saves it there.
// Returns the saved file's path, for the window to open it in the desktop's spreadsheet
// program; nothing when nothing was saved: no graphs or a failure (its message was
// shown), or the dialog was cancelled (nothing shown).
std::optional<QString> exportAllValues(Workspace &workspace);

inline const QString csvFileFilter = QStringLiteral("CSV|*.csv");

// "Экспорт" > "В CSV...": the same table as CSV text, written straight to the chosen
// file (safely: a failed write leaves no half file). Returns the saved file's path, or
// nothing as exportAllValues does.
std::optional<QString> exportCsv(Workspace &workspace);

// The name a workbook is saved under: `chosen`, with ".xlsx" added unless it ends so
// (in any letter case).
QString workbookPath(const QString &chosen);

}  // namespace dravik
