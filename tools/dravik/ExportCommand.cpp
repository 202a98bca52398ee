#include "ExportCommand.h"

#include "Sources.h"
#include "app/ExportSpreadsheet.h"
#include "app/Workspace.h"
#include "common/ScriptedDialogs.h"

namespace dravik::cli {

ExportResult runExport(const CommandLine &line) {
    ScriptedDialogs dialogs;
    Workspace workspace(dialogs);
    ExportResult result;
    result.allAdded = readSources(workspace, dialogs, line.sources);
    result.usageError = chooseSegments(workspace, line.segmentChoices);
    if (result.usageError)
        return result;
    // The save dialog is answered with the name from the command line; the window's
    // opening of the workbook in a spreadsheet program has no place here.
    dialogs.fileAnswers.push_back(line.output);
    result.saved = exportAllValues(workspace);
    dialogs.fileAnswers.clear();
    result.messages = dialogs.messages();
    return result;
}

}  // namespace dravik::cli
