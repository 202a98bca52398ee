#include "data/ConfigLogFormat.h"

#include "common/Cp1251.h"
#include "common/FileAccess.h"
#include "common/RuFormat.h"
#include "data/GraphRegistry.h"
#include "data/RadioFormat.h"

namespace dravik {

namespace {

// Where the values of the bound lines begin, and how wide each channel's column is.
constexpr int labelWidth = 12;
// With 3 channels, channel k's column starts at 12 + 7 * (k - 1), so channel 3 begins at character
// 26.
constexpr int boundColumnWidth = 7;

QString lineMessage(int line, const QString &what) {
    return QStringLiteral("строка №%1: %2").arg(line + 1).arg(what);
}

QString notAnInteger(const QString &value) {
    return QStringLiteral("«%1» не является целым числом").arg(value);
}

QDate dateOf(const QString &text) {
    const auto days = parseDate(text);
    // A date that does not parse gives a null QDate, which fails the isValid test in readTime.
    return days ? dateTimeFromNumber(*days).date() : QDate();
}

QTime timeOf(const QString &text) {
    const auto fraction = parseTimeOfDay(text);
    if (!fraction)
        return {};
    // The cap keeps a fraction that rounds to a full day inside the day: 0.999995 gives 86399.57
    // seconds, rounded to 86400, then held at 86399, which is 23:59:59.
    return QTime::fromMSecsSinceStartOfDay(
        std::min(static_cast<int>(std::lround(*fraction * 86400.0)), 86399) * 1000);
}

}  // namespace

QString oversizedConfigFileMessage(const QString &path, qint64 size) {
    return QStringLiteral(
               "Ошибка в формате файла \"%1\": в нём %2, а в config.log и "
               "autoconfig.log бывает не больше %3. Проверьте формат!")
        .arg(path, byteCountText(size), byteCountText(configFileLimit));
}

QString configDateText(const QDate &date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString configTimeText(const QTime &time) {
    return time.toString(QStringLiteral("hh:mm:ss"));
}

ConfigLogRead readConfigLog(const RadioLines &lines) {
    ConfigLogRead read;
    // A file that breaks off inside its 16 lines is told as such, naming where it ends,
    // and changes nothing (a single line fails the block check like any other).
    if (const int count = lines.count(); count >= 2 && count < headerBlockLines) {
        read.outcome = ConfigLogRead::Outcome::Content;
        read.message = lineMessage(
            count, QStringLiteral("файл кончается, а строк должно быть %1").arg(headerBlockLines));
        return read;
    }
    GraphRegistry none;  // with both options clear the block reader creates no graphs
    const HeaderBlock block = ReadHeaderBlock(lines, 0, false, false, none);
    // The outcome stays HeaderBlock, the default, and no message is set.
    if (!block.ok)
        return read;
    read.outcome = ConfigLogRead::Outcome::Content;
    ConfigLog &log = read.log;
    const int n = block.sensorCount;
    log.channelCount = n;
    // Sets the message of a value that cannot be read and gives false.
    const auto fail = [&read](int line, const QString &what) {
        read.message = lineMessage(line, what);
        return false;
    };

    // A one-token line gives the same text as both name and id, and an empty line gives two empty
    // texts.
    const QStringList identity = SplitTokens(lines.text(1));
    log.name = identity.value(0);
    log.id = identity.isEmpty() ? QString() : identity.last();

    // Archive start and stop: token 2 a date, token 3 a time; the period: token 3.
    const auto readTime = [&](int line, QDate *date, QTime *time) {
        const QStringList tokens = SplitTokens(lines.text(line));
        // A null date pointer skips token 2, because the period line carries no date to check.
        if (date && !(*date = dateOf(tokens.value(2))).isValid())
            return fail(line, QStringLiteral("не читается дата «%1»").arg(tokens.value(2)));
        if (!(*time = timeOf(tokens.value(3))).isValid())
            return fail(line, QStringLiteral("не читается время «%1»").arg(tokens.value(3)));
        return true;
    };
    // The || chain stops at the first failing line, so later lines are not read and the outcome
    // stays Content.
    if (!readTime(3, &log.times.startDate, &log.times.startTime) ||
        !readTime(4, &log.times.stopDate, &log.times.stopTime) ||
        !readTime(5, nullptr, &log.times.period))
        return read;

    // Rows of whole numbers, of texts taken as they are, and the two bound lines.
    struct Source {
        int line;
        int row;
        int firstValue;  // token of channel 1
        bool integers;
    };
    constexpr Source sources[] = {
        {6, RowConfiguration, 2, true}, {7, RowSensorId, 2, true}, {8, RowPeriod, 2, true},
        {9, RowChannelNumber, 2, true}, {10, RowSymbol, 2, false}, {11, RowDecimalCode, 3, false},
        {14, RowMeasured, 2, false},    {15, RowUnit, 2, false},
    };
    for (const Source &source : sources) {
        const QStringList tokens = SplitTokens(lines.text(source.line));
        QStringList &cells = log.rows[source.row];
        // Lines 11 and 14 are not checked by the block reader and may hold more values
        // than there are channels: the table has no column for the rest.
        const qsizetype end = std::min<qsizetype>(tokens.size(), source.firstValue + n);
        for (qsizetype i = source.firstValue; i < end; ++i) {
            if (!source.integers) {
                cells.append(tokens.at(i));
                continue;
            }
            const auto value = parseInteger(tokens.at(i));
            // One bad integer ends the whole read.
            if (!value) {
                fail(source.line, notAnInteger(tokens.at(i)));
                return read;
            }
            cells.append(QString::number(*value));
        }
    }
    // Bound lines are read by column rather than by token. A blank first character at a channel's
    // column gives an empty cell, and the tokens after the label fill only the non-blank columns,
    // in order.
    for (const auto &[line, row] : {std::pair{12, RowLowerBound}, std::pair{13, RowUpperBound}}) {
        const QString text = lines.text(line);
        const QStringList values = SplitTokens(text).mid(2);
        // The line must reach the last channel's column so that text.at stays in range: with n = 3
        // it needs more than 12 + 14 = 26 characters.
        if (n > 0 && text.size() <= labelWidth + boundColumnWidth * (n - 1)) {
            fail(line, QStringLiteral("строка короче столбца канала %1").arg(n));
            return read;
        }
        // next counts the tokens used so far, and falls behind k at each blank column.
        qsizetype next = 0;
        QStringList &cells = log.rows[row];
        for (int k = 0; k < n; ++k) {
            const QChar first = text.at(labelWidth + boundColumnWidth * k);
            if (first == u' ' || first == u'\t') {
                cells.append(QString());
                continue;
            }
            // Running out of tokens at a non-blank column is reported with that channel's number.
            const auto value = next < values.size() ? parseInteger(values.at(next)) : std::nullopt;
            if (!value) {
                fail(line, next < values.size()
                               ? notAnInteger(values.at(next))
                               : QStringLiteral("нет значения для канала %1").arg(k + 1));
                return read;
            }
            cells.append(QString::number(*value));
            ++next;
        }
    }
    // Read is set only after every row has passed.
    read.outcome = ConfigLogRead::Outcome::Read;
    return read;
}

// One text per line, in order, so the indexes match those readConfigLog and WriteArchiveTimes use.
QStringList decodedLines(const RadioLines &lines) {
    QStringList texts;
    texts.reserve(lines.count());
    for (int i = 0; i < lines.count(); ++i)
        texts.append(lines.text(i));
    return texts;
}

// Every line, the last one included, ends in CR LF, and an empty list gives no bytes.
QByteArray crLfBytes(const QStringList &lines) {
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += encode1251(line);
        bytes += "\r\n";
    }
    return bytes;
}

void WriteArchiveTimes(QStringList &lines, const ArchiveTimes &times) {
    lines[3] = QStringLiteral("Start  арх  ") + configDateText(times.startDate) + QLatin1Char(' ') +
               configTimeText(times.startTime);
    lines[4] = QStringLiteral("Stop   арх  ") + configDateText(times.stopDate) + QLatin1Char(' ') +
               configTimeText(times.stopTime);
    // The zero date keeps the period at token 3, where readConfigLog reads it.
    lines[5] = QStringLiteral("Период арх  00.00.0000 ") + configTimeText(times.period);
}

QString immediateDateLine(const QDateTime &now) {
    return QStringLiteral("Дата   *    ") + now.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

}  // namespace dravik
