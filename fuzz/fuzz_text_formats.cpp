// The texts every file and edit goes through: Windows-1251 bytes to text and back, and
// numbers, times of day and dates read and written the Russian way. Each reader is
// compared with a plain reader written here from what RuFormat.h promises, and each
// writer's text must read back.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "common/Cp1251.h"
#include "common/RuFormat.h"

namespace {

using namespace dravik;
using fuzz::exact;
using fuzz::quoted;
using fuzz::sameBits;

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool sameNumber(std::optional<double> a, std::optional<double> b) {
    return a.has_value() == b.has_value() && (!a || sameBits(*a, *b));
}

std::string shown(std::optional<double> value) {
    return value ? exact(*value) : std::string("nothing");
}

// --- Windows-1251 ------------------------------------------------------------------

// Which byte every character of the code page is written as; 0 for characters it lacks
// (the character U+0000 is the byte 0, which the table does not need to tell apart).
struct CodePage {
    std::array<unsigned char, 65536> byteOf{};
    CodePage() {
        for (int b = 1; b < 256; ++b) {
            const char byte = char(b);
            const QString text = decode1251(QByteArrayView(&byte, 1));
            FUZZ_CHECK(text.size() == 1, "byte " + std::to_string(b));
            FUZZ_CHECK(byteOf[text[0].unicode()] == 0, "two bytes give one character");
            byteOf[text[0].unicode()] = static_cast<unsigned char>(b);
        }
    }
};

void checkCodePage(std::string_view bytes) {
    static const CodePage codePage;
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    const QString text = decode1251(view);
    FUZZ_CHECK(text.size() == qsizetype(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const char16_t c = text[qsizetype(i)].unicode();
        // ASCII stays itself, every other byte is a character outside ASCII, so that only
        // ASCII can ever make a number, a time or a date.
        FUZZ_CHECK(byte < 0x80 ? c == byte : c >= 0x80, "byte " + std::to_string(byte));
    }
    FUZZ_CHECK(encode1251(text) == view.toByteArray());

    const qsizetype zero = view.indexOf('\0');
    FUZZ_CHECK(slotText(view) == decode1251(zero < 0 ? view : view.first(zero)));

    // The same bytes taken as UTF-16 text: each character the code page has becomes its
    // byte, any other (a lone surrogate counted as U+FFFD) becomes '?'.
    QString wide(qsizetype(bytes.size() / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < wide.size(); ++i) {
        char16_t c = char16_t(static_cast<unsigned char>(bytes[size_t(2 * i)]) |
                              static_cast<unsigned char>(bytes[size_t(2 * i + 1)]) << 8);
        if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        wide[i] = QChar(c);
    }
    const QByteArray written = encode1251(wide);
    FUZZ_CHECK(written.size() == wide.size());
    for (qsizetype i = 0; i < wide.size(); ++i) {
        const char16_t c = wide[i].unicode();
        const unsigned char expected = c == 0 ? 0 : codePage.byteOf[c] ? codePage.byteOf[c] : '?';
        FUZZ_CHECK(static_cast<unsigned char>(written[i]) == expected,
                   "character " + std::to_string(c));
    }
}

// --- Numbers -----------------------------------------------------------------------

// Blanks, an optional sign, digits with at most one comma (one digit at least), an
// optional exponent "E" or "e" with an optional sign and one digit at least, blanks. The
// value is the correctly rounded double, as strtod reads the same number written with
// a point; too large for a double is nothing, too small is zero.
std::optional<double> plainNumber(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    std::string c;
    size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        c += text[i++];
    int digits = 0;
    bool comma = false;
    for (; i < end; ++i) {
        if (isDigit(char16_t(static_cast<unsigned char>(text[i])))) {
            c += text[i];
            ++digits;
        } else if (text[i] == ',' && !comma) {
            comma = true;
            c += '.';
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        c += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            c += text[i++];
        int exponentDigits = 0;
        for (; i < end && isDigit(char16_t(static_cast<unsigned char>(text[i]))); ++i) {
            c += text[i];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;
    char *stop = nullptr;
    const double value = std::strtod(c.c_str(), &stop);
    FUZZ_CHECK(stop == c.c_str() + c.size(), "strtod stopped early in " + c);
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

void checkNumberReading(std::string_view bytes, const QString &text) {
    const std::optional<double> fromText = parseNumber(QStringView(text));
    const std::optional<double> fromBytes = parseNumber(bytes);
    FUZZ_CHECK(sameNumber(fromText, fromBytes),
               "text " + shown(fromText) + ", bytes " + shown(fromBytes));
    const std::optional<double> expected = plainNumber(bytes);
    FUZZ_CHECK(sameNumber(fromText, expected),
               "read " + shown(fromText) + ", expected " + shown(expected));
}

// Significant digits of a decimal text's digits: without leading and trailing zeros.
int significantDigits(std::string_view digits) {
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return 0;
    return int(digits.find_last_not_of('0') - first + 1);
}

// Significant digits of the shortest text that reads back as `value`.
int shortestDigits(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value));
    FUZZ_CHECK(ec == std::errc());
    std::string digits;
    for (const char *p = buffer; p != end && *p != 'e'; ++p) {
        if (*p != '.')
            digits += *p;
    }
    return significantDigits(digits);
}

// The parts of a written number: sign, integer digits, fraction digits (after the
// comma, which `comma` tells was there), exponent text (after "E").
struct NumberText {
    bool negative = false;
    std::string whole;
    bool comma = false;
    std::string fraction;
    bool exponentForm = false;
    std::string exponent;
};

// Splits text of the form -?digits(,digits)?(E-?digits)?; nothing for any other text.
std::optional<NumberText> splitNumberText(const QString &text) {
    NumberText parts;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto digitsAt = [&](std::string &out) {
        while (i < n && isDigit(text[i].unicode()))
            out += char(text[i++].unicode());
        return !out.empty();
    };
    if (i < n && text[i] == u'-') {
        parts.negative = true;
        ++i;
    }
    if (!digitsAt(parts.whole))
        return std::nullopt;
    if (i < n && text[i] == u',') {
        parts.comma = true;
        ++i;
        if (!digitsAt(parts.fraction))
            return std::nullopt;
    }
    if (i < n && text[i] == u'E') {
        parts.exponentForm = true;
        ++i;
        if (i < n && text[i] == u'-')
            parts.exponent += char(text[i++].unicode());
        std::string digits;
        if (!digitsAt(digits) || (digits.size() > 1 && digits[0] == '0'))
            return std::nullopt;
        parts.exponent += digits;
    }
    if (i != n)
        return std::nullopt;
    return parts;
}

double ulpAt(double x) {
    x = std::fabs(x);
    return std::nextafter(x, std::numeric_limits<double>::infinity()) - x;
}

// The writers' texts for numbers that are not finite.
void checkNonFinite(double value, const QString &text) {
    const QString expected = std::isnan(value) ? QStringLiteral("NAN")
                             : value > 0       ? QStringLiteral("INF")
                                               : QStringLiteral("-INF");
    FUZZ_CHECK(text == expected, quoted(text));
}

// generalNumberText: the shortest text of at most 15 significant digits, plain from
// 0,0001 up to 15 integer digits, otherwise "d,dddE±x"; it reads back within the rounding
// to 15 digits, exactly when the number needs no more than 15, and writing what it reads
// gives the same text again.
void checkGeneralNumber(double value) {
    const QString text = generalNumberText(value);
    if (!std::isfinite(value)) {
        checkNonFinite(value, text);
        return;
    }
    if (value == 0) {
        FUZZ_CHECK(text == QStringLiteral("0"), quoted(text));
        return;
    }
    const std::optional<NumberText> parts = splitNumberText(text);
    FUZZ_CHECK(parts.has_value(), quoted(text));
    FUZZ_CHECK(parts->negative == (value < 0), quoted(text));
    FUZZ_CHECK(parts->fraction.empty() || parts->fraction.back() != '0', quoted(text));
    FUZZ_CHECK(significantDigits(parts->whole + parts->fraction) <= 15, quoted(text));
    if (parts->exponentForm) {
        FUZZ_CHECK(parts->whole.size() == 1 && parts->whole != "0", quoted(text));
        const int exponent = std::atoi(parts->exponent.c_str());
        FUZZ_CHECK(exponent >= 15 || exponent <= -5, quoted(text));
    } else {
        FUZZ_CHECK(parts->whole.size() <= 15, quoted(text));
        FUZZ_CHECK(parts->whole.size() == 1 || parts->whole[0] != '0', quoted(text));
        if (parts->whole == "0")
            FUZZ_CHECK(parts->fraction.compare(0, 4, "0000") != 0, quoted(text));
    }

    // Rounded to 15 digits the largest doubles pass the largest one; below that the text
    // always reads.
    const std::optional<double> read = parseNumber(QStringView(text));
    if (std::fabs(value) >= 1.797693134862315e308)
        return;
    FUZZ_CHECK(read.has_value(), quoted(text) + " does not read, written for " + exact(value));
    const double error = std::fabs(*read - value);
    FUZZ_CHECK(error <= 5e-15 * std::fabs(value) * (1 + 1e-9) + ulpAt(value) +
                            std::numeric_limits<double>::denorm_min(),
               quoted(text) + " reads as " + exact(*read) + " for " + exact(value));
    if (shortestDigits(value) <= 15)
        FUZZ_CHECK(*read == value,
                   quoted(text) + " reads as " + exact(*read) + " for " + exact(value));
    FUZZ_CHECK(generalNumberText(*read) == text,
               quoted(text) + " then " + quoted(generalNumberText(*read)));
}

// fixedNumberText: `decimals` decimals (0..18) after the comma, or the exponent form
// when the integer part has more digits than `significant` (1..18); rounded once at the
// coarser of the two places, so it reads back within half a unit there.
void checkFixedNumber(double value, int significant, int decimals) {
    const QString text = fixedNumberText(value, significant, decimals);
    if (!std::isfinite(value)) {
        checkNonFinite(value, text);
        return;
    }
    const int digits = std::clamp(significant, 1, 18);
    const int places = std::clamp(decimals, 0, 18);
    const std::optional<NumberText> parts = splitNumberText(text);
    FUZZ_CHECK(parts.has_value(), quoted(text));
    FUZZ_CHECK(parts->negative == (value < 0), quoted(text));
    FUZZ_CHECK(significantDigits(parts->whole + parts->fraction) <= digits, quoted(text));
    if (parts->exponentForm) {
        FUZZ_CHECK(parts->whole.size() == 1 && parts->whole != "0", quoted(text));
        FUZZ_CHECK(parts->exponent[0] != '-' && std::atoi(parts->exponent.c_str()) >= digits,
                   quoted(text));
        FUZZ_CHECK(parts->fraction.empty() || parts->fraction.back() != '0', quoted(text));
    } else {
        FUZZ_CHECK(int(parts->whole.size()) <= digits, quoted(text));
        FUZZ_CHECK(parts->whole.size() == 1 || parts->whole[0] != '0', quoted(text));
        FUZZ_CHECK(parts->comma == (places > 0) && int(parts->fraction.size()) == places,
                   quoted(text) + " for " + std::to_string(places) + " decimals");
    }

    if (std::fabs(value) >= 1e308)  // rounding up may pass the largest double
        return;
    const std::optional<double> read = parseNumber(QStringView(text));
    FUZZ_CHECK(read.has_value(), quoted(text));
    const double unit =
        std::max(std::pow(10.0, -places), std::fabs(value) * std::pow(10.0, 1 - digits));
    const double error = std::fabs(*read - value);
    FUZZ_CHECK(
        error <= 0.5 * unit * (1 + 1e-9) + 2 * ulpAt(std::max(std::fabs(value), std::fabs(*read))),
        quoted(text) + " for " + exact(value) + " (" + std::to_string(significant) + ", " +
            std::to_string(decimals) + ")");
}

// --- Times of day and dates ----------------------------------------------------------

// "H", "H:mm" or "H:mm:ss": hours 0-23, minutes and seconds 0-59, one or two digits each;
// leading zeros past two digits are taken too ("009:30" is 9:30), as the reader does.
std::optional<double> plainTimeOfDay(QStringView text) {
    int parts[3] = {0, 0, 0};
    const int limits[3] = {23, 59, 59};
    const QList<QStringView> fields = text.split(u':');
    if (fields.size() > 3)
        return std::nullopt;
    for (qsizetype k = 0; k < fields.size(); ++k) {
        const QStringView field = fields[k];
        if (field.isEmpty() || field.size() > 2)  // one or two digits a field
            return std::nullopt;
        int value = 0;
        for (QChar c : field) {
            if (!isDigit(c.unicode()))
                return std::nullopt;
            value = value * 10 + (c.unicode() - u'0');
        }
        if (value > limits[k])
            return std::nullopt;
        parts[k] = value;
    }
    return (parts[0] * 3600 + parts[1] * 60 + parts[2]) / 86400.0;
}

// Days from 01.01.1970 to a day of the proleptic Gregorian calendar.
long long daysFromCivil(long long year, int month, int day) {
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// "dd.mm.yyyy": day and month of one or two digits, a four-digit year from 0001, a day
// the calendar has; days from 30.12.1899.
std::optional<double> plainDate(QStringView text) {
    const QList<QStringView> fields = text.split(u'.');
    if (fields.size() != 3)
        return std::nullopt;
    const int sizes[3] = {2, 2, 4};
    int values[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        const QStringView field = fields[k];
        if (field.isEmpty() || field.size() > sizes[k] || (k == 2 && field.size() != 4))
            return std::nullopt;
        for (QChar c : field) {
            if (!isDigit(c.unicode()))
                return std::nullopt;
            values[k] = values[k] * 10 + (c.unicode() - u'0');
        }
    }
    const int day = values[0];
    const int month = values[1];
    const int year = values[2];
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int monthDays[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > monthDays[month - 1])
        return std::nullopt;
    return double(daysFromCivil(year, month, day) - daysFromCivil(1899, 12, 30));
}

// A date-time number: days from 30.12.1899 with the time of day as its fraction, which
// counts forward from midnight before that day too (29.12.1899 6:00 is -1.25).
double dateTimeNumber(double date, double timeOfDay) {
    return date < 0 ? date - timeOfDay : date + timeOfDay;
}

void checkTimesAndDates(std::string_view bytes, const QString &text) {
    const std::optional<double> time = parseTimeOfDay(QStringView(text));
    FUZZ_CHECK(sameNumber(time, parseTimeOfDay(bytes)));
    const std::optional<double> expectedTime = plainTimeOfDay(text);
    FUZZ_CHECK(sameNumber(time, expectedTime),
               "read " + shown(time) + ", expected " + shown(expectedTime));
    if (time) {
        FUZZ_CHECK(*time >= 0 && *time < 1, exact(*time));
        const QString written = longTimeText(*time);
        FUZZ_CHECK(sameNumber(parseTimeOfDay(QStringView(written)), time), quoted(written));
    }

    const std::optional<double> date = parseDate(text);
    const std::optional<double> expectedDate = plainDate(text);
    FUZZ_CHECK(sameNumber(date, expectedDate),
               "read " + shown(date) + ", expected " + shown(expectedDate));
    if (date) {
        const QString written = shortDateText(*date);
        FUZZ_CHECK(sameNumber(parseDate(written), date), quoted(written));
    }

    const std::optional<double> dateTime = parseDateTime(text);
    const qsizetype blank = text.indexOf(u' ');
    std::optional<double> expectedDateTime;
    if (blank >= 0) {
        const auto datePart = plainDate(QStringView(text).left(blank));
        const auto timePart = plainTimeOfDay(QStringView(text).mid(blank + 1));
        if (datePart && timePart)
            expectedDateTime = dateTimeNumber(*datePart, *timePart);
    }
    FUZZ_CHECK(sameNumber(dateTime, expectedDateTime),
               "read " + shown(dateTime) + ", expected " + shown(expectedDateTime));
    if (dateTime) {
        // Written back (the date alone at midnight) it reads as the same number.
        const QString written = dateTimeText(*dateTime);
        const std::optional<double> again =
            written.contains(u' ') ? parseDateTime(written) : parseDate(written);
        FUZZ_CHECK(again && *again == *dateTime,
                   quoted(written) + " for " + exact(*dateTime) + " reads as " + shown(again));
    }
}

}  // namespace

// The input is the text for the readers (as single bytes and as the Windows-1251 text
// they make); its first eight bytes are also a double for the writers, and the next two
// choose the digits and decimals of the fixed form.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    checkCodePage(bytes);
    const QString text = decode1251(QByteArrayView(bytes.data(), qsizetype(size)));
    checkNumberReading(bytes, text);
    checkTimesAndDates(bytes, text);

    const int significant = size > 8 ? int(data[8] % 21) - 1 : 15;
    const int decimals = size > 9 ? int(data[9] % 21) - 1 : 2;
    if (size >= 8) {
        double value;
        std::memcpy(&value, data, sizeof value);
        checkGeneralNumber(value);
        checkFixedNumber(value, significant, decimals);
    }
    if (const std::optional<double> read = parseNumber(bytes)) {
        checkGeneralNumber(*read);
        checkFixedNumber(*read, significant, decimals);
    }
    return 0;
}
