/*
 * Replaces the loaded graphs by a radio archive's channels and lets a radio graph switch between
 * its segments. replacingAgreed empties the registry once the user agrees, and openRadioArchive
 * opens a regular file under the progress window after a memory check. importRadioArchiveFile then
 * reads all its lines and imports them into the registry and segment map with the chart's
 * automatic repaint off. Running out of memory or a failed result deletes every graph.
 * segmentChoices and chooseRadioSegment serve the current-value table, where row r shows graph r -
 * 1 and list position p is segment p + 1.
 */
#include "app/RadioArchive.h"

#include <QFile>
#include <new>

#include "common/FileAccess.h"

#include "app/DeleteGraphs.h"
#include "app/RefreshChain.h"
#include "data/RadioLines.h"
#include "radio/RadioImport.h"

namespace dravik {

// The loaded graphs go only when the user agrees.
bool replacingAgreed(Workspace &workspace) {
    // With no graphs loaded there is nothing to lose, so no question is asked.
    if (workspace.graphs.isEmpty())
        return true;
    if (!workspace.dialogs.question(replaceDataQuestion))
        return false;
    // The graphs go before the file dialog opens, so cancelling that dialog in ImportRadioArchive
    // still leaves the registry empty.
    DeleteAllGraphs(workspace);
    return true;
}

std::unique_ptr<QFile> openRadioArchive(Workspace &workspace, const QString &path) {
    ProgressState &progress = workspace.progress;
    progress.setCaption(radioCopyingCaption);
    progress.show();
    // A pipe or a device cannot be read; a file larger than memory is refused by name.
    QString refusal;
    try {
        std::unique_ptr<QFile> file = openRegularFile(path);
        // The lines and every reading as points take about twice the file.
        if (fitsInMemory(2 * file->size()))
            return file;
        refusal = tooLargeForMemoryMessage(path, file->size());
    } catch (const FileError &) {
        refusal = unreadableArchiveMessage;
    }
    // The progress window stays on top, so it is closed before the error box appears.
    progress.close();
    workspace.dialogs.error(refusal);
    return nullptr;
}

bool ImportRadioArchive(Workspace &workspace) {
    if (!replacingAgreed(workspace))
        return false;
    const std::optional<QString> path = workspace.dialogs.openFile(QString());
    if (!path)
        return false;
    return importRadioArchiveFile(workspace, *path);
}

bool replaceGraphsByRadioArchive(Workspace &workspace, const QString &path) {
    return replacingAgreed(workspace) && importRadioArchiveFile(workspace, path);
}

bool importRadioArchiveFile(Workspace &workspace, const QString &path) {
    ProgressState &progress = workspace.progress;
    const std::unique_ptr<QFile> file = openRadioArchive(workspace, path);
    if (!file)
        return false;
    // The size is taken here, while the file is open, for the out-of-memory message.
    const qint64 size = file->size();
    RadioLines lines;
    try {
        // A bad_alloc from reading or splitting becomes a message naming the file, instead of
        // reaching the generic error box in Application::notify.
        lines = RadioLines(file->readAll());
    } catch (const std::bad_alloc &) {
        progress.close();
        workspace.dialogs.error(outOfMemoryMessage(path, size));
        return false;
    }
    progress.close();

    // Off for the import so that each added graph does not repaint the chart; it is turned on
    // again before either outcome is handled.
    workspace.chart.setAutoRepaint(false);
    RadioImportResult result;
    bool memoryRanOut = false;
    try {
        result = importRadioLines(lines, workspace.graphs, workspace.segments, progress);
    } catch (const std::bad_alloc &) {
        progress.setBarVisible(false);
        progress.close();
        memoryRanOut = true;
    }
    // The raw lines are released before the graphs are deleted or the views are rebuilt.
    lines = RadioLines();
    workspace.chart.setAutoRepaint(true);
    if (memoryRanOut) {
        // Graphs added before memory ran out are dropped, so a partial import never stays.
        DeleteAllGraphs(workspace);
        workspace.dialogs.error(outOfMemoryMessage(path, size));
        return false;
    }
    // The importer's message is shown before its partial graphs are deleted.
    if (!result.ok) {
        workspace.dialogs.message(result.message);
        DeleteAllGraphs(workspace);
        return false;
    }
    refreshAfterRadioImport(workspace);
    // Only a successful import enters the recent list.
    workspace.recentFiles.add(path);
    return true;
}

std::optional<QStringList> segmentChoices(const Workspace &workspace, int row, int column) {
    // Only column 2 carries the segment list; row r belongs to graph r - 1, so row 0 never has
    // one.
    if (column != 2 || !workspace.graphs.contains(row - 1))
        return std::nullopt;
    const Graph &graph = workspace.graphs.at(row - 1);
    // Logger graphs and radio graphs without segments keep the ordinary editor.
    if (!graph.isRadio() || graph.segmentCount <= 0)
        return std::nullopt;
    QStringList texts;
    for (int k = 1; k <= graph.segmentCount; ++k) {
        const Segment *segment = workspace.segments.find(graph.radioIndex, k);
        // A segment missing from the map still takes its place with an empty text, so list
        // position k - 1 stays segment k, as chooseRadioSegment expects.
        texts.append(segment ? segment->paramName : QString());
    }
    return texts;
}

bool chooseRadioSegment(Workspace &workspace, int row, int position) {
    if (!workspace.graphs.contains(row - 1))
        return false;
    Graph &graph = workspace.graphs.at(row - 1);
    // Position 0 is segment 1.
    const Segment *segment = workspace.segments.find(graph.radioIndex, position + 1);
    if (!segment)
        return false;
    // Only the full series takes the segment here; refreshAfterSegmentChoice copies it on to the
    // displayed series.
    graph.fullSeries->copyFrom(*segment->series);
    graph.paramName = segment->paramName;
    graph.unit = segment->unit;
    refreshAfterSegmentChoice(workspace, graph);
    return true;
}

}  // namespace dravik
