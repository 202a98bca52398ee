#pragma once

// A stand-in for the 16-channel radio receiver, for trying the configurator without the
// device. It keeps the receiver's side of the files in the device directory:
// - config.log: created when missing; rewritten after every configuration it applies;
// - an immediate request (config.log with "*" on its date line): config.log is removed at
//   once, and after a delay the new one comes back with autoconfig.log's selected lines
//   and config.log's archive times applied;
// - a deferred request (an autoconfig.log newer than config.log): applied at start, and
//   while running when asked to; config.log is rewritten at once;
// - a config.log rewritten by the viewer without "*" (new archive times, or a clock
//   synchronisation): its archive start, stop and period are taken;
// - archive.txt: a header block whenever recording begins or the configuration changes,
//   and one measurement line every archive period between archive start and stop.
// autoconfig.log is only ever read. Everything runs on the caller's clock, one tick at a
// time, so tests can step it.
// Files that are not the receiver's are refused and logged, and the emulator goes on: a
// pipe, a device or a folder in place of a file is never opened to read or append, and
// config.log and autoconfig.log are read only up to smallFileLimit. A write that fails
// (a full disk) is logged with the system's reason and tried again at the next tick;
// archive.txt is left ending at a line end whatever happens.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "data/RadioLines.h"
#include "receiver/ReceiverConfiguration.h"
#include "receiver/SensorReadings.h"

namespace dravik::receiver {

struct ReceiverOptions {
    QString directory;                 // the device directory
    int channels = 4;                  // sensors in a freshly created config.log (0..16)
    double applyAfterSeconds = 20;     // immediate mode: delay before the new config.log
    std::optional<int> refuseChannel;  // from 1: this channel keeps its transmission period
    bool applyDeferred = false;        // apply deferred requests while running, too
    // A line every this many seconds (fractions allowed) instead of config.log's archive
    // period, so a live view can be tried quickly; archive start and stop still apply.
    std::optional<double> periodSeconds;
    std::function<QDateTime()> now;            // the clock
    std::function<void(const QString &)> log;  // one line per event
    quint32 seed = 1;                          // the readings repeat with the seed
};

class ReceiverEmulator final {
public:
    explicit ReceiverEmulator(ReceiverOptions options);

    // Reads config.log or creates it, applies a deferred request waiting in the
    // directory and begins the archive with a header block. Returns why it could not.
    std::optional<QString> start();
    // Does everything due at the clock's time: takes requests and rewritten files,
    // writes the new config.log once its delay has passed, records due archive lines.
    void tick();

    const ReceiverConfiguration &configuration() const { return config_; }
    // While an immediate request waits: when its new config.log will be written.
    std::optional<QDateTime> pendingUntil() const { return pendingUntil_; }

    QString configLogPath() const;
    QString autoconfigPath() const;
    QString archivePath() const;

private:
    // What a file held when last looked at, to notice when someone else rewrites it.
    struct FileState {
        bool exists = false;
        QDateTime modified;
        QByteArray bytes;
        QString unreadable;  // why a file that is there could not be read
        bool operator==(const FileState &) const = default;
    };
    static FileState stateOf(const QString &path);

    void watchConfigLog(const QDateTime &now);
    void takeImmediateRequest(const RadioLines &lines, const QDateTime &now);
    void takeArchiveTimes(const RadioLines &lines, const QDateTime &now);
    void applyImmediateRequest(const QDateTime &now);
    void watchAutoconfig(const QDateTime &now);
    bool applyDeferredRequest(const QDateTime &now);  // true when something changed
    std::optional<QStringList> applyAutoconfig(const QString &request);
    std::optional<QString> writeConfigLog(const QDateTime &now);
    // Writes config.log and logs `done`; when it cannot, logs why and owes the write.
    void saveConfigLog(const QDateTime &now, const QString &done);
    void scheduleRecording(const QDateTime &now);
    QByteArray dueLines(const QDateTime &now);
    void recordArchive(const QDateTime &now);
    std::optional<QString> appendToArchive(const QByteArray &bytes);
    void log(const QString &text) const;

    ReceiverOptions options_;
    ReceiverConfiguration config_;
    SensorReadings sensors_;
    QStringList latestReadings_;
    FileState knownConfig_;      // config.log as written or taken last
    FileState knownAutoconfig_;  // autoconfig.log as seen last
    std::optional<QDateTime> pendingUntil_;
    std::optional<ArchiveTimes> pendingTimes_;  // an immediate request's archive times
    std::optional<QDateTime> nextRecording_;
    // The archive period in milliseconds: --period's, else config.log's.
    qint64 periodMilliseconds() const;
    bool headerOwed_ = false;               // a header block goes before the next lines
    std::optional<QString> owedConfigLog_;  // a config.log write failed: its event
    QString configLogFailure_;              // the failures logged last, so that one that
    QString archiveFailure_;                // lasts is logged once, not at every tick
};

}  // namespace dravik::receiver
