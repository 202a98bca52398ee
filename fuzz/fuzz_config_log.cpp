// The receiver's config.log as it comes from the device directory: any bytes read into
// the table rows, checked against the file's own lines; the same file loaded into both
// tables of the configurator; the archive times written back and read again; and a
// request saved from the receiver's own table, which the comparison must find applied.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "common/ProgressState.h"
#include "common/RuFormat.h"
#include "common/ScriptedDialogs.h"
#include "configurator/Configurator.h"
#include "configurator/DevicePaths.h"
#include "data/ConfigLogFormat.h"
#include "data/GraphRegistry.h"
#include "data/RadioFormat.h"
#include "data/RadioLines.h"

namespace {

using namespace dravik;
using fuzz::quoted;

constexpr int labelWidth = 12;       // the label of a bound line
constexpr int boundColumnWidth = 7;  // each channel's column after it
const int integerRows[] = {RowConfiguration, RowSensorId,   RowPeriod,
                           RowChannelNumber, RowLowerBound, RowUpperBound};

std::string where(int row, int cell) {
    return "row " + std::to_string(row) + ", cell " + std::to_string(cell);
}

// A device directory made once: config.log is rewritten for every input and recorded
// in a path.ini of its own.
struct Device {
    QTemporaryDir dir;
    QString configPath = dir.filePath(QStringLiteral("config.log"));
    QString requestPath = dir.filePath(QStringLiteral("autoconfig.log"));
    DevicePaths paths{dir.filePath(QStringLiteral("path.ini"))};
    Device() {
        FUZZ_CHECK(dir.isValid());
        FUZZ_CHECK(!paths.record(QStringLiteral("config.log"), configPath));
    }
    void write(const QByteArray &bytes) const {
        QFile file(configPath);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
};

// What the reader promises of a file it read: at most 16 channels, no row longer than
// the channel count, whole numbers in plain form where the table shows numbers, and the
// bound rows following the fixed columns of their lines.
void checkRead(const ConfigLogRead &read, const RadioLines &lines) {
    const ConfigLog &log = read.log;
    const int n = log.channelCount;
    FUZZ_CHECK(n >= 0 && n <= receiverChannels, std::to_string(n) + " channels");
    for (int row = 0; row < configRows; ++row)
        FUZZ_CHECK(log.rows[size_t(row)].size() <= n,
                   "row " + std::to_string(row) + " has " +
                       std::to_string(log.rows[size_t(row)].size()) + " cells for " +
                       std::to_string(n) + " channels");
    for (const int row : integerRows) {
        const QStringList &cells = log.rows[size_t(row)];
        for (int k = 0; k < cells.size(); ++k) {
            if (cells[k].isEmpty() && (row == RowLowerBound || row == RowUpperBound))
                continue;
            const auto value = parseInteger(cells[k]);
            FUZZ_CHECK(value && QString::number(*value) == cells[k],
                       where(row, k) + ": " + quoted(cells[k]));
        }
    }
    for (const auto &[line, row] : {std::pair{12, RowLowerBound}, std::pair{13, RowUpperBound}}) {
        const QString text = lines.text(line);
        const QStringList &cells = log.rows[size_t(row)];
        FUZZ_CHECK(cells.size() == n, where(row, int(cells.size())));
        for (int k = 0; k < n; ++k) {
            const QChar first = text.at(labelWidth + boundColumnWidth * k);
            const bool blank = first == u' ' || first == u'\t';
            FUZZ_CHECK(cells[k].isEmpty() == blank, where(row, k) + ": " + quoted(cells[k]));
        }
    }
    for (const int row : {RowSymbol, RowDecimalCode, RowMeasured, RowUnit})
        for (const QString &cell : log.rows[size_t(row)])
            FUZZ_CHECK(SplitTokens(cell) == QStringList{cell},
                       "row " + std::to_string(row) + " holds no token: " + quoted(cell));
    const ArchiveTimes &times = log.times;
    FUZZ_CHECK(times.startDate.isValid() && times.startTime.isValid() && times.stopDate.isValid() &&
               times.stopTime.isValid() && times.period.isValid());
}

// The archive times written into the file's lines come back as they were written, and
// nothing else the table shows changes.
void checkArchiveTimes(const ConfigLog &log, const RadioLines &lines) {
    QStringList texts = decodedLines(lines);
    ArchiveTimes times = log.times;
    // Other times than the file's own, so that the lines really change.
    times.startTime = times.startTime.addSecs(3601);
    times.stopDate =
        times.stopDate.addDays(-1).isValid() ? times.stopDate.addDays(-1) : times.stopDate;
    times.period = QTime(23, 59, 59);
    WriteArchiveTimes(texts, times);
    const RadioLines written(crLfBytes(texts));
    FUZZ_CHECK(decodedLines(written) == texts);
    const ConfigLogRead again = readConfigLog(written);
    FUZZ_CHECK(again.outcome == ConfigLogRead::Outcome::Read, quoted(again.message));
    FUZZ_CHECK(again.log.times == times, quoted(configDateText(again.log.times.startDate)) + " " +
                                             quoted(configTimeText(again.log.times.startTime)) +
                                             " for " + quoted(configDateText(times.startDate)) +
                                             " " + quoted(configTimeText(times.startTime)));
    FUZZ_CHECK(again.log.rows == log.rows && again.log.name == log.name && again.log.id == log.id &&
               again.log.channelCount == log.channelCount);
}

// The window's load of both tables agrees with the reader: the table gets the caption
// column and one column per channel and shows every cell read; a refusal shows one
// message.
void checkTables(Configurator &configurator, const ScriptedDialogs &dialogs,
                 const ConfigLogRead &read, const QString &path) {
    const bool loaded = configurator.loadBothTables(path);
    FUZZ_CHECK(loaded == (read.outcome == ConfigLogRead::Outcome::Read));
    if (!loaded) {
        // The same message for each table.
        FUZZ_CHECK(dialogs.messages().size() == 2, std::to_string(dialogs.messages().size()));
        return;
    }
    FUZZ_CHECK(dialogs.messages().isEmpty(), quoted(dialogs.messages().join(u'|')));
    const int n = read.log.channelCount;
    FUZZ_CHECK(configurator.channelCount == n);
    FUZZ_CHECK(configurator.boxCount == n + 1);
    for (const TextGrid *grid : {&configurator.conftable, &configurator.mirror}) {
        FUZZ_CHECK(grid->columnCount() == n + 1, std::to_string(grid->columnCount()));
        for (int row = 0; row < configRows; ++row)
            for (int c = 1; c <= n; ++c)
                FUZZ_CHECK(grid->text(row, c) == read.log.rows[size_t(row)].value(c - 1),
                           where(row, c));
    }
    FUZZ_CHECK(configurator.times == read.log.times);
    FUZZ_CHECK(configurator.namedat.text(0, 1) == read.log.name &&
               configurator.namedat.text(1, 1) == read.log.id &&
               configurator.namedat.text(3, 1) == path);
    // Every cell offers an editor or none without failing.
    for (int row = 0; row < configRows; ++row)
        for (int c = 0; c <= receiverChannels + 1; ++c)
            configurator.editorFor(c, row);
}

// A request made from the receiver's own table, every channel selected: what Save
// writes the comparison reads, and every cell it compares is green.
void checkRequestRoundTrip(Configurator &configurator, ScriptedDialogs &dialogs,
                           const Device &device) {
    const int n = configurator.channelCount;
    QFile::remove(device.requestPath);
    configurator.clickCheckBox(0, true);
    const Configurator::SaveResult saved = configurator.saveRequest();
    FUZZ_CHECK(!saved.configWritten);
    if (!saved.requestWritten) {
        // Refused by the table's checks, with their message; or no channel to select.
        FUZZ_CHECK(!dialogs.messages().isEmpty() || n == 0);
        return;
    }
    FUZZ_CHECK(n > 0 && dialogs.messages().isEmpty(), quoted(dialogs.messages().join(u'|')));
    QFile file(device.requestPath);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    const RadioLines request(file.readAll());
    FUZZ_CHECK(request.count() == receiverChannels, std::to_string(request.count()));
    for (int i = 0; i < receiverChannels; ++i) {
        const QString line = request.text(i);
        FUZZ_CHECK(line.size() == 30, quoted(line));
        FUZZ_CHECK(i >= n || line[2] == u'*', quoted(line));
        FUZZ_CHECK(i < n || line == placeholderLine(), quoted(line));
    }

    configurator.CompareWithDevice();
    FUZZ_CHECK(dialogs.messages().isEmpty(), quoted(dialogs.messages().join(u'|')));
    for (int c = 1; c <= n; ++c) {
        const auto &colors = configurator.fontColor[size_t(c - 1)];
        for (const int row :
             {RowPeriod, RowChannelNumber, RowSensorId, RowSymbol, RowDecimalCode, RowUnit})
            FUZZ_CHECK(colors[size_t(row)] == colorGreen, where(row, c));
        for (const int row : {RowLowerBound, RowUpperBound}) {
            const bool bound = !configurator.mirror.text(row, c).isEmpty();
            FUZZ_CHECK(colors[size_t(row)] == (bound ? colorGreen : colorBlack), where(row, c));
        }
        FUZZ_CHECK(colors[RowConfiguration] == colorBlack && colors[RowMeasured] == colorBlack);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const Device device;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const RadioLines lines(bytes);
    const ConfigLogRead read = readConfigLog(lines);

    // A file that breaks off inside its 16 lines is refused as such; any other is refused
    // for the header block exactly when the block reader refuses it.
    GraphRegistry none;
    const bool blockPasses = ReadHeaderBlock(lines, 0, false, false, none).ok;
    if (lines.count() >= 2 && lines.count() < headerBlockLines) {
        FUZZ_CHECK(!blockPasses);
        FUZZ_CHECK(read.outcome == ConfigLogRead::Outcome::Content);
    } else {
        FUZZ_CHECK(blockPasses == (read.outcome != ConfigLogRead::Outcome::HeaderBlock));
    }
    FUZZ_CHECK((read.outcome == ConfigLogRead::Outcome::Content) == !read.message.isEmpty(),
               quoted(read.message));
    if (read.outcome == ConfigLogRead::Outcome::Read) {
        checkRead(read, lines);
        checkArchiveTimes(read.log, lines);
    }

    device.write(bytes);
    ScriptedDialogs dialogs;
    ProgressState progress;
    DevicePaths paths = device.paths;
    Configurator configurator(dialogs, paths, progress);
    checkTables(configurator, dialogs, read, device.configPath);
    if (read.outcome == ConfigLogRead::Outcome::Read)
        checkRequestRoundTrip(configurator, dialogs, device);
    return 0;
}
