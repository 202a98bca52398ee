#pragma once

// `dravik info`: reads logger data files and radio archives into one set of graphs,
// exactly as the viewer's main-window "Добавить" menu reads them one after the other,
// and describes the result as JSON or as the summary table.

#include <QByteArray>
#include <QStringList>
#include <optional>

#include "CommandLine.h"

namespace dravik {
struct Workspace;
}  // namespace dravik

namespace dravik::cli {

struct InfoResult {
    QByteArray json;        // with --json: one JSON object, UTF-8, ending with a newline
    QByteArray summary;     // without it: the summary table as text (see summaryText)
    QStringList messages;   // the texts of the message boxes shown
    bool allAdded = false;  // every file was read and its graphs added
    // A --segment choice that could not be made; nothing else is to be printed then.
    std::optional<QString> usageError;
};

// Reads the sources of `line`, makes its segment choices and describes the result.
InfoResult runInfo(const CommandLine &line);
// Puts into `result` the output `line` asks for (the JSON or the summary) of what
// `workspace` holds, with `result.messages`.
void makeInfoOutput(InfoResult &result, const Workspace &workspace, const CommandLine &line);

// {"graphs": [...], "messages": [...], "title": ..., "summary": [...]} for the graphs of
// `workspace`, the texts shown, the chart title and the rows of the summary table. With
// `withPoints` every graph and segment also lists its points.
QByteArray infoJson(const Workspace &workspace, const QStringList &messages, bool withPoints);

}  // namespace dravik::cli
