#pragma once

// The main window's two tables as text: the summary table that `dravik info` prints
// and the measurement table that `dravik table` prints, each cell exactly as the
// viewer writes it.

#include <QByteArray>
#include <QStringList>
#include <optional>

#include "CommandLine.h"

namespace dravik {
struct Workspace;
}

namespace dravik::cli {

// The summary table's header row, then one row per graph; cells separated by a tab,
// each row ending with a newline.
QByteArray summaryText(const Workspace &workspace);
// The same rows as a JSON array of arrays of texts.
QByteArray summaryJson(const Workspace &workspace);

// Every row of the measurement table, row 0 to the last, each with every column (empty
// cells included), separated by tabs.
QByteArray measurementText(const Workspace &workspace);

struct TableResult {
    QByteArray text;        // the measurement table
    QStringList messages;   // the texts of the message boxes shown while adding
    bool allAdded = false;  // every file was read and its graphs added
    // A --segment choice that could not be made; nothing else is to be printed then.
    std::optional<QString> usageError;
};

// Reads the sources and makes the segment choices as `info` does, then returns the
// measurement table as the viewer shows it once the chart window's table timer has
// fired (after a radio import the viewer fills the table only then).
TableResult runTable(const CommandLine &line);

}  // namespace dravik::cli
