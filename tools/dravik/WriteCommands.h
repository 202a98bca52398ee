#pragma once

// `dravik export`, `dravik archive` and `dravik print`: read the sources as `info` does,
// then write the workbook of "Экспорт" > "Всех знач. в Excel", the graph archive of
// "Сохр. граф. в архив" or the page of "Печать" as PDF.

#include <QStringList>
#include <optional>

#include "CommandLine.h"

namespace dravik::cli {

struct WriteResult {
    std::optional<QString> saved;  // the file's path when it was written
    QStringList messages;          // the texts of the message boxes shown
    bool allAdded = false;         // every source was read
    // A --segment choice that could not be made; nothing was written then.
    std::optional<QString> usageError;
};

// The save dialog is answered with the name given; the window's opening of the workbook
// in a spreadsheet program has no place here.
WriteResult runExport(const CommandLine &line);
WriteResult runArchive(const CommandLine &line);
// Needs a QApplication (offscreen is enough): the chart is drawn by the chart window.
WriteResult runPrint(const CommandLine &line);

}  // namespace dravik::cli
