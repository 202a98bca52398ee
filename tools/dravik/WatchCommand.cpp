/*
 * Runs `watch`. A RadioFollower reads the growing radio archive into the workspace's graphs and
 * clears them through DeleteAllGraphs when it calls for that; each update is reported as one line
 * on standard error. The event loop polls the file every 100 ms until --seconds elapse, a stop
 * signal arrives, or the follower stops. A final check and finish then take what the file holds.
 * The workspace is refreshed as after a radio import and described by makeInfoOutput, with the
 * stop messages added after the dialogs' messages.
 */
#include "WatchCommand.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "ReceiverCommand.h"
#include "TableCommand.h"
#include "TextOutput.h"
#include "app/DeleteGraphs.h"
#include "app/FollowRadioArchive.h"
#include "app/RefreshChain.h"
#include "app/Workspace.h"
#include "common/RuFormat.h"
#include "common/ScriptedDialogs.h"
#include "radio/RadioFollower.h"

namespace dravik::cli {

namespace {

// How often the file is looked at: a line written reaches the output within this.
constexpr int checkMilliseconds = 100;

// The text is escaped so that control characters in a message cannot reach the terminal, and
// flushed so each update shows while watching runs.
void note(const QString &text) {
    const QByteArray line = "dravik: watch: " + escapedText(text).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

// The line of an update: the time of the newest reading and the lines that came.
void describeUpdate(const RadioFollower::Update &update, const RadioFollower &follower) {
    using Kind = RadioFollower::Update::Kind;
    if (update.kind == Kind::Stopped) {
        note(update.message);
        return;
    }
    if (update.kind == Kind::Restarted)
        note(QStringLiteral("файл заменён или укорочен: чтение с начала"));
    // A Restarted update falls through to here, so the lines it read again are reported as well.
    if (update.kind == Kind::Nothing || update.lines == 0)
        return;
    const std::optional<double> newest = follower.reader().newestTime();
    const QString time = newest ? formatDateTimePattern(*newest, u"dd.MM.yyyy hh:mm:ss")
                                : QStringLiteral("нет измерений");
    note(QStringLiteral("%1, %2").arg(time, newLinesText(update.lines)));
}

}  // namespace

InfoResult runWatch(const CommandLine &line) {
    ScriptedDialogs dialogs;
    Workspace workspace(dialogs);
    RadioFollower follower(line.sources.first().path, workspace.graphs, workspace.segments,
                           [&workspace] { DeleteAllGraphs(workspace); });
    QStringList stopMessages;
    const auto check = [&] {
        const RadioFollower::Update update = follower.check();
        describeUpdate(update, follower);
        if (update.kind == RadioFollower::Update::Kind::Stopped) {
            stopMessages.append(update.message);
            QCoreApplication::quit();
        }
    };

    // The first check runs before any loop exists; if the follower is no longer following
    // afterwards, the loop is skipped entirely.
    check();
    if (follower.following()) {
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, check);
        timer.start(checkMilliseconds);
        if (line.seconds)
            QTimer::singleShot(static_cast<int>(*line.seconds * 1000),
                               [] { QCoreApplication::quit(); });
        std::unique_ptr<QSocketNotifier> stopNotifier;
        // If the signals cannot be caught, no notifier is made, and only --seconds or a stop ends
        // the loop.
        const int signalFd = catchStopSignals();
        if (signalFd >= 0) {
            stopNotifier = std::make_unique<QSocketNotifier>(signalFd, QSocketNotifier::Read);
            QObject::connect(stopNotifier.get(), &QSocketNotifier::activated, [signalFd] {
                char byte = 0;
                [[maybe_unused]] const ssize_t read = ::read(signalFd, &byte, 1);
                QCoreApplication::quit();
            });
        }
        QCoreApplication::exec();
    }
    // What the file holds now, its last line taken as a one-shot import takes it.
    if (follower.following()) {
        check();
        // finish takes the last line that check leaves alone. Its update is reported and counted
        // like any other stop.
        const RadioFollower::Update last = follower.finish();
        describeUpdate(last, follower);
        if (last.kind == RadioFollower::Update::Kind::Stopped)
            stopMessages.append(last.message);
    }

    InfoResult result;
    // This is false only when the follower stopped; graphs read before the stop are still
    // described.
    result.allAdded = stopMessages.isEmpty();
    if (!workspace.graphs.isEmpty())
        refreshAfterRadioImport(workspace);
    // Stop messages come after the dialogs' own messages, so they are printed last.
    result.messages = dialogs.messages() + stopMessages;
    makeInfoOutput(result, workspace, line);
    return result;
}

}  // namespace dravik::cli
