/*
 * Adds logger data files to the workspace's graph registry. addLoggerFile checks the graph limit,
 * then asks for a file; the command-line loop checks the limit itself. Both then go through
 * addChosenLoggerFile, which refuses a name already loaded, then reads the file and appends its
 * graphs while a progress window shows and chart repainting is off. The view refresh is left to
 * addLoggerFileAndRefresh and addLoggerFiles.
 */
#include "app/AddLoggerFile.h"

#include <new>

#include "common/FileAccess.h"
#include "data/LoggerFile.h"

namespace dravik {

bool addLoggerFile(Workspace &workspace, AddEntry entry) {
    if (workspace.graphs.isFull()) {
        workspace.dialogs.message(graphLimitMessage);
        return false;
    }
    const auto path = workspace.dialogs.openFile(loggerFileFilter);
    if (!path)
        return false;
    return addChosenLoggerFile(workspace, *path, entry);
}

bool addChosenLoggerFile(Workspace &workspace, const QString &path, AddEntry entry) {
    const QString name = fileNameOf(path);
    for (const auto &graph : workspace.graphs) {
        // The match is on the name from fileNameOf, not the full path.
        if (sameFileName(graph->fileName, name)) {
            workspace.dialogs.message(duplicateFileMessage);
            return false;
        }
    }

    // Repainting stays off while graphs are appended; refuse and the rethrow path below switch it
    // back on.
    workspace.chart.setAutoRepaint(false);
    workspace.progress.setCaption(entry == AddEntry::ChartWindow
                                      ? QStringLiteral("Добавление данных")
                                      : QStringLiteral("Загрузка Данных..."));
    workspace.progress.show();
    const auto refuse = [&workspace](const QString &message) {
        workspace.progress.close();
        workspace.chart.setAutoRepaint(true);
        workspace.dialogs.error(message);
        return false;
    };
    try {
        for (auto &graph : readLoggerFile(path).makeGraphs(name))
            workspace.graphs.append(std::move(graph));
    } catch (const FileError &error) {
        return refuse(error.text());
    } catch (const std::bad_alloc &) {
        // Memory ran out for this file only: it is refused, the graphs and files
        // before and after it are not.
        return refuse(outOfMemoryMessage(path));
    } catch (...) {
        // Anything else is reported where the event started; the windows must not be
        // left frozen behind it.
        workspace.progress.close();
        workspace.chart.setAutoRepaint(true);
        throw;
    }
    // A path enters the recent list only once every graph from its file was appended.
    workspace.recentFiles.add(path);
    return true;
}

bool addLoggerFileAndRefresh(Workspace &workspace, AddEntry entry) {
    if (!addLoggerFile(workspace, entry))
        return false;
    refreshAfterAdd(workspace, entry);
    return true;
}

bool addLoggerFiles(Workspace &workspace, const QStringList &paths) {
    bool allAdded = true;
    for (const QString &path : paths) {
        // The limit is tested before each path, so once it is reached every remaining path gets
        // the message and counts as not added.
        if (workspace.graphs.isFull()) {
            workspace.dialogs.message(graphLimitMessage);
            allAdded = false;
            continue;
        }
        // A refused file does not stop the loop; the later paths are still tried.
        if (addChosenLoggerFile(workspace, path, AddEntry::MainWindow))
            refreshAfterAdd(workspace, AddEntry::MainWindow);
        else
            allAdded = false;
    }
    return allAdded;
}

}  // namespace dravik
