// The two files of the device directory as text: reading config.log into table rows,
// the archive-time lines, and the lines of autoconfig.log both ways.

#include <gtest/gtest.h>

#include "data/ConfigLogFormat.h"
#include "support/ConfigLogBuilder.h"

namespace dravik::test {
namespace {

// Tests build the text lines of a config.log with configLogLines from a list of ConfigChannel
// values, turn them into bytes and then RadioLines, and hand those to readConfigLog, which returns
// an outcome, a message and the table rows. Refusal cases change or cut single lines of that built
// text and check that the message names the line counted from one. Archive-time lines are written
// into a line list with WriteArchiveTimes and then read back. Autoconfig lines go out through
// formatChannelRequest and come back through checkAutoconfigFields, and linesOf is the shared step
// from strings to RadioLines.
RadioLines linesOf(const QStringList &texts) {
    return RadioLines(configLogBytes(texts));
}

// Fields left unset keep the builder's defaults, which give the first channel number "5" and the
// second sensor ID "123". Integers lose leading zeros and a plus-free sign, so "0015" reads as
// "15" and "-05" as "-5". A cleared bound stays an empty cell, while the measured value "21,5" is
// kept as text with its comma.
TEST(ConfigLog, ReadsEveryRowWithIntegersInPlainForm) {
    ConfigChannel first;
    first.sensorId = QStringLiteral("0015");
    first.lower = QStringLiteral("-05");
    ConfigChannel second;
    second.number = QStringLiteral("7");
    second.lower.clear();
    second.upper = QStringLiteral("9999");
    second.unit = QStringLiteral("Hz");
    second.symbol = QStringLiteral("F");
    const ConfigLogRead read = readConfigLog(linesOf(configLogLines({first, second})));
    ASSERT_EQ(read.outcome, ConfigLogRead::Outcome::Read) << read.message.toStdString();
    const ConfigLog &log = read.log;
    EXPECT_EQ(log.name, "ND-3A");
    EXPECT_EQ(log.id, "000123");
    EXPECT_EQ(log.channelCount, 2);
    EXPECT_EQ(log.rows[RowSensorId], QStringList({"15", "123"}));
    EXPECT_EQ(log.rows[RowChannelNumber], QStringList({"5", "7"}));
    EXPECT_EQ(log.rows[RowSymbol], QStringList({"T", "F"}));
    EXPECT_EQ(log.rows[RowDecimalCode], QStringList({"2", "2"}));
    EXPECT_EQ(log.rows[RowLowerBound], QStringList({"-5", ""}));
    EXPECT_EQ(log.rows[RowUpperBound], QStringList({"100", "9999"}));
    EXPECT_EQ(log.rows[RowMeasured], QStringList({"21,5", "21,5"}));
    EXPECT_EQ(log.rows[RowUnit], QStringList({"oC", "Hz"}));
    EXPECT_EQ(log.times.startDate, QDate(2012, 6, 25));
    EXPECT_EQ(log.times.startTime, QTime(9, 30, 0));
    EXPECT_EQ(log.times.stopDate, QDate(2012, 6, 26));
    EXPECT_EQ(log.times.stopTime, QTime(18, 45, 0));
    EXPECT_EQ(log.times.period, QTime(0, 1, 0));
}

// The bound lines are read by their fixed columns: a blank at the start of a channel's
// column means no bound, and the next value goes to the next channel that has one.
TEST(ConfigLog, BoundsFollowTheFixedColumns) {
    QStringList texts = configLogLines({{}, {}, {}});
    texts[12] = QStringLiteral("Min граница        -50    7      ");  // channel 1 blank
    const ConfigLogRead read = readConfigLog(linesOf(texts));
    ASSERT_EQ(read.outcome, ConfigLogRead::Outcome::Read) << read.message.toStdString();
    EXPECT_EQ(read.log.rows[RowLowerBound], QStringList({"", "-50", "7"}));
}

TEST(ConfigLog, RefusesWhatTheTableCannotHold) {
    struct Case {
        const char *name;
        int line;
        const char *text;  // nullptr: drop the line and every line after it
        ConfigLogRead::Outcome outcome;
        const char *inMessage;
    };
    // The file that breaks off keeps nine lines, and the message gives 16 as the count a
    // config.log must have.
    const Case cases[] = {
        {"a token on line 0", 0, "x", ConfigLogRead::Outcome::HeaderBlock, ""},
        {"one line", 1, nullptr, ConfigLogRead::Outcome::HeaderBlock, ""},
        {"a file that breaks off", 9, nullptr, ConfigLogRead::Outcome::Content,
         "строка №10: файл кончается, а строк должно быть 16"},
        {"a marker among the sensor IDs", 7, "Sensor ID NoCon 1 2", ConfigLogRead::Outcome::Content,
         "строка №8: «NoCon» не является целым числом"},
        {"a bound line shorter than its last column", 13, "Max граница 1      2",
         ConfigLogRead::Outcome::Content, "строка №14: строка короче столбца канала 3"},
        {"a bound column without a value", 12, "Min граница 1      2      3x",
         ConfigLogRead::Outcome::Content, "строка №13: «3x» не является целым числом"},
        {"an archive start that is no date", 3, "Start  арх  00.00.0000 09:30:00",
         ConfigLogRead::Outcome::Content, "строка №4: не читается дата «00.00.0000»"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList texts = configLogLines({{}, {}, {}});
        if (c.text)
            texts[c.line] = QString::fromUtf8(c.text);
        else
            texts = texts.mid(0, c.line);
        const ConfigLogRead read = readConfigLog(linesOf(texts));
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_TRUE(read.message.contains(QString::fromUtf8(c.inMessage)))
            << read.message.toStdString();
    }
}

// countOf maps any refused read to -1, so 17 channels reading as -1 shows a refusal rather than a
// count that was cut down. Zero channels still read.
TEST(ConfigLog, ChannelCountComesFromLineSixUpToSixteen) {
    const auto countOf = [](int channels) {
        QStringList texts =
            configLogLines(std::vector<ConfigChannel>(static_cast<size_t>(channels)));
        const ConfigLogRead read = readConfigLog(linesOf(texts));
        return read.outcome == ConfigLogRead::Outcome::Read ? read.log.channelCount : -1;
    };
    EXPECT_EQ(countOf(0), 0);
    EXPECT_EQ(countOf(16), 16);
    EXPECT_EQ(countOf(17), -1);
}

TEST(ArchiveTimeLines, KeepTheirLabelsAndFormats) {
    QStringList lines = configLogLines({{}});
    WriteArchiveTimes(lines, {QDate(2026, 1, 2), QTime(3, 4, 5), QDate(2026, 12, 31),
                              QTime(23, 59, 0), QTime(0, 1, 0)});
    EXPECT_EQ(lines[3], "Start  арх  02.01.2026 03:04:05");
    EXPECT_EQ(lines[4], "Stop   арх  31.12.2026 23:59:00");
    EXPECT_EQ(lines[5], "Период арх  00.00.0000 00:01:00");
    EXPECT_EQ(immediateDateLine(QDateTime(QDate(2026, 12, 12), QTime(8, 5, 9))),
              "Дата   *    12.12.2026 08:05:09");
    // The lines still pass as a header block and read back.
    const ConfigLogRead read = readConfigLog(RadioLines(crLfBytes(lines)));
    ASSERT_EQ(read.outcome, ConfigLogRead::Outcome::Read);
    EXPECT_EQ(read.log.times.stopTime, QTime(23, 59, 0));
}

// Each line is 30 characters: number and channel in two digits, with '*' instead of a blank when
// the flag is true, then a five-digit field, two-digit, one-digit and one-digit fields, and two
// four-character bounds. A missing bound is written as "0000" and -5 as "-005".
TEST(AutoconfigLine, FieldsArePaddedToTheirWidths) {
    struct Case {
        ChannelRequest request;
        const char *line;
    };
    const Case cases[] = {
        {{1, true, 5, 123, 10, 0, 2, 0, 100}, "01*05  00123 10 0 2 0000 0100 "},
        {{1, false, 5, 123, 7, 8, 2, -5, std::nullopt}, "01 05  00123 07 8 2 -005 0000 "},
        {{99, false, 0, 99999, 60, 9, 3, 12, 9999}, "99 00  99999 60 9 3 0012 9999 "},
        {{0, false, 0, 0, 1, 0, 0, -999, 0}, "00 00  00000 01 0 0 -999 0000 "},
    };
    for (const Case &c : cases) {
        const auto line = formatChannelRequest(c.request);
        ASSERT_TRUE(line);
        EXPECT_EQ(*line, c.line);
        EXPECT_EQ(line->size(), 30);
    }
    // A value the field cannot hold is refused rather than written across its neighbour.
    ChannelRequest tooLong{100, false, 0, 0, 1, 0, 0, std::nullopt, std::nullopt};
    EXPECT_FALSE(formatChannelRequest(tooLong));
    tooLong = {1, false, 0, 0, 1, 0, 0, -1000, std::nullopt};
    EXPECT_FALSE(formatChannelRequest(tooLong));
    EXPECT_EQ(placeholderLine().size(), 30);
}

// Tabs and runs of asterisks separate fields like blanks, so the tab line splits into the same
// eight fields. "0123" in the five-wide field fails on width, and seven fields or a ninth token
// fail on count.
TEST(AutoconfigLine, CheckSplitsAtBlanksTabsAndAsterisks) {
    struct Case {
        QString line;
        AutoconfigCheck::Outcome outcome;
    };
    const Case cases[] = {
        {placeholderLine(), AutoconfigCheck::Outcome::Fields},
        {QStringLiteral("01*05  00123 10 0 2 0000 0100 "), AutoconfigCheck::Outcome::Fields},
        {QStringLiteral("01\t05**00123 10 0 2 0000 0100"), AutoconfigCheck::Outcome::Fields},
        {QStringLiteral("01*05  0123 10 0 2 0000 0100 "), AutoconfigCheck::Outcome::FieldWidths},
        {QStringLiteral("01*05  00123 10 0 2 0000 "), AutoconfigCheck::Outcome::FieldCount},
        {QStringLiteral("01*05  00123 10 0 2 0000 0100 x"), AutoconfigCheck::Outcome::FieldCount},
        {QStringLiteral("01*05  00123 1x 0 2 0000 0100 "), AutoconfigCheck::Outcome::NotANumber},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const AutoconfigCheck check = checkAutoconfigFields(linesOf({c.line}), 0);
        EXPECT_EQ(check.outcome, c.outcome);
    }
    // Index 1 asks for a second line of a one-line input, which is reported as MissingLine.
    EXPECT_EQ(checkAutoconfigFields(linesOf({placeholderLine()}), 1).outcome,
              AutoconfigCheck::Outcome::MissingLine);
    // number takes the field index from zero, so on "01*05  00123 10 8 2 -005 0100" field 1 gives
    // 5, field 4 gives 8 and field 6 parses "-005" as -5.
    const AutoconfigCheck check =
        checkAutoconfigFields(linesOf({QStringLiteral("01*05  00123 10 8 2 -005 0100 ")}), 0);
    EXPECT_EQ(check.fields.number(1), 5);
    EXPECT_EQ(check.fields.number(4), 8);
    EXPECT_EQ(check.fields.number(6), -5);
}

// unitCodeOf maps a unit name to its code and unitSymbol maps a code to a one-letter symbol. "OC"
// differs from the default unit "oC" only in case, so it finds no code.
TEST(UnitList, CodesAndSymbols) {
    EXPECT_EQ(unitList().size(), unitCount);
    EXPECT_EQ(unitCodeOf(QStringLiteral("Hz")), 8);
    EXPECT_EQ(unitSymbol(8), "F");
    EXPECT_EQ(unitCodeOf(QStringLiteral("%")), 3);
    EXPECT_EQ(unitSymbol(3), "R");
    EXPECT_EQ(unitCodeOf(QStringLiteral("OC")), std::nullopt);  // exact, case-sensitive
    EXPECT_EQ(unitSymbol(5), "P");
}

}  // namespace
}  // namespace dravik::test
