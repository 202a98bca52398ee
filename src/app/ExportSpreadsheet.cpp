/*
 * Exports every graph's data to a spreadsheet. For .xlsx, the workbook is built into an unnamed
 * scratch file under the progress window before the save dialog opens, then copied to the chosen
 * name. For CSV, the name is asked first and the text is written through writeFileSafely. Both
 * return the saved path, or nothing after an empty registry, a cancelled dialog or a failure that
 * was shown.
 */
#include "app/ExportSpreadsheet.h"

#include <QDir>
#include <new>

#include "common/SafeWrite.h"
#include "export/CsvWriter.h"
#include "export/SpreadsheetModel.h"
#include "export/XlsxWriter.h"

namespace dravik {

namespace {

// Resolution of the progress bar: the writer reports a fraction done, so 0.25 puts the bar at 250
// of 1000.
constexpr int barSteps = 1000;

// Writes the workbook of the graphs into `built` under the progress window. Returns the
// reason of a failure.
std::optional<QString> buildWorkbook(const GraphRegistry &graphs, const TextGrid &currentTable,
                                     ProgressState &progress, const ScratchFile &built) {
    progress.setCaption(exportCaption);
    progress.setBarRange(0, barSteps);
    progress.setBarPosition(0);
    progress.setBarVisible(true);
    progress.show();
    std::optional<QString> failure;
    // Running out of memory while modelling or writing becomes a failure text. Either way, the bar
    // is hidden and the window closed below before returning.
    try {
        if (!built.isOpen()) {
            failure = built.error();
        } else {
            const SpreadsheetModel model(graphs, currentTable);
            failure = writeXlsx(model, built.name(), [&progress](double done) {
                progress.setBarPosition(int(done * barSteps));
            });
        }
    } catch (const std::bad_alloc &) {
        failure = QStringLiteral("out of memory");
    }
    progress.setBarVisible(false);
    progress.close();
    return failure;
}

}  // namespace

std::optional<QString> exportAllValues(Workspace &workspace) {
    Dialogs &dialogs = workspace.dialogs;
    if (workspace.graphs.isEmpty()) {
        dialogs.message(noExportDataMessage);
        return std::nullopt;
    }
    // The workbook is built in an unnamed scratch file: nothing is left in the temporary
    // folder, whatever happens to the program.
    const ScratchFile built(QDir::tempPath());
    if (const auto failure =
            buildWorkbook(workspace.graphs, workspace.ttemp, workspace.progress, built)) {
        dialogs.message(QStringLiteral("%1 %2: %3")
                            .arg(workbookNotCreatedMessage,
                                 QDir::toNativeSeparators(QDir::tempPath()), *failure));
        return std::nullopt;
    }
    // The name is asked only after a successful build, so cancelling here throws the finished
    // workbook away with the scratch file.
    const std::optional<QString> chosen = dialogs.saveFile(workbookFileFilter);
    if (!chosen)
        return std::nullopt;
    const QString path = workbookPath(*chosen);
    if (const auto failure = built.copyTo(path)) {
        dialogs.message(QStringLiteral("%1 %2: %3").arg(workbookNotSavedMessage, path, *failure));
        return std::nullopt;
    }
    return path;
}

QString workbookPath(const QString &chosen) {
    return pathWithExtension(chosen, QStringLiteral(".xlsx"));
}

std::optional<QString> exportCsv(Workspace &workspace) {
    Dialogs &dialogs = workspace.dialogs;
    if (workspace.graphs.isEmpty()) {
        dialogs.message(noExportDataMessage);
        return std::nullopt;
    }
    const std::optional<QString> chosen = dialogs.saveFile(csvFileFilter);
    if (!chosen)
        return std::nullopt;
    const QString path = pathWithExtension(*chosen, QStringLiteral(".csv"));
    workspace.progress.setCaption(exportCaption);
    workspace.progress.show();
    // Unlike the workbook, CSV is written straight to the chosen path, and its failure is shown
    // with dialogs.error rather than message.
    const auto failure = writeFileSafely(path, [&workspace](QIODevice &out) {
        return writeCsv(workspace.graphs, workspace.ttemp, out);
    });
    workspace.progress.close();
    if (failure) {
        dialogs.error(QStringLiteral("%1 %2: %3").arg(workbookNotSavedMessage, path, *failure));
        return std::nullopt;
    }
    return path;
}

}  // namespace dravik
