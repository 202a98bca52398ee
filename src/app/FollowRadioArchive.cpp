/*
 * Follows a radio archive while it grows. followRadioArchiveFile opens the file, creates the
 * RadioFollower and runs its first check as the import. Later checkFollowedArchive calls,
 * scheduled by the window, turn each check's Update into one of three refreshes and a status line.
 * The follower in the workspace is the only following state: stopFollowing discards it, and
 * isFollowing asks it.
 */
#include "app/FollowRadioArchive.h"

#include <QFile>
#include <new>

#include "app/DeleteGraphs.h"
#include "app/RadioArchive.h"
#include "app/RefreshChain.h"
#include "chart/AxisRanges.h"
#include "chart/CurrentValues.h"
#include "chart/RelativeUnits.h"
#include "common/FileAccess.h"
#include "common/RuFormat.h"
#include "mainwin/SummaryTable.h"
#include "radio/RadioImport.h"

namespace dravik {

namespace {

// Shows the newest reading's time and the lines since the first check, for example "Слежение:
// 12:04:05, +3 строки"; with no reading the time is "—".
void showStatus(Workspace &workspace) {
    const int lines = workspace.follower ? workspace.follower->linesSinceFirst() : 0;
    const std::optional<double> newest =
        workspace.follower ? workspace.follower->reader().newestTime() : std::nullopt;
    const QString time = newest ? formatDateTimePattern(*newest, u"hh:mm:ss") : QStringLiteral("—");
    workspace.chartWindow.followStatus =
        QStringLiteral("Слежение: %1, %2").arg(time, newLinesText(lines));
    workspace.chartWindow.notifyControls();
}

// The axis moves on with the newest reading when its right edge showed it.
void keepNewestInView(Workspace &workspace, std::optional<double> oldNewest) {
    const std::optional<double> newest = workspace.follower->reader().newestTime();
    const AxisRange axis = workspace.chart.timeAxis();
    // Worked case: axis 100..200, old newest 190, new newest 205. The edge showed 190, so step is
    // 15 and the axis becomes 115..215 with the same span. An axis ending before 190, or no newer
    // reading, leaves the view as it is.
    if (!oldNewest || !newest || axis.max < *oldNewest || *newest <= *oldNewest)
        return;
    const double step = *newest - *oldNewest;
    workspace.chart.setTimeRange(axis.min + step, axis.max + step);
    ChartWindowState &window = workspace.chartWindow;
    window.xMaxDate = window.xMaxTime = axis.max + step;
    window.xMinDate = window.xMinTime = axis.min + step;
}

// The fills after new lines: the curves, the tables and the time labels; no fit.
void refreshAfterNewLines(Workspace &workspace) {
    ComputeRadioScales(workspace.graphs);
    RebuildRelativeUnits(workspace.graphs, workspace.chart, workspace.progress);
    FillCurrentTable(workspace.graphs, workspace.ttemp, workspace.chartWindow);
    FillSummaryTable(workspace.graphs, workspace.segments, workspace.comtable);
    refreshForVisibleTimeRange(workspace);
    workspace.chart.repaint();
}

}  // namespace

bool isFollowing(const Workspace &workspace) {
    return workspace.follower && workspace.follower->following();
}

void stopFollowing(Workspace &workspace) {
    // Returns early only when there is no follower and the status is already empty; otherwise the
    // controls are told, even if only the status was cleared.
    if (!workspace.follower && workspace.chartWindow.followStatus.isEmpty())
        return;
    workspace.follower.reset();
    workspace.chartWindow.followStatus.clear();
    workspace.chartWindow.notifyControls();
}

bool FollowRadioArchive(Workspace &workspace) {
    stopFollowing(workspace);
    if (!replacingAgreed(workspace))
        return false;
    const std::optional<QString> path = workspace.dialogs.openFile(QString());
    if (!path)
        return false;
    return followRadioArchiveFile(workspace, *path);
}

bool followRadioArchiveFile(Workspace &workspace, const QString &path) {
    stopFollowing(workspace);
    ProgressState &progress = workspace.progress;
    qint64 size = 0;
    // The file is opened only for its size, which goes into an out-of-memory message; it is closed
    // when this if statement ends.
    if (const std::unique_ptr<QFile> file = openRadioArchive(workspace, path))
        size = file->size();
    else
        return false;
    progress.close();

    workspace.follower =
        std::make_unique<RadioFollower>(path, workspace.graphs, workspace.segments, [&workspace] {
            DeleteAllGraphs(workspace);
            workspace.segments.clear();
        });
    // Automatic repainting is off while the first check adds its points, and back on before any
    // message is shown.
    workspace.chart.setAutoRepaint(false);
    RadioFollower::Update first;
    bool memoryRanOut = false;
    try {
        first = workspace.follower->check(&progress);
    } catch (const std::bad_alloc &) {
        memoryRanOut = true;
    }
    workspace.chart.setAutoRepaint(true);
    // An archive whose first header block is still being written is followed too: its
    // graphs come with the block's last line.
    if (memoryRanOut || first.kind == RadioFollower::Update::Kind::Stopped) {
        progress.setBarVisible(false);
        progress.close();
        workspace.follower.reset();
        if (memoryRanOut)
            workspace.dialogs.error(outOfMemoryMessage(path, size));
        else
            workspace.dialogs.message(first.message);
        // On failure every graph the first check made is deleted, so the registry ends empty as it
        // began.
        DeleteAllGraphs(workspace);
        return false;
    }
    refreshAfterRadioImport(workspace);
    workspace.recentFiles.add(path);
    showStatus(workspace);
    return true;
}

bool checkFollowedArchive(Workspace &workspace) {
    if (!isFollowing(workspace))
        return false;
    // Taken before the check so keepNewestInView can compare the axis edge with the reading that
    // was newest until now.
    const std::optional<double> oldNewest = workspace.follower->reader().newestTime();
    const int graphsBefore = workspace.graphs.count();
    RadioFollower::Update update;
    try {
        update = workspace.follower->check();
    } catch (const std::bad_alloc &) {
        update = {RadioFollower::Update::Kind::Stopped, 0,
                  outOfMemoryMessage(workspace.follower->path(), 0)};
    }
    using Kind = RadioFollower::Update::Kind;
    switch (update.kind) {
        case Kind::Nothing:
            return false;
        case Kind::Stopped:
            // Lines read before the stop are still shown: the refresh comes before stopping, the
            // message after.
            refreshAfterNewLines(workspace);
            stopFollowing(workspace);
            workspace.dialogs.message(update.message);
            return true;
        case Kind::Restarted:
            refreshAfterRadioImport(workspace);
            showStatus(workspace);
            workspace.chartWindow.followStatus +=
                QStringLiteral(" (файл заменён: прочитан заново)");
            workspace.chartWindow.notifyControls();
            return true;
        case Kind::Appended:
            // A changed graph count means the lines brought new channels, which need the full
            // import refresh. Otherwise the view moves only if it showed the newest reading.
            if (workspace.graphs.count() != graphsBefore) {
                refreshAfterRadioImport(workspace);  // new channels: every list anew
            } else {
                keepNewestInView(workspace, oldNewest);
                refreshAfterNewLines(workspace);
            }
            showStatus(workspace);
            return true;
    }
    return false;
}

QString newLinesText(qint64 lines) {
    return QLatin1Char('+') + countText(lines, QStringLiteral("строка"), QStringLiteral("строки"),
                                        QStringLiteral("строк"));
}

}  // namespace dravik
