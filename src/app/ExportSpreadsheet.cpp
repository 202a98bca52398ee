#include "app/ExportSpreadsheet.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <new>

#include "export/SpreadsheetModel.h"
#include "export/XlsxWriter.h"

namespace dravik {

namespace {

constexpr int barSteps = 1000;

// Copies the file at `source` to `target` the way writeFileSafely writes: through a
// temporary file beside the target that replaces it only once every byte is there, so
// a failure leaves no half-written file and any old file whole. The copy goes in pieces,
// a workbook of a few hundred megabytes costs no memory.
std::optional<QString> copyFileSafely(const QString &source, const QString &target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(piece.data(), piece.size());
        if (read < 0) {
            out.cancelWriting();
            return in.errorString();
        }
        if (read == 0)
            break;
        if (out.write(piece.constData(), read) != read) {
            const QString reason = out.errorString();
            out.cancelWriting();
            return reason;
        }
    }
    if (!out.commit())
        return out.errorString();
    return std::nullopt;
}

// Writes the workbook of the graphs into `built` under the progress window. Returns the
// reason of a failure.
std::optional<QString> buildWorkbook(const GraphRegistry &graphs, const TextGrid &currentTable,
                                     ProgressState &progress, QTemporaryFile &built) {
    progress.setCaption(exportCaption);
    progress.setBarRange(0, barSteps);
    progress.setBarPosition(0);
    progress.setBarVisible(true);
    progress.show();
    std::optional<QString> failure;
    try {
        if (!built.open()) {
            failure = built.errorString();
        } else {
            built.close();  // the library opens the file by its name
            const SpreadsheetModel model(graphs, currentTable);
            failure = writeXlsx(model, built.fileName(), [&progress](double done) {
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
    QTemporaryFile built(QDir::tempPath() + QStringLiteral("/dravik-export-XXXXXX.xlsx"));
    if (buildWorkbook(workspace.graphs, workspace.ttemp, workspace.progress, built)) {
        dialogs.message(workbookNotCreatedMessage);
        return std::nullopt;
    }
    const std::optional<QString> chosen = dialogs.saveFile(workbookFileFilter);
    if (!chosen)
        return std::nullopt;
    const QString path = workbookPath(*chosen);
    if (copyFileSafely(built.fileName(), path)) {
        dialogs.message(workbookNotSavedMessage);
        return std::nullopt;
    }
    return path;
}

QString workbookPath(const QString &chosen) {
    static const QString extension = QStringLiteral(".xlsx");
    if (chosen.endsWith(extension, Qt::CaseInsensitive))
        return chosen;
    return chosen + extension;
}

}  // namespace dravik
