#include "receiver/ReceiverConfiguration.h"

#include <array>
#include <cmath>

#include "common/Cp1251.h"
#include "common/RuFormat.h"
#include "data/ConfigLogFormat.h"
#include "data/RadioFormat.h"

namespace dravik::receiver {

namespace {

// Labels of lines 2 to 5 are 12 characters wide, so their values start in column 13.
constexpr int labelWidth = 12;
// Every channel value owns a 7-character column; the bound lines depend on it.
constexpr int columnWidth = 7;

// These values are indices into the list headerLines builds, where index 0 is an empty line, so
// the receiver's identity sits at 1.
enum Line {
    identityLine = 1,
    dateLine = 2,
    startLine = 3,
    stopLine = 4,
    archivePeriodLine = 5,
    configLine = 6,
    sensorIdLine = 7,
    periodLine = 8,
    channelNumberLine = 9,
    symbolLine = 10,
    decimalLine = 11,
    lowerBoundLine = 12,
    upperBoundLine = 13,
    measuredLine = 14,
    unitLine = 15,
};

// Each label fills exactly 12 characters. The period label also holds a dummy date, so the period
// is the fourth token, as readArchiveTimes expects.
const QString startLabel = QStringLiteral("Start  арх  ");
const QString stopLabel = QStringLiteral("Stop   арх  ");
const QString periodLabel = QStringLiteral("Период арх  00.00.0000 ");

QString withoutTrailingBlanks(QString text) {
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// A label, then one value per 7-character column. A label of 12 characters or more is
// followed by one blank so that it never runs into the first value.
QString channelRow(const QString &label, const QStringList &values) {
    // "Sensor ID" (9 characters) is padded to 12; "Конфиг. канала" (14) gets one blank. A value
    // "1021" becomes "1021   ", and the row's trailing blanks are cut at the end.
    QString row = label.size() < labelWidth ? label.leftJustified(labelWidth) : label + u' ';
    for (const QString &value : values)
        row += value.size() < columnWidth ? value.leftJustified(columnWidth) : value + u' ';
    return withoutTrailingBlanks(row);
}

// A bound line keeps its fixed columns to the end: the viewer finds a channel's bound by
// the first character of its column, so a channel without one needs its blanks.
QString boundRow(const QString &label, const std::vector<std::optional<int>> &bounds) {
    // No blanks are cut here: bounds {-40, none} give "-40" padded to 7, then 7 blanks.
    QString row = label.leftJustified(labelWidth);
    for (const std::optional<int> &bound : bounds)
        row += (bound ? QString::number(*bound) : QString()).leftJustified(columnWidth);
    return row;
}

template <typename Field>
QStringList valuesOf(const ReceiverConfiguration &config, Field field) {
    QStringList values;
    for (const ReceiverChannel &channel : config.channels)
        values << field(channel);
    return values;
}

// Rebuilding from the date and the clock time alone keeps the written clock values as they are, as
// local time, instead of converting them.
QDateTime localTime(double days) {
    const QDateTime utc = dateTimeFromNumber(days);
    return QDateTime(utc.date(), utc.time());
}

// A missing line yields no tokens, so every caller's token-count check fails on it.
QStringList tokensOf(const RadioLines &lines, int line) {
    return lines.contains(line) ? SplitTokens(lines.text(line)) : QStringList();
}

// On the start and stop lines, tokens 2 and 3 are the date and the time, after the label's two
// words.
std::optional<QDateTime> dateAndTimeOf(const RadioLines &lines, int line) {
    const QStringList tokens = tokensOf(lines, line);
    if (tokens.size() < 4)
        return std::nullopt;
    const std::optional<double> days = parseDateTime(tokens[2] + u' ' + tokens[3]);
    if (!days)
        return std::nullopt;
    return localTime(*days);
}

struct Prototype {
    int unitCode;
    int decimalCode;
    int period;
    std::optional<int> lowerBound;
    std::optional<int> upperBound;
};

// What a fresh receiver's sensors measure, channel after channel.
const std::array<Prototype, 8> prototypes = {{
    {0, 1, 10, -40, 85},
    {1, 2, 10, std::nullopt, std::nullopt},
    {3, 1, 20, 0, 100},
    {4, 2, 30, std::nullopt, std::nullopt},
    {8, 1, 10, 45, 55},
    {6, 0, 60, std::nullopt, std::nullopt},
    {2, 1, 15, -50, 500},
    {9, 0, 5, std::nullopt, std::nullopt},
}};

}  // namespace

// The time goes through the day-number form so the text matches the pattern the reader parses.
QString dateAndTimeText(const QDateTime &time) {
    return formatDateTimePattern(numberFromDateTime(time), u"dd.MM.yyyy hh:mm:ss");
}

// Hours do not wrap: 3725 seconds gives "01:02:05", and 90000 gives "25:00:00".
QString periodText(int seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

ReceiverConfiguration freshConfiguration(int channels, const QDateTime &now) {
    ReceiverConfiguration config;
    // Dropping the milliseconds makes the start equal to what the seconds-only text reads back.
    const QDateTime start = now.addMSecs(-now.time().msec());
    config.archive = {start, start.addDays(30), 10};
    for (int k = 0; k < channels; ++k) {
        // Channels past the eighth reuse the prototypes from the start: k = 8 takes the first one,
        // with sensor ID 1029.
        const Prototype &kind = prototypes[static_cast<size_t>(k) % prototypes.size()];
        ReceiverChannel channel;
        channel.sensorId = 1021 + k;
        channel.period = kind.period;
        channel.channelNumber = k + 1;
        channel.unitCode = kind.unitCode;
        channel.decimalCode = kind.decimalCode;
        channel.lowerBound = kind.lowerBound;
        channel.upperBound = kind.upperBound;
        config.channels.push_back(channel);
    }
    return config;
}

QStringList headerLines(const ReceiverConfiguration &config, const QDateTime &now,
                        const QStringList &readings) {
    const auto number = [](int value) { return QString::number(value); };
    std::vector<std::optional<int>> lower, upper;
    for (const ReceiverChannel &channel : config.channels) {
        lower.push_back(channel.lowerBound);
        upper.push_back(channel.upperBound);
    }
    // Missing readings are filled with the no-connection marker, and extra readings are cut by
    // mid() below.
    QStringList measured = readings;
    while (measured.size() < static_cast<qsizetype>(config.channels.size()))
        measured << noConnectionMarker;
    // Each position in this list matches the Line enum above.
    return {
        QString(),
        config.name + u' ' + config.id,
        QStringLiteral("Дата").leftJustified(labelWidth) + dateAndTimeText(now),
        startLabel + dateAndTimeText(config.archive.start),
        stopLabel + dateAndTimeText(config.archive.stop),
        periodLabel + periodText(config.archive.periodSeconds),
        channelRow(QStringLiteral("Конфиг. канала"),
                   valuesOf(config, [&](const auto &c) { return number(c.configValue); })),
        channelRow(QStringLiteral("Sensor ID"),
                   valuesOf(config, [&](const auto &c) { return number(c.sensorId); })),
        channelRow(QStringLiteral("Период передачи"),
                   valuesOf(config, [&](const auto &c) { return number(c.period); })),
        channelRow(QStringLiteral("Номер канала"),
                   valuesOf(config, [&](const auto &c) { return number(c.channelNumber); })),
        channelRow(QStringLiteral("Символ индикации"),
                   valuesOf(config, [](const auto &c) { return unitSymbol(c.unitCode); })),
        channelRow(QStringLiteral("Код десят. точки"),
                   valuesOf(config, [&](const auto &c) { return number(c.decimalCode); })),
        boundRow(QStringLiteral("Min граница"), lower),
        boundRow(QStringLiteral("Max граница"), upper),
        channelRow(QStringLiteral("Измер. значение"), measured.mid(0, config.channels.size())),
        channelRow(QStringLiteral("Единица измерения"),
                   valuesOf(config, [](const auto &c) { return unitText(c.unitCode); })),
    };
}

// Every line, the last included, ends with CR LF.
QByteArray fileBytes(const QStringList &lines) {
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += encode1251(line) + "\r\n";
    return bytes;
}

bool asksForImmediateConfiguration(const RadioLines &lines) {
    const QStringList tokens = tokensOf(lines, dateLine);
    // A '*' as the second token on the date line, where the date itself would stand, asks for
    // immediate configuration.
    return tokens.size() >= 2 && tokens[1] == u'*';
}

ArchiveTimesRead readArchiveTimes(const RadioLines &lines) {
    ArchiveTimesRead result;
    const std::optional<QDateTime> start = dateAndTimeOf(lines, startLine);
    const std::optional<QDateTime> stop = dateAndTimeOf(lines, stopLine);
    const QStringList periodTokens = tokensOf(lines, archivePeriodLine);
    const std::optional<double> period =
        periodTokens.size() >= 4 ? parseTimeOfDay(periodTokens[3]) : std::nullopt;
    if (!start || !stop || !period) {
        // The error names the first of the three lines that failed.
        const int line = !start ? startLine : !stop ? stopLine : archivePeriodLine;
        result.error = QStringLiteral("line %1 holds no archive time").arg(line);
        return result;
    }
    // The period, a fraction of a day, becomes whole seconds, rounded: "00:00:10" gives 10.
    result.times = ArchiveTimes{*start, *stop, static_cast<int>(std::lround(*period * 86400))};
    return result;
}

ConfigRead readConfigLog(const RadioLines &lines) {
    ConfigRead result;
    // The same reader as the configurator's: the receiver and the viewer agree on every
    // value of the file, the bound lines' fixed columns included.
    const ConfigLogRead read = dravik::readConfigLog(lines);
    if (read.outcome != ConfigLogRead::Outcome::Read) {
        // A HeaderBlock outcome means the file is an archive header, not a configuration.
        result.error = read.outcome == ConfigLogRead::Outcome::HeaderBlock
                           ? QStringLiteral("not a receiver's configuration")
                           : read.message;
        return result;
    }
    const ConfigLog &log = read.log;
    // A configuration without a receiver name is refused before any channel is read.
    if (log.name.isEmpty()) {
        result.error = QStringLiteral("line 1 names no receiver");
        return result;
    }
    const ArchiveTimesRead times = readArchiveTimes(lines);
    if (!times.times) {
        result.error = times.error;
        return result;
    }
    ReceiverConfiguration config;
    config.name = log.name;
    config.id = log.id;
    config.archive = *times.times;
    for (int k = 0; k < log.channelCount; ++k) {
        const auto cell = [&log, k](int row) { return log.rows[size_t(row)].value(k); };
        // Rows 0 to 3 are whole numbers already; the decimal-point code and the unit are
        // read as this receiver needs them.
        const std::optional<qint32> decimal = parseInteger(cell(RowDecimalCode));
        const std::optional<int> code = unitCodeOf(cell(RowUnit));
        // Either failure ends the read; the message names the channel from 1 and quotes its cell.
        if (!decimal || !code) {
            result.error = !decimal ? QStringLiteral("channel %1: \"%2\" is no decimal-point code")
                                          .arg(k + 1)
                                          .arg(cell(RowDecimalCode))
                                    : QStringLiteral("channel %1: unknown unit \"%2\"")
                                          .arg(k + 1)
                                          .arg(cell(RowUnit));
            return result;
        }
        const auto bound = [&cell](int row) -> std::optional<int> {
            return parseInteger(cell(row));  // an empty cell: no bound
        };
        ReceiverChannel channel;
        channel.configValue = cell(RowConfiguration).toInt();
        channel.sensorId = cell(RowSensorId).toInt();
        channel.period = cell(RowPeriod).toInt();
        channel.channelNumber = cell(RowChannelNumber).toInt();
        channel.decimalCode = *decimal;
        channel.unitCode = *code;
        channel.lowerBound = bound(RowLowerBound);
        channel.upperBound = bound(RowUpperBound);
        config.channels.push_back(channel);
    }
    // The configuration is set only once every channel has been read, so any error leaves it
    // empty.
    result.config = config;
    return result;
}

}  // namespace dravik::receiver
