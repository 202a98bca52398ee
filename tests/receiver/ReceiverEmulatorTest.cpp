/*
 * Drives a receiver emulator on a fake clock and checks the files it shares with the viewer:
 * config.log, a 16-line header block it writes and reads back; autoconfig.log, a request applied
 * immediately or deferred; and archive.txt, to which it appends measurement lines. ReceiverOptions
 * ties the emulator to a temporary directory, the fixture's `now` and its `logged` list. runFor
 * advances `now` and calls tick, and the tests read the files back through RadioLines,
 * ReadHeaderBlock and importRadioLines. Further cases put pipes, links, oversized files, folders
 * and a file-size limit in its way and expect each refusal to be logged once and recording to
 * resume.
 */
#include "receiver/ReceiverEmulator.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>

#include "common/Cp1251.h"
#include "common/FileAccess.h"
#include "common/ProgressState.h"
#include "common/RuFormat.h"
#include "data/GraphRegistry.h"
#include "data/RadioFormat.h"
#include "data/SegmentMap.h"
#include "radio/RadioFollower.h"
#include "radio/RadioImport.h"

namespace dravik::receiver {
namespace {

// A request line with every field zero, in the same 30 columns as RequestLine::text;
// autoconfigText pads with it.
const QString placeholderLine = QStringLiteral("00 00  00000 00 0 0 0000 0000 ");

// One line of autoconfig.log, in its fixed columns.
struct RequestLine {
    bool selected = true;
    int configValue = 1;
    int channelNumber = 1;
    int sensorId = 1021;
    int period = 10;
    int unitCode = 0;
    int decimalCode = 1;
    int lowerBound = 0;
    int upperBound = 100;

    // Zero-padded fixed columns. The defaults give "01*01  01021 10 0 1 0000 0100 ", a lower bound
    // of -5 gives "-005", and an unselected line has a space where "*" would be.
    QString text() const {
        const auto padded = [](int value, int width) {
            return QString::number(value).rightJustified(width, u'0');
        };
        const auto bound = [&](int value) {
            return value < 0 ? u'-' + padded(-value, 3) : padded(value, 4);
        };
        return padded(configValue, 2) + (selected ? u'*' : u' ') + padded(channelNumber, 2) +
               QStringLiteral("  ") + padded(sensorId, 5) + u' ' + padded(period, 2) + u' ' +
               padded(unitCode, 1) + u' ' + padded(decimalCode, 1) + u' ' + bound(lowerBound) +
               u' ' + bound(upperBound) + u' ';
    }
};

// Shorter lists are padded to 16 lines and longer ones are kept as they are, so a test that needs
// 15 lines cuts the result with mid.
QStringList autoconfigText(const std::vector<RequestLine> &lines) {
    QStringList text;
    for (const RequestLine &line : lines)
        text << line.text();
    while (text.size() < 16)
        text << placeholderLine;
    return text;
}

// Every line, the last included, ends in CRLF after its text is encoded by encode1251.
QByteArray crlf(const QStringList &lines) {
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += encode1251(line) + "\r\n";
    return bytes;
}

// A file that cannot be opened reads as an empty array, which every comparison with real content
// fails.
QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Uses RadioLines, the line reader the import uses, so entry i here is line i of the header block.
QStringList linesOf(const QString &path) {
    const RadioLines lines(readAll(path));
    QStringList texts;
    for (int i = 0; i < lines.count(); ++i)
        texts << lines.text(i);
    return texts;
}

// Declared ahead because writeFile calls it.
void setModified(const QString &path, const QDateTime &modified);

// The modification time is set after the file is closed; setting it before the write would let the
// write replace it.
void writeFile(const QString &path, const QByteArray &bytes,
               std::optional<QDateTime> modified = std::nullopt) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    if (modified)
        setModified(path, *modified);
}

// A fatal assertion here returns from this helper only, since gtest cannot end the test from a
// void helper.
void setModified(const QString &path, const QDateTime &modified) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// The values of a channel row, without its label.
QStringList valuesOf(const QString &line, int labelTokens = 2) {
    return SplitTokens(line).mid(labelTokens);
}

// Measurement lines of an archive: time of day, then the readings.
QList<QStringList> measurementsOf(const QString &path) {
    // Only a first token shaped H:MM:SS or HH:MM:SS counts, so header lines, which carry their
    // dates and times in later tokens, are left out.
    static const QRegularExpression timeOfDay(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d$"));
    QList<QStringList> result;
    for (const QString &line : linesOf(path)) {
        const QStringList tokens = SplitTokens(line);
        if (!tokens.isEmpty() && timeOfDay.match(tokens.first()).hasMatch())
            result << tokens;
    }
    return result;
}

// Puts something that is no regular file, or too large a file, at `path`, in one rename
// as a user's command would.
enum class Odd { Pipe, LinkToZero, Huge };

// The object is made beside the target and renamed over it, so the watched name switches in one
// step; a POSIX rename replaces an existing target.
void putOdd(const QString &path, Odd odd) {
    const QString made = path + QStringLiteral(".odd");
    switch (odd) {
        case Odd::Pipe:
            ASSERT_EQ(::mkfifo(QFile::encodeName(made).constData(), 0600), 0);
            break;
        case Odd::LinkToZero:
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), made));
            break;
        case Odd::Huge: {
            QFile file(made);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // One byte over smallFileLimit, so only the size makes this regular file odd.
            ASSERT_TRUE(file.resize(smallFileLimit + 1));
            break;
        }
    }
    ASSERT_EQ(std::rename(QFile::encodeName(made).constData(), QFile::encodeName(path).constData()),
              0);
}

// The reason text the log must contain; a link to /dev/zero resolves to a device and so counts as
// not a regular file.
const char *reasonFor(Odd odd) {
    return odd == Odd::Huge ? "larger than 1048576 bytes" : "not a regular file";
}

// ru_maxrss is the process's peak resident size in kilobytes on Linux. It never falls, so its rise
// across a test bounds what that test held in memory at once.
long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A pipe opened the blocking way would hang the test: the alarm ends the process instead.
struct HangGuard {
    HangGuard() { alarm(60); }
    ~HangGuard() { alarm(0); }
};

// An empty file counts as ending at a line end.
bool endsAtALineEnd(const QByteArray &bytes) {
    return bytes.isEmpty() || bytes.endsWith("\r\n");
}

// Times of day from `first` every `step` seconds, as the archive writes them.
QStringList timesFrom(const QTime &first, int step, int count) {
    QStringList times;
    for (int i = 0; i < count; ++i) {
        const QTime time = first.addSecs(i * step);
        times << QStringLiteral("%1:%2:%3")
                     .arg(time.hour())
                     .arg(time.minute(), 2, 10, QLatin1Char('0'))
                     .arg(time.second(), 2, 10, QLatin1Char('0'));
    }
    return times;
}

// Declared ahead for the tests that use it above its definition.
QStringList measurementTimes(const QString &path);

class ReceiverEmulatorTest : public ::testing::Test {
protected:
    // A new device directory and clock for the next case of a table.
    void freshCase() {
        // The emulator goes before the directory is replaced, so it no longer exists when
        // QTemporaryDir deletes the files it was using.
        emulator.reset();
        dir = std::make_unique<QTemporaryDir>();
        now = startTime;
        logged.clear();
    }
    ReceiverOptions options(int channels = 3) {
        ReceiverOptions options;
        options.directory = dir->path();
        options.channels = channels;
        // Both lambdas capture `this`, so advancing `now` moves the emulator's clock and every log
        // line lands in `logged`.
        options.now = [this] { return now; };
        options.log = [this](const QString &line) { logged << line; };
        return options;
    }
    ReceiverEmulator &started(const ReceiverOptions &options) {
        emulator = std::make_unique<ReceiverEmulator>(options);
        // start returns a message only on failure; the emulator is kept so later ticks and resets
        // reach it.
        const std::optional<QString> failure = emulator->start();
        EXPECT_FALSE(failure) << failure.value_or(QString()).toStdString();
        return *emulator;
    }
    // Ticks every `step` seconds up to `seconds` from now.
    void runFor(int seconds, int step = 1) {
        for (int s = 0; s < seconds; s += step) {
            // `now` moves before each tick: runFor(1) ticks once at +1 s, runFor(35, 35) ticks
            // once at +35 s, and runFor(25) ticks at +1 s through +25 s.
            now = now.addSecs(step);
            emulator->tick();
        }
    }
    QString path(const QString &name) const { return dir->filePath(name); }
    QString configLog() const { return path(QStringLiteral("config.log")); }
    QString archive() const { return path(QStringLiteral("archive.txt")); }
    // Substring match through QStringList::filter, which is case-sensitive by default.
    bool logMentions(const QString &text) const { return logged.filter(text).size() > 0; }
    qsizetype timesLogged(const QString &text) const { return logged.filter(text).size(); }
    // The archive as the viewer imports it: every line whole and in its place.
    void expectArchiveImports() const {
        GraphRegistry graphs;
        SegmentMap segments;
        ProgressState progress;
        const RadioImportResult result =
            importRadioLines(RadioLines(readAll(archive())), graphs, segments, progress);
        EXPECT_TRUE(result.ok) << result.message.toStdString();
    }
    // The viewer's Save in immediate mode: autoconfig.log, and config.log with "*" on its
    // date line and the archive times given.
    void requestImmediately(const std::vector<RequestLine> &request,
                            const QStringList &archiveTimes = {}) {
        // Config rows 3 to 5 are the archive start, stop and period; config.log is written before
        // autoconfig.log.
        QStringList config = linesOf(configLog());
        config[2] = QStringLiteral("Дата   *    05.03.2024 09:30:00");
        for (int i = 0; i < archiveTimes.size(); ++i)
            config[3 + i] = archiveTimes[i];
        writeFile(configLog(), crlf(config));
        writeFile(path(QStringLiteral("autoconfig.log")), crlf(autoconfigText(request)));
    }

    const QDateTime startTime{QDate(2024, 3, 5), QTime(9, 30, 0)};
    std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    QDateTime now = startTime;
    QStringList logged;
    // Declared after dir, so the emulator is destroyed before its temporary directory.
    std::unique_ptr<ReceiverEmulator> emulator;
};

// Covers 0, 1, 5 and 16 channels. Equal counts of CRLF and LF mean there are no bare line feeds.
// Bound rows are a 12-character label followed by 7 columns per channel, so 5 channels give 47
// characters, with a blank column where a channel has no bound.
TEST_F(ReceiverEmulatorTest, FreshConfigLogIsAValidHeaderBlockWithFixedBoundColumns) {
    for (const int channels : {0, 1, 5, 16}) {
        SCOPED_TRACE(channels);
        freshCase();
        const ReceiverOptions o = options(channels);
        ReceiverEmulator receiver(o);
        ASSERT_FALSE(receiver.start());

        const QByteArray bytes = readAll(configLog());
        EXPECT_EQ(bytes.count("\r\n"), 16);
        EXPECT_EQ(bytes.count('\n'), 16);
        const RadioLines lines(bytes);
        GraphRegistry graphs;
        const HeaderBlock block = ReadHeaderBlock(lines, 0, false, false, graphs);
        ASSERT_TRUE(block.ok) << block.position;
        EXPECT_EQ(block.sensorCount, channels);

        EXPECT_EQ(lines.text(1), QStringLiteral("ND-3A 000123"));
        EXPECT_EQ(lines.text(2), QStringLiteral("Дата        05.03.2024 09:30:00"));
        EXPECT_EQ(lines.text(3), QStringLiteral("Start  арх  05.03.2024 09:30:00"));
        EXPECT_EQ(lines.text(4), QStringLiteral("Stop   арх  04.04.2024 09:30:00"));
        EXPECT_EQ(lines.text(5), QStringLiteral("Период арх  00.00.0000 00:00:10"));

        const auto &config = receiver.configuration().channels;
        ASSERT_EQ(static_cast<int>(config.size()), channels);
        int bounded = 0;
        for (int line : {12, 13}) {
            const QString text = lines.text(line);
            EXPECT_EQ(text.left(12),
                      line == 12 ? QStringLiteral("Min граница ") : QStringLiteral("Max граница "));
            EXPECT_EQ(text.size(), 12 + 7 * channels);
            for (int k = 0; k < channels; ++k) {
                const auto &bound = line == 12 ? config[k].lowerBound : config[k].upperBound;
                bounded += bound ? 1 : 0;
                EXPECT_EQ(text.mid(12 + 7 * k, 7),
                          (bound ? QString::number(*bound) : QString()).leftJustified(7))
                    << "line " << line << " channel " << k;
            }
        }
        // With two or more channels some have bounds and some do not; counted over both rows,
        // bounded lies strictly between 0 and 2 × channels.
        if (channels >= 2) {  // some channels with bounds and some without
            EXPECT_GT(bounded, 0);
            EXPECT_LT(bounded, 2 * channels);
        }
        // Every symbol belongs to its unit, and the measured values are readings.
        const QStringList symbols = valuesOf(lines.text(10));
        const QStringList units = valuesOf(lines.text(15));
        for (int k = 0; k < channels; ++k) {
            // Each unit in row 15 must map back to a code whose unitSymbol equals the symbol in
            // row 10.
            const std::optional<int> code = unitCodeOf(units[k]);
            ASSERT_TRUE(code) << units[k].toStdString();
            EXPECT_EQ(symbols[k], unitSymbol(*code));
        }
        EXPECT_EQ(valuesOf(lines.text(14)).size(), channels);
        EXPECT_EQ(valuesOf(lines.text(11), 3).size(), channels);
        EXPECT_TRUE(logged.filter(QStringLiteral("config.log created")).size() > 0);

        // A receiver that restarts reads back exactly what it wrote.
        ReceiverEmulator restarted(o);
        ASSERT_FALSE(restarted.start());
        EXPECT_EQ(restarted.configuration().channels, config);
        EXPECT_EQ(restarted.configuration().archive, receiver.configuration().archive);
    }
}

TEST_F(ReceiverEmulatorTest, ARefusedConfigLogStopsTheStart) {
    writeFile(configLog(), crlf({QStringLiteral("not empty")}));
    ReceiverEmulator receiver(options());
    const std::optional<QString> failure = receiver.start();
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->contains(QStringLiteral("config.log"))) << failure->toStdString();
    // A refused file is left byte for byte as it was found.
    EXPECT_EQ(readAll(configLog()), crlf({QStringLiteral("not empty")}));
}

TEST_F(ReceiverEmulatorTest, ImmediateRequestRemovesConfigLogAndAppliesTheSelectedLinesLater) {
    struct Case {
        std::optional<int> refuse;
        int channel3Period;
    };
    // Each case sends an immediate request. The tick at 9:30:01 sees "*" on the date line, removes
    // config.log and waits 20 s, and the tick at 9:30:21 writes the new file with that date.
    // Channel 1 takes every field of its request line, and unselected channel 2 keeps its own
    // values. Channel 3 takes its line's fields, with period 30 unless refuseChannel is 3, in
    // which case it keeps 20 and logs that. The fourth request line has no channel.
    for (const Case &c : {Case{std::nullopt, 30}, Case{3, 20}}) {
        SCOPED_TRACE(c.refuse.value_or(0));
        freshCase();
        ReceiverOptions o = options(3);
        o.refuseChannel = c.refuse;
        ReceiverEmulator &receiver = started(o);
        const ReceiverChannel channel2 = receiver.configuration().channels[1];
        ASSERT_TRUE(receiver.configuration().channels[0].lowerBound);  // -40 .. 85
        ASSERT_FALSE(receiver.configuration().channels[1].lowerBound);
        ASSERT_EQ(receiver.configuration().channels[2].period, 20);

        requestImmediately(
            {
                {true, 12, 7, 5555, 15, 8, 2, -5, 60},  // channel 1: everything
                {false, 3, 9, 9999, 45, 3, 0, 1, 2},    // channel 2: not selected
                {true, 1, 3, 1023, 30, 3, 1, 0, 100},   // channel 3: the period
                {true, 99, 99, 99999, 60, 9, 3, 1, 1},  // no channel 4
            },
            {QStringLiteral("Start  арх  05.03.2024 10:00:00"),
             QStringLiteral("Stop   арх  06.03.2024 10:00:00"),
             QStringLiteral("Период арх  00.00.0000 00:01:00")});
        const QByteArray request = readAll(path(QStringLiteral("autoconfig.log")));

        runFor(1);
        EXPECT_FALSE(QFile::exists(configLog())) << "removed within the tick that saw it";
        ASSERT_TRUE(receiver.pendingUntil());
        EXPECT_EQ(*receiver.pendingUntil(), now.addSecs(20));
        runFor(19);
        EXPECT_FALSE(QFile::exists(configLog()));
        runFor(1);
        ASSERT_TRUE(QFile::exists(configLog()));
        EXPECT_FALSE(receiver.pendingUntil());

        const QStringList lines = linesOf(configLog());
        GraphRegistry graphs;
        ASSERT_TRUE(ReadHeaderBlock(RadioLines(readAll(configLog())), 0, false, false, graphs).ok);
        EXPECT_EQ(lines[2], QStringLiteral("Дата        05.03.2024 09:30:21"));
        EXPECT_EQ(lines[3], QStringLiteral("Start  арх  05.03.2024 10:00:00"));
        EXPECT_EQ(lines[4], QStringLiteral("Stop   арх  06.03.2024 10:00:00"));
        EXPECT_EQ(lines[5], QStringLiteral("Период арх  00.00.0000 00:01:00"));
        const QString period3 = QString::number(c.channel3Period);
        const QString channel2Period = QString::number(channel2.period);
        EXPECT_EQ(valuesOf(lines[6]), QStringList({"12", "1", "1"}));
        EXPECT_EQ(valuesOf(lines[7]), QStringList({"5555", "1022", "1023"}));
        EXPECT_EQ(valuesOf(lines[8]), QStringList({"15", channel2Period, period3}));
        EXPECT_EQ(valuesOf(lines[9]), QStringList({"7", "2", "3"}));
        EXPECT_EQ(valuesOf(lines[10]), QStringList({"F", "I", "R"}));
        EXPECT_EQ(valuesOf(lines[11], 3), QStringList({"2", "2", "1"}));
        // Bound columns of 7 characters each: "-5" for channel 1, blank for channel 2, which still
        // has no bound, and "0" for channel 3.
        EXPECT_EQ(lines[12], QStringLiteral("Min граница -5            0      "));
        EXPECT_EQ(lines[13], QStringLiteral("Max граница 60            100    "));
        EXPECT_EQ(valuesOf(lines[15]), QStringList({"Hz", "mA", "%"}));
        // autoconfig.log is left as the viewer wrote it.
        EXPECT_EQ(readAll(path(QStringLiteral("autoconfig.log"))), request);
        EXPECT_TRUE(logMentions(QStringLiteral("immediate request taken")));
        EXPECT_TRUE(logMentions(QStringLiteral("new config.log written")));
        EXPECT_EQ(logMentions(QStringLiteral("period 20 kept (refused 30)")), c.refuse.has_value());

        // The next tick does not take the emulator's own file for a rewrite.
        const int events = static_cast<int>(logged.size());
        runFor(1);
        EXPECT_EQ(logged.size(), events);
    }
}

TEST_F(ReceiverEmulatorTest, MalformedAutoconfigIsLoggedAndAppliesNothing) {
    std::vector<RequestLine> wellFormed = {{true, 5, 5, 4444, 50, 2, 0, 0, 0}};
    QStringList tooFew = autoconfigText(wellFormed).mid(0, 15);
    QStringList sevenFields = autoconfigText(wellFormed);
    sevenFields[3] = QStringLiteral("00 00  00000 00 0 0 0000      ");
    QStringList shortSensorId = autoconfigText(wellFormed);
    shortSensorId[0] = QStringLiteral("05*05  4444  50 2 0 0000 0000 ");
    QStringList periodZero = autoconfigText({{true, 5, 5, 4444, 0, 2, 0, 0, 0}});
    QStringList decimalCode = autoconfigText({{true, 5, 5, 4444, 50, 2, 7, 0, 0}});
    struct Case {
        const char *name;
        QStringList file;
    };
    // Each file breaks one column rule: 15 lines, a blanked bound column, a 4-digit sensor ID that
    // shifts the later columns, period 00, or decimal code 7. requestImmediately({}) marks
    // config.log, and the case file then replaces the padded autoconfig.log; 21 ticks cover the 20
    // s wait.
    for (const Case &c : {Case{"15 lines", tooFew}, Case{"7 fields", sevenFields},
                          Case{"4-digit sensor ID", shortSensorId}, Case{"period 00", periodZero},
                          Case{"decimal code 7", decimalCode}}) {
        SCOPED_TRACE(c.name);
        freshCase();
        ReceiverEmulator &receiver = started(options(2));
        const ReceiverConfiguration before = receiver.configuration();
        requestImmediately({});
        writeFile(path(QStringLiteral("autoconfig.log")), crlf(c.file));
        runFor(21);
        ASSERT_TRUE(QFile::exists(configLog())) << "the receiver still answers";
        EXPECT_EQ(receiver.configuration().channels, before.channels);
        // Sensor IDs stay 1021 and 1022, so nothing from the broken file reached config.log.
        EXPECT_EQ(valuesOf(linesOf(configLog())[7]), QStringList({"1021", "1022"}));
        EXPECT_TRUE(logMentions(QStringLiteral("autoconfig.log is malformed, nothing applied")))
            << logged.join(u'\n').toStdString();
    }
}

TEST_F(ReceiverEmulatorTest, DeferredRequestIsAppliedAtStartOnlyWhenNewerThanConfigLog) {
    // Each case makes config.log an hour old and autoconfig.log a minute newer or older, then
    // restarts the emulator. Only the newer request is applied, and only then is config.log
    // rewritten. The first request line is unselected; the second sets channel 2's period to 33.
    for (const int age : {+60, -60}) {  // autoconfig.log a minute after, or before
        SCOPED_TRACE(age);
        freshCase();
        started(options(2));
        emulator.reset();
        const QDateTime configWritten = QDateTime::currentDateTime().addSecs(-3600);
        setModified(configLog(), configWritten);
        writeFile(path(QStringLiteral("autoconfig.log")),
                  crlf(autoconfigText({{false}, {true, 1, 2, 1022, 33, 1, 2, 0, 0}})),
                  configWritten.addSecs(age));
        const QByteArray request = readAll(path(QStringLiteral("autoconfig.log")));
        const QByteArray configBefore = readAll(configLog());

        ReceiverEmulator &receiver = started(options(2));
        const bool applied = age > 0;
        EXPECT_EQ(receiver.configuration().channels[1].period, applied ? 33 : 10);
        EXPECT_EQ(valuesOf(linesOf(configLog())[8])[1], applied ? "33" : "10");
        EXPECT_EQ(readAll(configLog()) == configBefore, !applied);
        EXPECT_TRUE(QFile::exists(configLog())) << "a deferred request removes nothing";
        EXPECT_EQ(readAll(path(QStringLiteral("autoconfig.log"))), request);
        EXPECT_EQ(logMentions(QStringLiteral("deferred request applied")), applied);
    }
}

TEST_F(ReceiverEmulatorTest, DeferredRequestWhileRunningOnlyWithApplyDeferred) {
    for (const bool applyDeferred : {true, false}) {
        SCOPED_TRACE(applyDeferred);
        freshCase();
        ReceiverOptions o = options(2);
        o.applyDeferred = applyDeferred;
        ReceiverEmulator &receiver = started(o);
        setModified(configLog(), QDateTime::currentDateTime().addSecs(-60));
        // This tick takes config.log's new time as a viewer's rewrite, so the autoconfig.log
        // written next is the only fresh request.
        runFor(1);  // a new modification time alone is a rewrite, not a request
        writeFile(path(QStringLiteral("autoconfig.log")),
                  crlf(autoconfigText({{true, 1, 9, 1021, 12, 0, 1, -40, 85}})));
        runFor(1);
        EXPECT_TRUE(QFile::exists(configLog()));
        // The request sets channel 1's channel number to 9; only with applyDeferred does the
        // running receiver take it, within one tick, and it logs this once over the next five.
        EXPECT_EQ(receiver.configuration().channels[0].channelNumber, applyDeferred ? 9 : 1);
        EXPECT_EQ(valuesOf(linesOf(configLog())[9])[0], applyDeferred ? "9" : "1");
        runFor(5);
        EXPECT_EQ(logged.filter(QStringLiteral("deferred request applied")).size(),
                  applyDeferred ? 1 : 0);
    }
}

// The viewer's new start, stop and period are read within a tick, and the emulator then leaves the
// file as written. A later touch with the same text is logged as unchanged and starts no wait.
TEST_F(ReceiverEmulatorTest, RewrittenConfigLogGivesItsArchiveTimesAndIsLeftAlone) {
    ReceiverEmulator &receiver = started(options(2));
    QStringList lines = linesOf(configLog());
    lines[3] = QStringLiteral("Start  арх  01.02.2024 08:00:00");
    lines[4] = QStringLiteral("Stop   арх  01.05.2024 18:30:00");
    lines[5] = QStringLiteral("Период арх  00.00.0000 00:05:00");
    writeFile(configLog(), crlf(lines));
    const QByteArray written = readAll(configLog());
    runFor(1);
    const ArchiveTimes &times = receiver.configuration().archive;
    EXPECT_EQ(times.start, QDateTime(QDate(2024, 2, 1), QTime(8, 0)));
    EXPECT_EQ(times.stop, QDateTime(QDate(2024, 5, 1), QTime(18, 30)));
    EXPECT_EQ(times.periodSeconds, 300);
    EXPECT_TRUE(logMentions(QStringLiteral("archive times taken")));
    runFor(3);
    EXPECT_EQ(readAll(configLog()), written);

    // A synchronisation: the same text with a new modification time.
    logged.clear();
    setModified(configLog(), QDateTime::currentDateTime().addSecs(-10));
    runFor(1);
    EXPECT_TRUE(logMentions(QStringLiteral("(unchanged)")));
    EXPECT_EQ(readAll(configLog()), written);
    EXPECT_FALSE(receiver.pendingUntil());
}

// --period 0.25 on the fake clock: four lines a second, and a follower checking the
// archive at every tick ends with the graphs of importing the whole file.
TEST_F(ReceiverEmulatorTest, AFractionalPeriodRecordsThatOftenAndAFollowerKeepsUp) {
    ReceiverOptions fast = options(3);
    fast.periodSeconds = 0.25;
    started(fast);
    QStringList lines = linesOf(configLog());
    lines[3] = QStringLiteral("Start  арх  05.03.2024 09:30:00");
    lines[4] = QStringLiteral("Stop   арх  06.03.2024 09:30:00");
    writeFile(configLog(), crlf(lines));
    // This tick takes the rewritten start and stop, so recording begins inside the archive window.
    emulator->tick();

    GraphRegistry followed;
    SegmentMap followedSegments;
    RadioFollower follower(archive(), followed, followedSegments);
    // Ticks every 100 ms for 3 s with a 0.25 s period, so 9:30:01 gets four lines. The follower,
    // checked at every tick, must end with exactly the x and y values of a whole-file import.
    for (int step = 0; step < 30; ++step) {  // 3 seconds in tenths
        now = now.addMSecs(100);
        emulator->tick();
        follower.check();
    }
    ASSERT_TRUE(follower.following());
    const QStringList times = measurementTimes(archive());
    EXPECT_GE(times.size(), 12);
    EXPECT_LE(times.size(), 13);
    EXPECT_EQ(times.count(QStringLiteral("9:30:01")), 4);

    GraphRegistry whole;
    SegmentMap wholeSegments;
    ProgressState progress;
    ASSERT_TRUE(
        importRadioLines(RadioLines(readAll(archive())), whole, wholeSegments, progress).ok);
    ASSERT_EQ(followed.count(), whole.count());
    for (int k = 0; k < whole.count(); ++k) {
        EXPECT_EQ(followed.at(k).fullSeries->xs(), whole.at(k).fullSeries->xs());
        EXPECT_EQ(followed.at(k).fullSeries->ys(), whole.at(k).fullSeries->ys());
    }
}

// Start 9:30:30, stop 9:31:00 and period 10 s give four lines with the stop included; 120
// one-second ticks show that none are added after the stop.
TEST_F(ReceiverEmulatorTest, ArchiveRecordsEveryPeriodBetweenStartAndStop) {
    started(options(3));
    QStringList lines = linesOf(configLog());
    lines[3] = QStringLiteral("Start  арх  05.03.2024 09:30:30");
    lines[4] = QStringLiteral("Stop   арх  05.03.2024 09:31:00");
    lines[5] = QStringLiteral("Период арх  00.00.0000 00:00:10");
    writeFile(configLog(), crlf(lines));
    emulator->tick();
    runFor(120);  // every second, well past the stop

    const QList<QStringList> measurements = measurementsOf(path(QStringLiteral("archive.txt")));
    QStringList times;
    for (const QStringList &line : measurements)
        times << line.first();
    EXPECT_EQ(times, QStringList({"9:30:30", "9:30:40", "9:30:50", "9:31:00"}));
    // Readings carry the channel's decimals after a comma, or the no-connection marker.
    const auto &channels = emulator->configuration().channels;
    for (const QStringList &line : measurements) {
        // Four tokens: the time and one reading per channel.
        ASSERT_EQ(line.size(), 4);
        for (int k = 0; k < 3; ++k) {
            const QString &reading = line[k + 1];
            if (reading == noConnectionMarker)
                continue;
            const int decimals = channels[k].decimalCode;
            const qsizetype comma = reading.indexOf(u',');
            // Digits after the comma must equal decimalCode: "21,53" with code 2 gives 5 − 2 − 1 =
            // 2, and a reading with no comma has 0.
            EXPECT_EQ(comma < 0 ? 0 : reading.size() - comma - 1, decimals)
                << reading.toStdString();
            EXPECT_TRUE(parseNumber(reading)) << reading.toStdString();
        }
    }
}

TEST_F(ReceiverEmulatorTest, ArchiveCatchesUpOnMissedPeriodsWithLinesAtTheirOwnTimes) {
    started(options(1));
    runFor(35, 35);  // one late tick: lines for 9:30:00, 9:30:10, 9:30:20 and 9:30:30
    QStringList times;
    for (const QStringList &line : measurementsOf(path(QStringLiteral("archive.txt"))))
        times << line.first();
    EXPECT_EQ(times, QStringList({"9:30:00", "9:30:10", "9:30:20", "9:30:30"}));
}

TEST_F(ReceiverEmulatorTest, ArchiveAcrossAChangeAndARestartImportsWithASegmentAtTheChange) {
    ReceiverOptions o = options(3);
    o.applyAfterSeconds = 5;
    started(o);
    runFor(60);
    // Channel 2 goes from current (I) to humidity (R); channel 1 only changes its period.
    requestImmediately({{true, 1, 1, 1021, 20, 0, 1, -40, 85}, {true, 1, 2, 1022, 10, 3, 1, 0, 0}});
    runFor(60);
    emulator.reset();
    now = now.addSecs(30);
    started(o);  // a receiver that restarts goes on in the same archive
    runFor(30);

    GraphRegistry graphs;
    SegmentMap segments;
    ProgressState progress;
    const RadioImportResult result = importRadioLines(
        RadioLines(readAll(path(QStringLiteral("archive.txt")))), graphs, segments, progress);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    ASSERT_EQ(graphs.count(), 3);
    EXPECT_EQ(graphs.at(0).segmentCount, 0);
    EXPECT_EQ(graphs.at(2).segmentCount, 0);
    ASSERT_EQ(graphs.at(1).segmentCount, 2);
    const Segment *before = segments.find(1, 1);
    const Segment *after = segments.find(1, 2);
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->paramName, QStringLiteral("I"));
    EXPECT_EQ(after->paramName, QStringLiteral("R"));
    EXPECT_EQ(after->unit, QStringLiteral("%"));
    // Six readings a minute before the change; the rest after it.
    EXPECT_GE(graphs.at(1).fullSeries->count(), 7);
    EXPECT_LE(graphs.at(1).fullSeries->count(), 8);
    EXPECT_GE(after->series->count(), 9);
    EXPECT_EQ(linesOf(path(QStringLiteral("archive.txt"))).filter(modelToken).size(), 3);
}

QStringList measurementTimes(const QString &path) {
    QStringList times;
    for (const QStringList &line : measurementsOf(path))
        times << line.first();
    return times;
}

// For each odd kind, a replaced config.log is refused and logged once over 30 ticks, left in
// place, and recording goes on from 9:30:00 to 9:30:30; after removal, the next tick writes a
// fresh 16-line file. An odd autoconfig.log behind an immediate request applies nothing, but
// config.log is still written. The peak check keeps growth under 64 MiB, so neither /dev/zero nor
// the oversized file is read whole.
TEST_F(ReceiverEmulatorTest, ConfigLogOrAutoconfigThatIsNoSmallRegularFileIsRefusedAndLogged) {
    const HangGuard guard;
    const long peakBefore = peakResidentKilobytes();
    for (const Odd odd : {Odd::Pipe, Odd::LinkToZero, Odd::Huge}) {
        const QString reason = QString::fromLatin1(reasonFor(odd));
        SCOPED_TRACE(reason.toStdString() + (odd == Odd::LinkToZero ? " (link)" : ""));
        {
            SCOPED_TRACE("config.log");
            freshCase();
            ReceiverOptions o = options(2);
            o.applyDeferred = true;
            started(o);
            putOdd(configLog(), odd);
            runFor(30);
            EXPECT_EQ(timesLogged(QStringLiteral("config.log cannot be read: ") + reason), 1)
                << "once, not at every tick:\n"
                << logged.join(u'\n').toStdString();
            EXPECT_EQ(QFileInfo(configLog()).isFile(), odd == Odd::Huge) << "left as it is";
            EXPECT_EQ(measurementTimes(archive()), timesFrom(QTime(9, 30), 10, 4))
                << "the receiver goes on recording";
            // Once it is gone the receiver has its file again.
            ASSERT_TRUE(QFile::remove(configLog()));
            runFor(1);
            EXPECT_TRUE(logMentions(QStringLiteral("config.log disappeared")));
            EXPECT_EQ(linesOf(configLog()).size(), 16);
        }
        {
            SCOPED_TRACE("autoconfig.log");
            freshCase();
            ReceiverOptions o = options(2);
            o.applyDeferred = true;
            o.applyAfterSeconds = 5;
            ReceiverEmulator &receiver = started(o);
            const ReceiverConfiguration before = receiver.configuration();
            requestImmediately({{true, 1, 7, 1021, 30, 0, 1, -40, 85}});
            putOdd(path(QStringLiteral("autoconfig.log")), odd);
            runFor(10);
            EXPECT_TRUE(logMentions(QStringLiteral("immediate request: autoconfig.log cannot be "
                                                   "read (") +
                                    reason + QStringLiteral("), nothing applied")))
                << logged.join(u'\n').toStdString();
            EXPECT_EQ(receiver.configuration().channels, before.channels);
            EXPECT_TRUE(logMentions(QStringLiteral("new config.log written")))
                << "the receiver still answers";
            EXPECT_EQ(linesOf(configLog()).size(), 16);
        }
    }
    EXPECT_LT(peakResidentKilobytes() - peakBefore, 64 * 1024) << "kilobytes more at the peak";
}

TEST_F(ReceiverEmulatorTest, APipeAsArchiveIsNotWrittenAndTheLinesComeOnceItIsGone) {
    const HangGuard guard;
    // The FIFO is in place before start.
    ASSERT_EQ(::mkfifo(QFile::encodeName(archive()).constData(), 0600), 0);
    started(options(2));  // a receiver whose archive cannot be written still starts
    // 25 ticks must log the refusal once and leave the pipe as it is.
    runFor(25);
    EXPECT_EQ(timesLogged(QStringLiteral("cannot write archive.txt: not a regular file")), 1)
        << logged.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo(archive()).isFile());

    ASSERT_TRUE(QFile::remove(archive()));
    // Once the pipe is gone, this tick at +26 s writes the header block and then the missed lines
    // for 9:30:00, 9:30:10 and 9:30:20.
    runFor(1);
    EXPECT_TRUE(logMentions(QStringLiteral("archive.txt written again")));
    EXPECT_TRUE(logMentions(QStringLiteral("header block written to archive.txt")));
    // The header block first, then every line missed, each at its own time.
    EXPECT_TRUE(linesOf(archive()).at(1).startsWith(modelToken));
    EXPECT_EQ(measurementTimes(archive()), timesFrom(QTime(9, 30), 10, 3));
    expectArchiveImports();
}

// An archive whose appends stop partway, as on a full disk (here the file size limit
// of the process makes the write stop after a few bytes): each failed append is cut off
// again, the archive keeps ending at a line end, and once writing works the missed lines
// follow at their own times.
TEST_F(ReceiverEmulatorTest, AnAppendThatFailsPartwayIsCutOffAndTriedAgain) {
    started(options(3));
    runFor(20);
    const QByteArray before = readAll(archive());
    ASSERT_TRUE(endsAtALineEnd(before));

    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit saved = limit;
    // Ignoring SIGXFSZ makes a write past the limit fail with "File too large" instead of ending
    // the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The limit allows 7 bytes beyond the current archive, so each append can write only part of
    // its line.
    limit.rlim_cur = static_cast<rlim_t>(before.size() + 7);  // a piece of the next line
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    for (int second = 0; second < 30; ++second) {
        runFor(1);
        // Each second's failed append must be cut back to exactly the earlier bytes.
        EXPECT_EQ(readAll(archive()), before) << "at second " << second;
    }
    // The old limit and handler are restored before the next tick, which writes the lines for
    // 9:30:00 through 9:30:50, six in all.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(timesLogged(QStringLiteral("cannot write archive.txt: File too large")), 1)
        << logged.join(u'\n').toStdString();

    runFor(1);
    EXPECT_TRUE(logMentions(QStringLiteral("archive.txt written again")));
    EXPECT_TRUE(endsAtALineEnd(readAll(archive())));
    EXPECT_EQ(measurementTimes(archive()), timesFrom(QTime(9, 30), 10, 6));
    expectArchiveImports();
    EXPECT_FALSE(logMentions(QStringLiteral("Unknown error")));
}

TEST_F(ReceiverEmulatorTest, AnArchiveEndingMidLineGetsItsNextLinesOnAFreshLine) {
    started(options(1));
    {
        QFile file(archive());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("9:30:0");  // what a writer that could not finish left
    }
    runFor(10);
    const QByteArray bytes = readAll(archive());
    // The partial "9:30:0" is closed with CRLF before the first tick's 9:30:00 line, so it stands
    // as a line of its own.
    EXPECT_TRUE(bytes.contains("\r\n9:30:0\r\n9:30:00 ")) << bytes.toStdString();
    EXPECT_TRUE(endsAtALineEnd(bytes));
}

// config.log that cannot be written (a folder in its place) is written at the first tick
// after the folder is gone; "new config.log written" is logged only then.
TEST_F(ReceiverEmulatorTest, AConfigLogThatCouldNotBeWrittenIsWrittenWhenItCan) {
    ReceiverOptions o = options(2);
    o.applyAfterSeconds = 5;
    ReceiverEmulator &receiver = started(o);
    requestImmediately({{true, 1, 1, 1021, 25, 0, 1, -40, 85}});
    // The tick at +1 s removes config.log, and a folder then takes its name.
    runFor(1);
    ASSERT_FALSE(QFile::exists(configLog()));
    ASSERT_TRUE(QDir(dir->path()).mkdir(QStringLiteral("config.log")));
    // By +21 s the 5 s wait is over: period 25 is in effect, the failed write is logged once, and
    // no success is logged.
    runFor(20);
    EXPECT_EQ(receiver.configuration().channels[0].period, 25);
    EXPECT_EQ(timesLogged(QStringLiteral("cannot write config.log: ")), 1)
        << logged.join(u'\n').toStdString();
    EXPECT_FALSE(logMentions(QStringLiteral("new config.log written")));
    EXPECT_FALSE(logMentions(QStringLiteral("Unknown error")));

    ASSERT_TRUE(QDir(dir->path()).rmdir(QStringLiteral("config.log")));
    // The tick after the folder is removed writes the file; later ticks must not write it again.
    runFor(1);
    EXPECT_EQ(timesLogged(QStringLiteral("new config.log written")), 1);
    ASSERT_EQ(linesOf(configLog()).size(), 16);
    EXPECT_EQ(valuesOf(linesOf(configLog())[8])[0], "25");
    runFor(5);
    EXPECT_EQ(timesLogged(QStringLiteral("new config.log written")), 1) << "written once";
}

}  // namespace
}  // namespace dravik::receiver
