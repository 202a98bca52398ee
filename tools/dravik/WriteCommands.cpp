/*
 * Runs export, archive and print on one shared pattern. readThenWrite builds a workspace over
 * scripted dialogs, reads the sources, applies the segment choices, and calls the writer only when
 * every choice succeeds. Each writer returns the written path, or nullopt after reporting its
 * failure through the workspace's dialogs.
 */
#include "WriteCommands.h"

#include "Sources.h"
#include "app/ExportSpreadsheet.h"
#include "app/GraphArchive.h"
#include "app/Workspace.h"
#include "app/ui/Printing.h"
#include "chart/ui/GraphicForm.h"
#include "common/FileAccess.h"
#include "common/ScriptedDialogs.h"

namespace dravik::cli {

namespace {

// Reads the sources and makes the choices; nothing more when a choice fails.
template <typename Write>
WriteResult readThenWrite(const CommandLine &line, Write write) {
    ScriptedDialogs dialogs;
    Workspace workspace(dialogs);
    WriteResult result;
    result.allAdded = readSources(workspace, dialogs, line.sources);
    result.usageError = chooseSegments(workspace, line.segmentChoices);
    if (!result.usageError)
        result.saved = write(workspace);
    result.messages = dialogs.messages();
    return result;
}

}  // namespace

WriteResult runExport(const CommandLine &line) {
    return readThenWrite(line, [&line](Workspace &workspace) {
        // The cast holds because readThenWrite built the workspace over a ScriptedDialogs. The
        // queued file answer replies to the save dialog and is cleared afterwards, so it cannot
        // answer a later question.
        auto &dialogs = static_cast<ScriptedDialogs &>(workspace.dialogs);
        dialogs.fileAnswers.push_back(line.output);
        const std::optional<QString> saved =
            line.csv ? exportCsv(workspace) : exportAllValues(workspace);
        dialogs.fileAnswers.clear();
        return saved;
    });
}

WriteResult runArchive(const CommandLine &line) {
    return readThenWrite(line, [&line](Workspace &workspace) -> std::optional<QString> {
        // With no graphs nothing is written and the viewer's no-data message is shown, so saved
        // stays empty and main exits with 1.
        if (workspace.graphs.isEmpty()) {
            workspace.dialogs.message(noDataToSaveMessage);
            return std::nullopt;
        }
        // The output never takes the place of a source or any other file of another kind.
        const QString path = pathWithExtension(line.output, QStringLiteral(".dvk"));
        if (!saveGraphArchiveAs(workspace, path))
            return std::nullopt;
        return path;
    });
}

WriteResult runPrint(const CommandLine &line) {
    return readThenWrite(line, [&line](Workspace &workspace) -> std::optional<QString> {
        TGForm chartWindow(workspace);
        const QImage chart = chartPictureForPrint(chartWindow);
        const QString path = pathWithExtension(line.output, QStringLiteral(".pdf"));
        // A failure text from the PDF writer becomes an error box naming the path, which main
        // prints among the messages.
        if (const auto failure = writeReportPdf(path, chart, workspace)) {
            workspace.dialogs.error(
                QStringLiteral("Cannot save file \"%1\". %2").arg(path, *failure));
            return std::nullopt;
        }
        return path;
    });
}

}  // namespace dravik::cli
