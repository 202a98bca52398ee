#include "receiver/ReceiverEmulator.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "common/Cp1251.h"
#include "common/FileAccess.h"
#include "common/RuFormat.h"
#include "common/SafeWrite.h"
#include "receiver/AutoconfigRequest.h"

namespace dravik::receiver {

namespace {

// A receiver held up for longer than this many archive periods does not make up for
// the lines it missed, it goes on from the latest one.
constexpr qint64 mostLinesCaughtUp = 1000;

QDateTime wholeSeconds(const QDateTime &time) {
    return time.addMSecs(-time.time().msec());
}

QString timeOfDay(const QDateTime &time) {
    return formatDateTimePattern(numberFromDateTime(time), u"hh:mm:ss");
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString archiveTimesText(const ArchiveTimes &times) {
    return QStringLiteral("archive from %1 to %2 every %3")
        .arg(dateAndTimeText(times.start), dateAndTimeText(times.stop),
             periodText(times.periodSeconds));
}

}  // namespace

ReceiverEmulator::ReceiverEmulator(ReceiverOptions options)
    : options_(std::move(options)), sensors_(options_.seed) {}

QString ReceiverEmulator::configLogPath() const {
    return QDir(options_.directory).filePath(QStringLiteral("config.log"));
}

QString ReceiverEmulator::autoconfigPath() const {
    return QDir(options_.directory).filePath(QStringLiteral("autoconfig.log"));
}

QString ReceiverEmulator::archivePath() const {
    return QDir(options_.directory).filePath(QStringLiteral("archive.txt"));
}

ReceiverEmulator::FileState ReceiverEmulator::stateOf(const QString &path) {
    FileState state;
    const SmallFileRead read = readSmallRegularFile(path);
    if (read.missing)
        return state;
    state.exists = true;
    state.modified = QFileInfo(path).lastModified();
    if (read.bytes)
        state.bytes = *read.bytes;
    else
        state.unreadable = read.reason;
    return state;
}

void ReceiverEmulator::log(const QString &text) const {
    if (options_.log)
        options_.log(text);
}

std::optional<QString> ReceiverEmulator::start() {
    if (!QDir().mkpath(options_.directory))
        return QStringLiteral("cannot create the directory %1").arg(options_.directory);
    const QDateTime now = options_.now();

    const SmallFileRead configFile = readSmallRegularFile(configLogPath());
    if (!configFile.missing) {
        if (!configFile.bytes)
            return QStringLiteral("cannot read config.log: %1").arg(configFile.reason);
        const RadioLines lines(*configFile.bytes);
        const ConfigRead read = readConfigLog(lines);
        if (!read.config)
            return QStringLiteral("config.log cannot be used: %1").arg(read.error);
        config_ = *read.config;
        latestReadings_ = sensors_.next(config_.channels);
        log(QStringLiteral("config.log read: %1 channels, %2")
                .arg(config_.channels.size())
                .arg(archiveTimesText(config_.archive)));
        const FileState config = stateOf(configLogPath());
        const FileState autoconfig = stateOf(autoconfigPath());
        // A request marked with "*" is left for the first tick, which takes it as it
        // takes every immediate request.
        if (!asksForImmediateConfiguration(lines)) {
            knownConfig_ = config;
            if (autoconfig.exists && autoconfig.modified > config.modified)
                applyDeferredRequest(now);  // the header block below shows the result
        }
    } else {
        config_ = freshConfiguration(options_.channels, now);
        latestReadings_ = sensors_.next(config_.channels);
        if (const auto failure = writeConfigLog(now))
            return QStringLiteral("cannot write config.log: %1").arg(*failure);
        log(QStringLiteral("config.log created: %1 channels, %2")
                .arg(config_.channels.size())
                .arg(archiveTimesText(config_.archive)));
    }
    knownAutoconfig_ = stateOf(autoconfigPath());
    // Recording begins (again) with the configuration in force. An archive.txt that
    // cannot be written does not stop the receiver: it tries again at every tick.
    headerOwed_ = true;
    recordArchive(now);  // nothing is scheduled yet: the header block alone
    scheduleRecording(now);
    return std::nullopt;
}

void ReceiverEmulator::tick() {
    const QDateTime now = options_.now();
    // While an immediate request waits, config.log stays away until it is due.
    if (owedConfigLog_ && !pendingUntil_)
        saveConfigLog(now, *owedConfigLog_);
    watchConfigLog(now);
    if (pendingUntil_ && now >= *pendingUntil_)
        applyImmediateRequest(now);
    if (options_.applyDeferred && !pendingUntil_)
        watchAutoconfig(now);
    recordArchive(now);
}

void ReceiverEmulator::watchConfigLog(const QDateTime &now) {
    const FileState state = stateOf(configLogPath());
    if (state == knownConfig_)
        return;
    knownConfig_ = state;
    if (!state.exists) {
        // Someone removed it without a request: the receiver always has its file.
        log(QStringLiteral("config.log disappeared: writing it again"));
        saveConfigLog(now, QStringLiteral("config.log written"));
        return;
    }
    if (!state.unreadable.isEmpty()) {
        // Not the receiver's file: left as it is, and looked at again at every tick.
        log(QStringLiteral("config.log cannot be read: %1; left as it is").arg(state.unreadable));
        return;
    }
    const RadioLines lines(state.bytes);
    if (asksForImmediateConfiguration(lines))
        takeImmediateRequest(lines, now);
    else
        takeArchiveTimes(lines, now);
}

void ReceiverEmulator::takeImmediateRequest(const RadioLines &lines, const QDateTime &now) {
    const ArchiveTimesRead times = readArchiveTimes(lines);
    pendingTimes_ = times.times;
    // The viewer waits for config.log to come back: it must be gone until then.
    QFile::remove(configLogPath());
    knownConfig_ = stateOf(configLogPath());
    if (knownConfig_.exists)
        log(QStringLiteral("cannot remove config.log"));
    pendingUntil_ = now.addMSecs(std::llround(options_.applyAfterSeconds * 1000));
    log(QStringLiteral("immediate request taken: config.log removed, the new one is due at %1%2")
            .arg(timeOfDay(*pendingUntil_))
            .arg(times.times ? QString() : QStringLiteral("; archive times kept: ") + times.error));
}

void ReceiverEmulator::takeArchiveTimes(const RadioLines &lines, const QDateTime &now) {
    const ArchiveTimesRead read = readArchiveTimes(lines);
    if (!read.times) {
        log(QStringLiteral("config.log was rewritten, but its archive times cannot be read: %1")
                .arg(read.error));
        return;
    }
    const bool changed = *read.times != config_.archive;
    config_.archive = *read.times;
    log(QStringLiteral("config.log was rewritten: archive times taken, %1%2")
            .arg(archiveTimesText(config_.archive))
            .arg(changed ? QString() : QStringLiteral(" (unchanged)")));
    if (changed) {
        headerOwed_ = true;
        scheduleRecording(now);
    }
}

void ReceiverEmulator::applyImmediateRequest(const QDateTime &now) {
    pendingUntil_.reset();
    QStringList changes =
        applyAutoconfig(QStringLiteral("immediate request")).value_or(QStringList());
    knownAutoconfig_ = stateOf(autoconfigPath());
    if (pendingTimes_ && *pendingTimes_ != config_.archive) {
        config_.archive = *pendingTimes_;
        changes << archiveTimesText(config_.archive);
        log(QStringLiteral("archive times taken: %1").arg(archiveTimesText(config_.archive)));
    }
    pendingTimes_.reset();
    // The configuration is in force even when its file cannot be written yet.
    saveConfigLog(now, QStringLiteral("new config.log written"));
    if (!changes.isEmpty()) {
        headerOwed_ = true;
        scheduleRecording(now);
    }
}

void ReceiverEmulator::watchAutoconfig(const QDateTime &now) {
    const FileState state = stateOf(autoconfigPath());
    if (state == knownAutoconfig_)
        return;
    knownAutoconfig_ = state;
    // A deferred request is an autoconfig.log newer than the configuration it changes.
    if (state.exists && (!knownConfig_.exists || state.modified > knownConfig_.modified) &&
        applyDeferredRequest(now))
        headerOwed_ = true;
}

bool ReceiverEmulator::applyDeferredRequest(const QDateTime &now) {
    const std::optional<QStringList> changes = applyAutoconfig(QStringLiteral("deferred request"));
    if (!changes)
        return false;
    saveConfigLog(now, QStringLiteral("new config.log written"));
    return !changes->isEmpty();
}

// Reads autoconfig.log and applies its selected lines; nothing when it cannot be read.
std::optional<QStringList> ReceiverEmulator::applyAutoconfig(const QString &request) {
    const SmallFileRead file = readSmallRegularFile(autoconfigPath());
    if (!file.bytes) {
        log(QStringLiteral("%1: autoconfig.log cannot be read (%2), nothing applied")
                .arg(request, file.reason));
        return std::nullopt;
    }
    const AutoconfigRead read = readAutoconfig(RadioLines(*file.bytes));
    if (!read.error.isEmpty()) {
        log(QStringLiteral("%1: autoconfig.log is malformed, nothing applied: %2")
                .arg(request, read.error));
        return std::nullopt;
    }
    const QStringList changes = applyRequest(read.channels, config_, options_.refuseChannel);
    log(QStringLiteral("%1 applied: %2")
            .arg(request, changes.isEmpty() ? QStringLiteral("nothing changed")
                                            : changes.join(QStringLiteral("; "))));
    return changes;
}

std::optional<QString> ReceiverEmulator::writeConfigLog(const QDateTime &now) {
    const QByteArray bytes = fileBytes(headerLines(config_, now, latestReadings_));
    if (auto failure = writeFileSafely(configLogPath(), bytes))
        return failure;
    knownConfig_ = stateOf(configLogPath());
    // The viewer reads what is there: it must be what was written.
    if (knownConfig_.bytes != bytes) {
        return knownConfig_.unreadable.isEmpty()
                   ? QStringLiteral("the file does not read back as it was written")
                   : knownConfig_.unreadable;
    }
    return std::nullopt;
}

void ReceiverEmulator::saveConfigLog(const QDateTime &now, const QString &done) {
    if (const auto failure = writeConfigLog(now)) {
        if (*failure != configLogFailure_) {
            log(QStringLiteral("cannot write config.log: %1; trying again at every tick")
                    .arg(*failure));
        }
        configLogFailure_ = *failure;
        owedConfigLog_ = done;
        return;
    }
    configLogFailure_.clear();
    owedConfigLog_.reset();
    log(done);
}

// Appends to archive.txt what is due: the header block owed since recording began or
// the configuration changed, then the lines due by now. What could not be written is
// due again at the next tick, the lines at their own times.
void ReceiverEmulator::recordArchive(const QDateTime &now) {
    QByteArray bytes;
    if (headerOwed_)
        bytes = fileBytes(headerLines(config_, now, latestReadings_));
    const std::optional<QDateTime> firstDue = nextRecording_;
    bytes += dueLines(now);
    if (bytes.isEmpty())
        return;
    if (const auto failure = appendToArchive(bytes)) {
        nextRecording_ = firstDue;
        if (*failure != archiveFailure_) {
            log(QStringLiteral("cannot write archive.txt: %1; trying again at every tick")
                    .arg(*failure));
        }
        archiveFailure_ = *failure;
        return;
    }
    if (!archiveFailure_.isEmpty())
        log(QStringLiteral("archive.txt written again"));
    archiveFailure_.clear();
    if (headerOwed_)
        log(QStringLiteral("header block written to archive.txt"));
    headerOwed_ = false;
}

// The archive grows at its end, as the receiver's own does: a record costs its own
// bytes, however long the archive already is, and a reader sees every earlier line as
// it was. Only a regular file is appended to (a pipe would block); an append that fails
// is cut off again, so the archive still ends at a line end, and should that fail too the
// next append begins on a fresh line.
std::optional<QString> ReceiverEmulator::appendToArchive(const QByteArray &bytes) {
    const QString notRegular = QStringLiteral("not a regular file");
    const QByteArray native = nativeFromPath(archivePath());
    struct stat status {};
    if (::stat(native.constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return notRegular;
    const int handle =
        ::open(native.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (handle < 0)
        return systemReason(errno);
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(handle);
        return notRegular;
    }
    const off_t sizeBefore = status.st_size;
    QByteArray out;
    char last = '\n';
    if (sizeBefore > 0 && ::pread(handle, &last, 1, sizeBefore - 1) == 1 && last != '\n')
        out = "\r\n";
    out += bytes;
    int error = 0;
    for (qsizetype written = 0; written < out.size() && error == 0;) {
        const ssize_t count =
            ::write(handle, out.constData() + written, static_cast<size_t>(out.size() - written));
        if (count > 0)
            written += count;
        else if (count == 0)
            error = EIO;
        else if (errno != EINTR)
            error = errno;
    }
    if (error == 0 && ::fdatasync(handle) != 0)
        error = errno;
    if (error != 0) {
        [[maybe_unused]] const int cut = ::ftruncate(handle, sizeBefore);
    }
    if (::close(handle) != 0 && error == 0)
        error = errno;
    if (error != 0)
        return systemReason(error);
    return std::nullopt;
}

qint64 ReceiverEmulator::periodMilliseconds() const {
    if (options_.periodSeconds)
        return std::llround(*options_.periodSeconds * 1000);
    return qint64(config_.archive.periodSeconds) * 1000;
}

// The archive records at archive start and every period after it, up to archive stop.
void ReceiverEmulator::scheduleRecording(const QDateTime &now) {
    nextRecording_.reset();
    const ArchiveTimes &times = config_.archive;
    const qint64 period = periodMilliseconds();
    if (period <= 0) {
        log(QStringLiteral("the archive period is 00:00:00: nothing is recorded"));
        return;
    }
    QDateTime next = times.start;
    const QDateTime from = wholeSeconds(now);
    if (from > times.start) {
        const qint64 periods = (times.start.msecsTo(from) + period - 1) / period;
        next = times.start.addMSecs(periods * period);
    }
    if (next <= times.stop)
        nextRecording_ = next;
}

// The lines due by now, each at its own time, with fresh readings.
QByteArray ReceiverEmulator::dueLines(const QDateTime &now) {
    QByteArray lines;
    if (!nextRecording_ || *nextRecording_ > now)
        return lines;
    const qint64 period = periodMilliseconds();
    const qint64 missed = nextRecording_->msecsTo(now) / period;
    if (missed > mostLinesCaughtUp)
        nextRecording_ = nextRecording_->addMSecs(missed * period);
    while (nextRecording_ && *nextRecording_ <= now) {
        if (*nextRecording_ > config_.archive.stop) {
            nextRecording_.reset();
            break;
        }
        latestReadings_ = sensors_.next(config_.channels);
        QString line = longTimeText(numberFromDateTime(*nextRecording_));
        for (const QString &reading : std::as_const(latestReadings_))
            line += u' ' + reading;
        lines += encode1251(line) + "\r\n";
        nextRecording_ = nextRecording_->addMSecs(period);
    }
    return lines;
}

}  // namespace dravik::receiver
