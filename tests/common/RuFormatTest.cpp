/*
 * Pins down the Russian-style formatting and parsing of numbers, and of date-times held as
 * fractional day counts. Date-time cases run through a parameterised fixture named after each
 * case, and are checked both ways, including random round trips to the millisecond. Number text
 * uses a decimal comma and an upper-case E exponent. A process locale with a decimal comma is
 * shown to change none of the output or parsing. Month abbreviations, label patterns, time and
 * date parsing and Russian noun forms for counts complete the file.
 */
#include "common/RuFormat.h"

#include <gtest/gtest.h>

#include <charconv>

#include <algorithm>

#include <QTimeZone>

#include <cctype>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dravik {
namespace {

// NaN and the infinities are not dates and must format as NAN, INF and -INF.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// 25.06.2012 is day 41085.
constexpr double kJune25 = 41085;

// Turns the time into seconds and then into a fraction of 86400. For example at(0, 0, 0, 5) is
// 5/86400, about 0.0000579. ms is divided by 1000 and not rounded, so 0.4 ms stays in the value.
double at(double day, int hours, int minutes, int seconds, double ms = 0) {
    return day + ((hours * 60 + minutes) * 60 + seconds + ms / 1000) / 86400;
}

// ---------------------------------------------------------------------------------------
// Date-time numbers

struct DateTimeCase {
    // Printed by PrintTo and, with every character that is not a letter or digit turned into '_',
    // used as the test name, so it must stay unique after that change.
    const char *name;
    // Whole days from 30.12.1899, the origin case, plus the time of day as a fraction.
    double days;
    QDate date;
    QTime time;
    const char *dateText;
    const char *timeText;
    // dateTimeText leaves the time out only when the rounded time is exactly midnight, as the
    // 'midnight' and '0.4 ms' cases show, while longTimeText always writes it.
    const char *dateTimeText;
};

// In 'negative rounds into the next day', -1.9999999999 has whole part -1, giving 29.12.1899, and
// its fraction rounds up to a full day, landing on 30.12.1899 at midnight.
const DateTimeCase kDateTimeCases[] = {
    {"origin", 0, {1899, 12, 30}, {0, 0}, "30.12.1899", "0:00:00", "30.12.1899"},
    {"morning",
     at(kJune25, 9, 30, 0),
     {2012, 6, 25},
     {9, 30},
     "25.06.2012",
     "9:30:00",
     "25.06.2012 9:30:00"},
    {"midnight", kJune25, {2012, 6, 25}, {0, 0}, "25.06.2012", "0:00:00", "25.06.2012"},
    {"seconds after midnight",
     at(0, 0, 0, 5),
     {1899, 12, 30},
     {0, 0, 5},
     "30.12.1899",
     "0:00:05",
     "30.12.1899 0:00:05"},
    {"last second",
     at(kJune25, 23, 59, 59),
     {2012, 6, 25},
     {23, 59, 59},
     "25.06.2012",
     "23:59:59",
     "25.06.2012 23:59:59"},
    // Milliseconds are kept but never shown, and never rounded into the next second.
    {"milliseconds dropped",
     at(kJune25, 9, 30, 0, 999),
     {2012, 6, 25},
     {9, 30, 0, 999},
     "25.06.2012",
     "9:30:00",
     "25.06.2012 9:30:00"},
    // Under half a millisecond past midnight is midnight; half a millisecond is not.
    {"0.4 ms is midnight",
     at(kJune25, 0, 0, 0, 0.4),
     {2012, 6, 25},
     {0, 0},
     "25.06.2012",
     "0:00:00",
     "25.06.2012"},
    {"0.6 ms is not",
     at(kJune25, 0, 0, 0, 0.6),
     {2012, 6, 25},
     {0, 0, 0, 1},
     "25.06.2012",
     "0:00:00",
     "25.06.2012 0:00:00"},
    {"rounds into the next day",
     kJune25 + 0.9999999999,
     {2012, 6, 26},
     {0, 0},
     "26.06.2012",
     "0:00:00",
     "26.06.2012"},
    // Before the origin the whole part counts days back and the fraction still counts
    // forward from midnight.
    {"day before", -1, {1899, 12, 29}, {0, 0}, "29.12.1899", "0:00:00", "29.12.1899"},
    {"negative with time",
     -1.25,
     {1899, 12, 29},
     {6, 0},
     "29.12.1899",
     "6:00:00",
     "29.12.1899 6:00:00"},
    {"negative fraction only",
     -0.5,
     {1899, 12, 30},
     {12, 0},
     "30.12.1899",
     "12:00:00",
     "30.12.1899 12:00:00"},
    {"negative rounds into the next day",
     -1.9999999999,
     {1899, 12, 30},
     {0, 0},
     "30.12.1899",
     "0:00:00",
     "30.12.1899"},
    {"first date", -693593, {1, 1, 1}, {0, 0}, "01.01.0001", "0:00:00", "01.01.0001"},
    {"last second of the last date",
     at(2958465, 23, 59, 59),
     {9999, 12, 31},
     {23, 59, 59},
     "31.12.9999",
     "23:59:59",
     "31.12.9999 23:59:59"},
};

// gtest finds this overload by argument lookup and prints a failing parameter by its name instead
// of as raw bytes.
void PrintTo(const DateTimeCase &c, std::ostream *os) {
    *os << c.name;
}

// Only binds DateTimeCase as the parameter type for TEST_P.
class DateTimeNumber : public testing::TestWithParam<DateTimeCase> {};

// One number goes through the QDateTime conversion and all three text functions, so they must
// agree on the same rounding.
TEST_P(DateTimeNumber, ConvertsAndWrites) {
    const DateTimeCase &c = GetParam();
    const QDateTime dateTime = dateTimeFromNumber(c.days);
    // The result must be in UTC, so no local offset or daylight shift can move its date or time.
    EXPECT_EQ(dateTime.timeZone(), QTimeZone::utc());
    EXPECT_EQ(dateTime.date(), c.date);
    EXPECT_EQ(dateTime.time(), c.time);
    EXPECT_EQ(shortDateText(c.days), QString::fromLatin1(c.dateText));
    EXPECT_EQ(longTimeText(c.days), QString::fromLatin1(c.timeText));
    EXPECT_EQ(dateTimeText(c.days), QString::fromLatin1(c.dateTimeText));
}

// Runs ConvertsAndWrites once for each entry of kDateTimeCases.
INSTANTIATE_TEST_SUITE_P(RuFormat, DateTimeNumber, testing::ValuesIn(kDateTimeCases),
                         [](const auto &info) {
                             // gtest allows only letters, digits and underscores in parameter
                             // names, so 'seconds after midnight' becomes
                             // 'seconds_after_midnight'.
                             std::string name = info.param.name;
                             for (char &ch : name) {
                                 // The cast to unsigned char keeps isalnum defined for bytes above
                                 // 127.
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return name;
                         });

TEST(RuFormatDateTime, NumbersThatAreNotDatesGiveNothing) {
    // -693594 is one day before the 'first date' case and 2958466 one day after the last case's
    // day, so the accepted range is exactly the one the table spans.
    for (double days : {kNaN, kInf, -kInf, -693594.0, 2958466.0, 1e300, -1e300}) {
        SCOPED_TRACE(days);
        EXPECT_FALSE(dateTimeFromNumber(days).isValid());
        EXPECT_TRUE(shortDateText(days).isEmpty());
        EXPECT_TRUE(longTimeText(days).isEmpty());
        EXPECT_TRUE(dateTimeText(days).isEmpty());
        EXPECT_TRUE(formatDateTimePattern(days, u"dd.MM.yyyy").isEmpty());
    }
}

// numberFromDateTime takes date and time as written, whatever the time spec: the LocalTime and +3
// h cases give the same number as UTC.
TEST(RuFormatDateTime, NumberFromDateTime) {
    struct Case {
        QDateTime dateTime;
        double days;
    };
    const Case cases[] = {
        {QDateTime({1899, 12, 30}, {0, 0}, Qt::UTC), 0},
        {QDateTime({2012, 6, 25}, {9, 30}, Qt::UTC), at(kJune25, 9, 30, 0)},
        {QDateTime({1899, 12, 29}, {6, 0}, Qt::UTC), -1.25},
        {QDateTime({1899, 12, 28}, {0, 0}, Qt::UTC), -2},
        // A local date-time is read as it stands, not shifted to UTC.
        {QDateTime({2012, 6, 25}, {9, 30}, Qt::LocalTime), at(kJune25, 9, 30, 0)},
        {QDateTime({2012, 6, 25}, {9, 30}, Qt::OffsetFromUTC, 3 * 3600), at(kJune25, 9, 30, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dateTime.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_DOUBLE_EQ(numberFromDateTime(c.dateTime), c.days);
    }
    // An invalid QDateTime gives NaN, not 0, so it cannot be taken for the origin date.
    EXPECT_TRUE(std::isnan(numberFromDateTime(QDateTime())));
}

// First pass: whole milliseconds within the date range must come back exactly. Second pass: any
// day number must settle on one millisecond that then maps to itself.
TEST(RuFormatDateTime, RoundTripsToTheMillisecond) {
    // A fixed seed keeps the 200,000 draws the same on every run, so a failure can be repeated.
    std::mt19937_64 random(20120625);
    // The bounds are the day numbers of the first and the last date cases.
    std::uniform_int_distribution<qint64> dayOf(-693593, 2958465);
    std::uniform_int_distribution<int> msOf(0, 86'400'000 - 1);
    for (int i = 0; i < 100'000; ++i) {
        const qint64 day = dayOf(random);
        // The drawn day is offset onto QDate's Julian day scale.
        const QDateTime dateTime(QDate::fromJulianDay(2415019 + day),
                                 QTime::fromMSecsSinceStartOfDay(msOf(random)), Qt::UTC);
        ASSERT_EQ(dateTimeFromNumber(numberFromDateTime(dateTime)), dateTime)
            << dateTime.toString(Qt::ISODateWithMs).toStdString();
    }
    // Any number lands on the nearest millisecond and stays there.
    std::uniform_real_distribution<double> numberOf(-693593, 2958465);
    for (int i = 0; i < 100'000; ++i) {
        const double days = numberOf(random);
        const QDateTime dateTime = dateTimeFromNumber(days);
        const double back = numberFromDateTime(dateTime);
        // Rounding to the nearest millisecond moves a value by at most half a millisecond, 0.5 /
        // 86,400,000 of a day, about 5.8e-9. The added 1e-9 absorbs floating error at day numbers
        // near three million.
        ASSERT_NEAR(back, days, 0.5 / 86'400'000 + 1e-9) << days;
        // Converting the rounded number again must give the same date-time, so the rounding is
        // stable.
        ASSERT_EQ(dateTimeFromNumber(back), dateTime) << days;
    }
}

// ---------------------------------------------------------------------------------------
// Numbers

struct GeneralCase {
    double value;
    const char *text;
};

// generalNumberText keeps at most 15 significant digits, as 1/3 giving 0,333333333333333 shows. It
// switches to E form below 0,0001 and from 1E15 up, which 999999999999999.9 reaches by rounding.
// Negative zero is written as plain 0.
TEST(RuFormatNumber, GeneralText) {
    const GeneralCase cases[] = {
        {20, "20"},
        {-3, "-3"},
        {20.5, "20,5"},
        {-0.5, "-0,5"},
        {0.1, "0,1"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {0, "0"},
        {-0.0, "0"},
        // Plain down to 0,0001, exponent form below.
        {0.0001, "0,0001"},
        {0.00012345, "0,00012345"},
        {0.0001 * 0.9999999, "9,999999E-5"},
        {0.00001, "1E-5"},
        {-2.25e-7, "-2,25E-7"},
        // Plain up to 15 integer digits, exponent form above.
        {123456789012345, "123456789012345"},
        {999999999999999, "999999999999999"},
        {1e15, "1E15"},
        {999999999999999.9, "1E15"},
        {1234567890123456, "1,23456789012346E15"},
        {1.5e20, "1,5E20"},
        {1e100, "1E100"},
        // 1234567890123445 is held exactly; the halfway digit rounds away from zero.
        {1234567890123445, "1,23456789012345E15"},
        {-1234567890123445, "-1,23456789012345E15"},
        {std::numeric_limits<double>::max(), "1,79769313486232E308"},
        {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
        {kNaN, "NAN"},
        {kInf, "INF"},
        {-kInf, "-INF"},
    };
    for (const GeneralCase &c : cases) {
        EXPECT_EQ(generalNumberText(c.value), QString::fromLatin1(c.text)) << c.text;
    }
}

// Two limits are applied in turn: first a count of significant digits, then a count of digits
// after the comma.
struct FixedCase {
    double value;
    int significantDigits;
    int decimals;
    const char *text;
};

// Significant rounding comes first: 1234.5 with 4 digits rounds half away to 1235, then gains two
// decimals, giving 1235,00. When the integer digits outnumber the significant ones, E form
// follows, so 12345.6 with 4 gives 1,235E4.
TEST(RuFormatNumber, FixedText) {
    const FixedCase cases[] = {
        {21.456, 6, 2, "21,46"},
        {0.5, 5, 4, "0,5000"},
        {1, 3, 2, "1,00"},
        {0.69999998, 4, 2, "0,70"},
        {0, 6, 3, "0,000"},
        {-0.0, 6, 3, "0,000"},
        {-3.14159, 4, 2, "-3,14"},
        {21.5, 4, 2, "21,50"},
        {123, 3, 0, "123"},
        {0.000123456, 6, 2, "0,00"},
        // Rounding to the significant digits comes first when they end before the decimals.
        {1234.5, 4, 2, "1235,00"},
        {-1234.5, 4, 2, "-1235,00"},
        {3.14159, 2, 4, "3,1000"},
        {99.996, 4, 2, "100,00"},
        // More integer digits than significant ones: exponent form.
        {12345.6, 4, 2, "1,235E4"},
        {9999.7, 4, 2, "1E4"},
        {1e20, 15, 2, "1E20"},
        // Rounding works on the exact value of the double, half away from zero.
        {2.675, 4, 2, "2,67"},  // 2.67499999999999982...
        {1.005, 6, 2, "1,00"},  // 1.00499999999999989...
        {0.125, 6, 2, "0,13"},  // exactly halfway
        {0.375, 6, 2, "0,38"},  // exactly halfway
        {0.005, 3, 2, "0,01"},  // 0.00500000000000000010...
        {0.0049, 3, 2, "0,00"},
        {0.5, 1, 0, "1"},
        {0.4, 1, 0, "0"},
        // A negative value that rounds to zero keeps its sign.
        {-0.001, 4, 2, "-0,00"},
        // Decimals below zero count as none.
        {3.6, 4, -1, "4"},
        {kNaN, 4, 2, "NAN"},
        {kInf, 4, 2, "INF"},
        {-kInf, 4, 2, "-INF"},
    };
    for (const FixedCase &c : cases) {
        EXPECT_EQ(fixedNumberText(c.value, c.significantDigits, c.decimals),
                  QString::fromLatin1(c.text))
            << c.value << " (" << c.significantDigits << ", " << c.decimals << ")";
    }
}

// nullopt marks text that must be refused.
struct ParseCase {
    const char16_t *text;
    std::optional<double> value;
};

// Only a comma marks decimals, and only ASCII digits, one leading sign and an E exponent with an
// optional sign are read. Surrounding spaces and tabs are skipped, but inner ones refuse the text.
// An overflow such as 1E400 is refused, while an underflow such as 1E-400 reads as 0.
TEST(RuFormatNumber, Parse) {
    const ParseCase cases[] = {
        {u"20", 20},
        {u"-20,5", -20.5},
        {u"+3", 3},
        {u"0,1", 0.1},
        {u"1E3", 1000},
        {u"1,5e-3", 0.0015},
        {u"2E+2", 200},
        {u"-2,25E-7", -2.25e-7},
        {u"5,", 5},
        {u",5", 0.5},
        {u"  12,5  ", 12.5},
        {u"\t7\t", 7},
        {u"007", 7},
        {u"123456789012345678901234567890", 1.2345678901234568e29},
        {u"1E-400", 0},
        {u"1E400", std::nullopt},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"-", std::nullopt},
        {u",", std::nullopt},
        {u"-,", std::nullopt},
        {u"1.5", std::nullopt},
        {u"1,2,3", std::nullopt},
        {u"abc", std::nullopt},
        {u"12a", std::nullopt},
        {u"1 2", std::nullopt},
        {u"--1", std::nullopt},
        {u"1E", std::nullopt},
        {u"1E+", std::nullopt},
        {u"E5", std::nullopt},
        {u",E5", std::nullopt},
        {u"1E5,", std::nullopt},
        {u"1E2,5", std::nullopt},
        {u"inf", std::nullopt},
        {u"NAN", std::nullopt},
        {u"0x10", std::nullopt},
        {u"\u0661", std::nullopt},  // a digit, but not an ASCII one
    };
    for (const ParseCase &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(parseNumber(text), c.value) << text.toStdString();
    }
    // -0 == 0 holds for doubles, so this only checks that '-0' is accepted and reads as a zero.
    const std::optional<double> negativeZero = parseNumber(u"-0");
    ASSERT_TRUE(negativeZero);
    EXPECT_EQ(*negativeZero, 0);
}

// Values span magnitudes up to 1e31 and as small as 1e-30. Rounding to 15 significant digits errs
// by at most 5e-15 of the value, so 6e-15 leaves a little margin.
TEST(RuFormatNumber, ParseReadsBackGeneralText) {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> mantissaOf(-10, 10);
    std::uniform_int_distribution<int> exponentOf(-30, 30);
    for (int i = 0; i < 10'000; ++i) {
        const double value = mantissaOf(random) * std::pow(10.0, exponentOf(random));
        const QString text = generalNumberText(value);
        const std::optional<double> back = parseNumber(text);
        ASSERT_TRUE(back) << text.toStdString();
        ASSERT_NEAR(*back, value, std::fabs(value) * 6e-15) << text.toStdString();
    }
}

// ---------------------------------------------------------------------------------------
// Month names and label patterns

TEST(RuFormatMonth, Abbreviations) {
    // Indexed by month - 1. Months outside 1..12 give an empty string.
    const char16_t *const names[] = {u"янв", u"фев", u"мар", u"апр", u"май", u"июн",
                                     u"июл", u"авг", u"сен", u"окт", u"ноя", u"дек"};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(monthAbbreviation(month), QString::fromUtf16(names[month - 1])) << month;
    }
    EXPECT_TRUE(monthAbbreviation(0).isEmpty());
    EXPECT_TRUE(monthAbbreviation(13).isEmpty());
}

struct PatternCase {
    const char16_t *pattern;
    const char16_t *text;
};

// Pattern letters ignore case. 'mmm' is the month abbreviation, and any other character, Cyrillic
// included, is copied as it stands, so an empty pattern gives empty text.
TEST(RuFormatPattern, Labels) {
    const double days = at(kJune25, 9, 5, 7);  // 25.06.2012 09:05:07
    const PatternCase cases[] = {
        {u"hh:mm:ss", u"09:05:07"},
        {u"hh:mm", u"09:05"},
        {u"hh ч", u"09 ч"},
        {u"dd-mmm hh ч", u"25-июн 09 ч"},
        {u"dd-mmm", u"25-июн"},
        {u"dd.MM.yyyy", u"25.06.2012"},
        // Case does not matter.
        {u"DD.mm.YYYY", u"25.06.2012"},
        {u"HH:MM:SS", u"09:05:07"},
        // "mm" is minutes only right after an hour, with literals between allowed.
        {u"mm", u"06"},
        {u"hh - mm", u"09 - 05"},
        {u"hh dd mm", u"09 25 06"},
        {u"dd.mm hh:mm", u"25.06 09:05"},
        {u"hh mmm", u"09 июн"},
        {u"", u""},
        {u"Дата: ", u"Дата: "},
    };
    for (const PatternCase &c : cases) {
        const QString pattern = QString::fromUtf16(c.pattern);
        EXPECT_EQ(formatDateTimePattern(days, pattern), QString::fromUtf16(c.text))
            << pattern.toStdString();
    }
}

// Every field, the day included, is taken from the one value already rounded to the millisecond.
TEST(RuFormatPattern, UsesTheRoundedTime) {
    // 23:59:59.9996 is the next midnight.
    EXPECT_EQ(formatDateTimePattern(at(kJune25, 23, 59, 59, 999.6), u"dd hh:mm:ss"),
              QStringLiteral("26 00:00:00"));
    // 13:00 shows as 13, not on a 12-hour clock.
    EXPECT_EQ(formatDateTimePattern(at(kJune25, 13, 0, 0, 999), u"hh:mm:ss"),
              QStringLiteral("13:00:00"));
}

// ---------------------------------------------------------------------------------------
// The machine's locale

// Switches the process to a locale with a decimal comma for the length of a test, when
// the machine has one, and back to the previous locale afterwards.
class CommaLocale {
public:
    // Tries each name in turn, and the empty name means the environment's locale. A name the
    // machine lacks makes std::locale throw runtime_error, and the loop moves on. A locale whose
    // decimal point is not a comma is undone at once, so previous_ holds a value only while a
    // comma locale is installed.
    CommaLocale() {
        for (const char *name : {"", "de_DE.UTF-8", "ru_RU.UTF-8", "de_DE", "ru_RU"}) {
            try {
                const std::locale locale(name);
                // For a named locale, std::locale::global also sets the C locale, which is what
                // localeconv reads.
                previous_ = std::locale::global(locale);
                if (std::string_view(std::localeconv()->decimal_point) == ",") {
                    active_ = true;
                    return;
                }
                std::locale::global(*previous_);
                previous_.reset();
            } catch (const std::runtime_error &) {
            }
        }
    }
    // Puts back the earlier global locale, but only when one was replaced.
    ~CommaLocale() {
        if (previous_)
            std::locale::global(*previous_);
    }
    bool active() const { return active_; }

private:
    // The global locale in force before the swap; empty when nothing was swapped.
    std::optional<std::locale> previous_;
    bool active_ = false;
};

// With the process on a decimal comma, output keeps the fixed format and '1.5' is still refused.
// So neither formatting nor parsing takes its decimal mark from the locale.
TEST(RuFormatLocale, CommaLocaleChangesNothing) {
    const CommaLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    EXPECT_EQ(generalNumberText(-2.25e-7), QStringLiteral("-2,25E-7"));
    EXPECT_EQ(generalNumberText(1234567.5), QStringLiteral("1234567,5"));
    EXPECT_EQ(fixedNumberText(21.456, 6, 2), QStringLiteral("21,46"));
    EXPECT_EQ(fixedNumberText(12345.6, 4, 2), QStringLiteral("1,235E4"));
    EXPECT_EQ(parseNumber(u"-20,5"), -20.5);
    EXPECT_EQ(parseNumber(u"1,5E3"), 1500);
    EXPECT_EQ(parseNumber(u"1.5"), std::nullopt);
    EXPECT_EQ(dateTimeText(at(kJune25, 9, 30, 0)), QStringLiteral("25.06.2012 9:30:00"));
    EXPECT_EQ(formatDateTimePattern(at(kJune25, 9, 5, 7), u"dd-mmm hh ч"),
              QStringLiteral("25-июн 09 ч"));
}

// The whole-day part comes from the first value and the fraction from the second: 40357.75 and
// 12.25 give 40357 + 0.25. For -1.5 the day is -1 and the 0.25 counts forward, giving -1.25, as in
// the date cases.
TEST(CombineDateAndTime, TakesTheDateOfOneAndTheTimeOfDayOfTheOther) {
    EXPECT_DOUBLE_EQ(combineDateAndTime(40357.75, 12.25), 40357.25);
    EXPECT_DOUBLE_EQ(combineDateAndTime(40357, 0), 40357);
    EXPECT_DOUBLE_EQ(combineDateAndTime(-1.5, 0.25), -1.25);  // 29.12.1899 06:00
}

// Plain decimals take a short way; it must give the very double the full conversion
// gives, for text and for bytes alike.
TEST(ParseNumber, PlainDecimalsReadAsTheFullConversionReadsThem) {
    // Builds random plain decimals of 1 to 15 digits, some with a sign or a comma. Each is read
    // both as bytes and as QString, and compared with std::from_chars on the same text with a dot,
    // which rounds correctly.
    std::mt19937_64 random(42);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + int(random() % 15);
        std::string text = random() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d)
            text += char('0' + random() % 10);
        // decimals runs from 0 to digits. At digits the comma comes first, as in ',5' or '-,05'.
        const size_t decimals = random() % (digits + 1);
        if (decimals > 0)
            text.insert(text.size() - decimals, 1, ',');
        std::string dotted = text;
        std::replace(dotted.begin(), dotted.end(), ',', '.');
        double expected = 0;
        std::from_chars(dotted.data(), dotted.data() + dotted.size(), expected);
        SCOPED_TRACE(text);
        const auto fromBytes = parseNumber(std::string_view(text));
        const auto fromText = parseNumber(QString::fromStdString(text));
        ASSERT_TRUE(fromBytes && fromText);
        EXPECT_EQ(*fromBytes, expected);
        EXPECT_EQ(*fromText, expected);
        // Text such as '-0,00' must give negative zero, not 0.
        EXPECT_EQ(std::signbit(*fromBytes), text[0] == '-');
    }
    // Sixteen digits and more go the long way and still read.
    EXPECT_EQ(parseNumber(std::string_view("1234567890,123456789")), 1234567890.123456789);
    // The byte overload refuses a dot just as the QString one does.
    EXPECT_EQ(parseNumber(std::string_view("21.5")), std::nullopt);
    EXPECT_EQ(parseNumber(std::string_view(",")), std::nullopt);
    EXPECT_EQ(parseNumber(std::string_view("NoSen")), std::nullopt);
}

// parseTimeOfDay returns a fraction of a day. It reads one to three colon-separated fields, with
// hours below 24 and minutes and seconds below 60. The byte and QString forms must agree case by
// case.
TEST(ParseTimeAndDate, ReadHoursMinutesSecondsAndFourDigitYears) {
    struct TimeCase {
        const char *text;
        std::optional<int> seconds;
    };
    const TimeCase times[] = {
        {"9", 9 * 3600},
        {"9:30", 9 * 3600 + 1800},
        {"09:30:05", 9 * 3600 + 1805},
        {"23:59:59", 86399},
        {"0:00:00", 0},
        {"24:00", std::nullopt},
        {"9:60", std::nullopt},
        {"9:30:00:00", std::nullopt},
        {"9::", std::nullopt},
        {"", std::nullopt},
        {"9.30", std::nullopt},
        {"-1:00", std::nullopt},
    };
    for (const TimeCase &c : times) {
        SCOPED_TRACE(c.text);
        const auto time = parseTimeOfDay(std::string_view(c.text));
        ASSERT_EQ(time.has_value(), c.seconds.has_value());
        if (time) {
            EXPECT_DOUBLE_EQ(*time, *c.seconds / 86400.0);
        }
        EXPECT_EQ(parseTimeOfDay(QString::fromLatin1(c.text)), time);
    }
    // A day and month of one or two digits and a four-digit year are read, and dates that do not
    // exist, such as 31.06, are refused.
    EXPECT_EQ(parseDate(u"25.06.2012"), 41085.0);
    EXPECT_EQ(parseDate(u"5.6.2012"), 41065.0);
    for (const char16_t *bad :
         {u"25.06.12", u"31.06.2012", u"00.00.0000", u"25-06-2012", u"1.1.20120"})
        EXPECT_EQ(parseDate(bad), std::nullopt);
    // Both parts must be present, with one space between them.
    EXPECT_EQ(parseDateTime(u"25.06.2012 09:30:00"), 41085.0 + 9.5 / 24);
    EXPECT_EQ(parseDateTime(u"25.06.2012"), std::nullopt);
    // Before 30.12.1899 the time of day still counts forward from midnight.
    EXPECT_EQ(parseDateTime(u"29.12.1899 06:00:00"), -1.25);
    EXPECT_EQ(parseDateTime(u"25.06.2012 "), std::nullopt);
}

// The form follows the last two digits. A 1 not after a 1 takes the first form, 2 to 4 not in 12
// to 14 the second, and anything else the third. -1 takes the form of 1.
TEST(RuFormat, CountsTakeTheirNounsRussianForm) {
    const auto lines = [](qint64 n) {
        return countText(n, QStringLiteral("строка"), QStringLiteral("строки"),
                         QStringLiteral("строк"));
    };
    const struct {
        qint64 count;
        const char *text;
    } cases[] = {
        {0, "0 строк"},    {1, "1 строка"},           {2, "2 строки"},    {4, "4 строки"},
        {5, "5 строк"},    {11, "11 строк"},          {12, "12 строк"},   {14, "14 строк"},
        {21, "21 строка"}, {22, "22 строки"},         {111, "111 строк"}, {101, "101 строка"},
        {-1, "-1 строка"}, {1000000, "1000000 строк"}};
    for (const auto &c : cases)
        EXPECT_EQ(lines(c.count), QString::fromUtf8(c.text)) << c.count;
}

}  // namespace
}  // namespace dravik
