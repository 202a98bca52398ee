#pragma once

// `dravik export`: reads the sources as `info` does and writes the workbook of the
// viewer's "Экспорт" > "Всех знач. в Excel", the save dialog answered with the name given.

#include <QStringList>
#include <optional>

#include "CommandLine.h"

namespace dravik::cli {

struct ExportResult {
    std::optional<QString> saved;  // the workbook's path when it was written
    QStringList messages;          // the texts of the message boxes shown
    bool allAdded = false;         // every file was read and its graphs added
    // A --segment choice that could not be made; nothing was written then.
    std::optional<QString> usageError;
};

ExportResult runExport(const CommandLine &line);

}  // namespace dravik::cli
