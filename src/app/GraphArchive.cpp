/*
 * Saves the graphs to a graph archive and loads archives into the registry. Saving refuses radio
 * graphs, adds ".dvk" to a name with no suffix, and writes the whole byte image through
 * writeFileSafely. Loading reads the file, checks that it is an archive and appends its graphs
 * after those already present. It then runs the archive-load refresh, records the file as recent
 * and sets the filter pickers to the time axis.
 */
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
    // Only a name with no suffix gains one: "sklad" becomes "sklad.dvk", while "sklad.old" is
    // written as given.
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
        // Repainting is held for the whole read and refresh; the early returns end the pause as
        // they leave this block.
        RepaintPause pause(workspace.chart);
        // Only a name ending exactly in ".dvk" is read; any other goes straight on to
        // the refresh, with no message.
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        // The comparison is case-sensitive, so "old.DVK" is not read, yet it still gets the
        // refresh and a recent-files entry.
        if (dot >= 0 && path.mid(dot) == QLatin1String(".dvk")) {
            QByteArray bytes;
            qint64 size = 0;
            try {
                const std::unique_ptr<QFile> file = openRegularFile(path);
                // The size also feeds the memory check: a 300 MB file asks fitsInMemory about 600
                // MB before anything is read.
                size = file->size();
                // The bytes and the points made of them take about twice the file.
                if (!fitsInMemory(2 * size))
                    throw FileError(tooLargeForMemoryMessage(path, size));
                bytes = file->readAll();
            } catch (const FileError &error) {
                workspace.dialogs.error(error.text());
                return false;
            } catch (const std::bad_alloc &) {
                workspace.dialogs.error(outOfMemoryMessage(path, size));
                return false;
            }
            if (!isGraphArchive(bytes)) {
                workspace.dialogs.message(wrongArchiveMessage);
                return false;
            }
            workspace.progress.setCaption(QStringLiteral("Загрузка данных..."));
            workspace.progress.show();
            // readGraphArchive appends, so the count before it marks where this archive's graphs
            // start.
            const int before = workspace.graphs.count();
            try {
                load = readGraphArchive(bytes, workspace.graphs);
            } catch (const std::bad_alloc &) {
                // Memory ran out for this archive: it is refused whole, the graphs loaded
                // before it stay.
                bytes.clear();
                while (workspace.graphs.count() > before)
                    workspace.graphs.erase(workspace.graphs.count() - 1);
                workspace.progress.close();
                workspace.dialogs.error(outOfMemoryMessage(path, size));
                return false;
            }
            workspace.progress.close();
            if (load.outcome == ArchiveLoad::Outcome::Damaged) {
                workspace.dialogs.message(damagedArchiveMessage);
                // A damaged archive deletes every graph, including those loaded before it, unlike
                // the out-of-memory case above.
                DeleteAllGraphs(workspace);
                return false;
            }
            // At the limit, the graphs read so far are kept and loading goes on to the refresh
            // after the message.
            if (load.outcome == ArchiveLoad::Outcome::LimitReached)
                workspace.dialogs.message(archiveLimitMessage);
        }
        refreshAfterArchiveLoad(workspace);
        workspace.recentFiles.add(path);
        if (load.duplicatesFound)
            workspace.dialogs.message(duplicateGraphsMessage);
        setFilterPickersToTimeAxis(workspace);
    }
    // Time labels are chosen only after the RepaintPause has ended with its block.
    ChooseTimeLabels(workspace.chart);
    return true;
}

}  // namespace dravik
