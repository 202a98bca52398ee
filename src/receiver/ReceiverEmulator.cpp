#include "receiver/ReceiverEmulator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "common/Cp1251.h"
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
    const QFileInfo info(path);
    QFile file(path);
    if (!info.exists() || !file.open(QIODevice::ReadOnly))
        return state;
    state.exists = true;
    state.modified = info.lastModified();
    state.bytes = file.readAll();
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

    QFile configFile(configLogPath());
    if (configFile.exists()) {
        if (!configFile.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot read config.log: %1").arg(configFile.errorString());
        const RadioLines lines(configFile.readAll());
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
    // Recording begins (again) with the configuration in force.
    if (const auto failure = writeHeaderBlock(now))
        return QStringLiteral("cannot write archive.txt: %1").arg(*failure);
    scheduleRecording(now);
    return std::nullopt;
}

void ReceiverEmulator::tick() {
    const QDateTime now = options_.now();
    watchConfigLog(now);
    if (pendingUntil_ && now >= *pendingUntil_)
        applyImmediateRequest(now);
    if (options_.applyDeferred && !pendingUntil_)
        watchAutoconfig(now);
    recordDueLines(now);
}

void ReceiverEmulator::watchConfigLog(const QDateTime &now) {
    const FileState state = stateOf(configLogPath());
    if (state == knownConfig_)
        return;
    knownConfig_ = state;
    if (!state.exists) {
        // Someone removed it without a request: the receiver always has its file.
        log(QStringLiteral("config.log disappeared: writing it again"));
        if (const auto failure = writeConfigLog(now))
            log(QStringLiteral("cannot write config.log: %1").arg(*failure));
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
        if (const auto failure = writeHeaderBlock(now))
            log(QStringLiteral("cannot write archive.txt: %1").arg(*failure));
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
    if (const auto failure = writeConfigLog(now)) {
        log(QStringLiteral("cannot write config.log: %1").arg(*failure));
        return;
    }
    log(QStringLiteral("new config.log written"));
    if (!changes.isEmpty()) {
        if (const auto failure = writeHeaderBlock(now))
            log(QStringLiteral("cannot write archive.txt: %1").arg(*failure));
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
        applyDeferredRequest(now)) {
        if (const auto failure = writeHeaderBlock(now))
            log(QStringLiteral("cannot write archive.txt: %1").arg(*failure));
    }
}

bool ReceiverEmulator::applyDeferredRequest(const QDateTime &now) {
    const std::optional<QStringList> changes = applyAutoconfig(QStringLiteral("deferred request"));
    if (!changes)
        return false;
    if (const auto failure = writeConfigLog(now))
        log(QStringLiteral("cannot write config.log: %1").arg(*failure));
    else
        log(QStringLiteral("new config.log written"));
    return !changes->isEmpty();
}

// Reads autoconfig.log and applies its selected lines; nothing when it cannot be read.
std::optional<QStringList> ReceiverEmulator::applyAutoconfig(const QString &request) {
    QFile file(autoconfigPath());
    if (!file.open(QIODevice::ReadOnly)) {
        log(QStringLiteral("%1: autoconfig.log cannot be read (%2), nothing applied")
                .arg(request, file.errorString()));
        return std::nullopt;
    }
    const AutoconfigRead read = readAutoconfig(RadioLines(file.readAll()));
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
    return std::nullopt;
}

std::optional<QString> ReceiverEmulator::writeHeaderBlock(const QDateTime &now) {
    if (auto failure = appendToArchive(fileBytes(headerLines(config_, now, latestReadings_))))
        return failure;
    log(QStringLiteral("header block written to archive.txt"));
    return std::nullopt;
}

// The archive grows at its end, as the receiver's own does: a record costs its own
// bytes, however long the archive already is, and a reader sees every earlier line as
// it was.
std::optional<QString> ReceiverEmulator::appendToArchive(const QByteArray &bytes) {
    QFile archive(archivePath());
    if (!archive.open(QIODevice::WriteOnly | QIODevice::Append) ||
        archive.write(bytes) != bytes.size() || !archive.flush())
        return archive.errorString();
    return std::nullopt;
}

// The archive records at archive start and every period after it, up to archive stop.
void ReceiverEmulator::scheduleRecording(const QDateTime &now) {
    nextRecording_.reset();
    const ArchiveTimes &times = config_.archive;
    if (times.periodSeconds <= 0) {
        log(QStringLiteral("the archive period is 00:00:00: nothing is recorded"));
        return;
    }
    QDateTime next = times.start;
    const QDateTime from = wholeSeconds(now);
    if (from > times.start) {
        const qint64 periods =
            (times.start.secsTo(from) + times.periodSeconds - 1) / times.periodSeconds;
        next = times.start.addSecs(periods * times.periodSeconds);
    }
    if (next <= times.stop)
        nextRecording_ = next;
}

void ReceiverEmulator::recordDueLines(const QDateTime &now) {
    if (!nextRecording_ || *nextRecording_ > now)
        return;
    const qint64 period = config_.archive.periodSeconds;
    const qint64 missed = nextRecording_->secsTo(now) / period;
    if (missed > mostLinesCaughtUp)
        nextRecording_ = nextRecording_->addSecs(missed * period);
    QByteArray lines;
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
        nextRecording_ = nextRecording_->addSecs(period);
    }
    if (lines.isEmpty())
        return;
    if (const auto failure = appendToArchive(lines))
        log(QStringLiteral("cannot write archive.txt: %1").arg(*failure));
}

}  // namespace dravik::receiver
