#include "app/GraphArchive.h"

#include <QFileInfo>
#include <new>

#include "app/DeleteGraphs.h"
#include "app/RefreshChain.h"
#include "archive/GraphArchive.h"
#include "chart/AxisRanges.h"
#include "common/FileAccess.h"
#include "common/SafeWrite.h"

namespace dravik {

bool SaveGraphArchive(Workspace &workspace) {
    if (workspace.graphs.isEmpty()) {
        workspace.dialogs.message(noDataToSaveMessage);
        return false;
    }
    const std::optional<QString> path = workspace.dialogs.saveFile(saveArchiveFilter);
    if (!path)
        return false;
    return saveGraphArchiveAs(workspace, *path);
}

bool saveGraphArchiveAs(Workspace &workspace, QString path) {
    for (const auto &graph : workspace.graphs) {
        if (graph->isRadio()) {
            workspace.dialogs.error(radioGraphsInArchiveMessage);
            return false;
        }
    }
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".dvk");
    ProgressState &progress = workspace.progress;
    progress.setCaption(QStringLiteral("Сохранение графиков..."));
    progress.show();
    // Written whole or not at all: a failed save leaves the old file as it was.
    const std::optional<QString> failure =
        writeFileSafely(path, graphArchiveBytes(workspace.graphs));
    progress.close();
    if (failure) {
        workspace.dialogs.error(QStringLiteral("Cannot save file \"%1\". %2").arg(path, *failure));
        return false;
    }
    return true;
}

bool LoadGraphArchive(Workspace &workspace) {
    const std::optional<QString> path = workspace.dialogs.openFile(openArchiveFilter);
    if (!path)
        return false;
    return loadGraphArchiveFrom(workspace, *path);
}

bool loadGraphArchiveFrom(Workspace &workspace, const QString &path) {
    ArchiveLoad load;
    {
        RepaintPause pause(workspace.chart);
        // Only a name ending exactly in ".dvk" is read; any other goes straight on to
        // the refresh, with no message.
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0 && path.mid(dot) == QLatin1String(".dvk")) {
            QByteArray bytes;
            try {
                const std::unique_ptr<QFile> file = openRegularFile(path);
                if (!fitsInMemory(2 * file->size()))
                    throw FileError(QStringLiteral("Файл \"%1\" слишком велик (%2).")
                                        .arg(path, byteCountText(file->size())));
                bytes = file->readAll();
            } catch (const FileError &error) {
                workspace.dialogs.error(error.text());
                return false;
            } catch (const std::bad_alloc &) {
                workspace.dialogs.error(
                    QStringLiteral("Недостаточно памяти, чтобы прочитать файл \"%1\".").arg(path));
                return false;
            }
            if (!isGraphArchive(bytes)) {
                workspace.dialogs.message(wrongArchiveMessage);
                return false;
            }
            workspace.progress.setCaption(QStringLiteral("Загрузка данных..."));
            workspace.progress.show();
            load = readGraphArchive(bytes, workspace.graphs);
            workspace.progress.close();
            if (load.outcome == ArchiveLoad::Outcome::Damaged) {
                workspace.dialogs.message(damagedArchiveMessage);
                DeleteAllGraphs(workspace);
                return false;
            }
            if (load.outcome == ArchiveLoad::Outcome::LimitReached)
                workspace.dialogs.message(archiveLimitMessage);
        }
        refreshAfterArchiveLoad(workspace);
        workspace.recentFiles.add(path);
        if (load.duplicatesFound)
            workspace.dialogs.message(duplicateGraphsMessage);
        setFilterPickersToTimeAxis(workspace);
    }
    ChooseTimeLabels(workspace.chart);
    return true;
}

}  // namespace dravik
