#include "common/RuFormat.h"

#include <cstdlib>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace dravik {

namespace {

constexpr qint64 kMsPerDay = 86'400'000;

// Julian day of 30.12.1899, day 0 of the date-time numbers.
constexpr qint64 kOriginJulianDay = 2'415'019;

// Day numbers of 01.01.0001 and 31.12.9999: the range of dates the loggers' software
// accepts. Numbers outside it are not dates.
constexpr qint64 kFirstDay = -693'593;
constexpr qint64 kLastDay = 2'958'465;

// A date-time number split into a day number and a time of day in whole milliseconds.
struct DayAndTime {
    qint64 day = 0;
    qint64 ms = 0;
};

std::optional<DayAndTime> splitDays(double days) {
    if (!std::isfinite(days))
        return std::nullopt;
    const double whole = std::trunc(days);
    if (whole < double(kFirstDay) || whole > double(kLastDay))
        return std::nullopt;
    DayAndTime result;
    result.day = qint64(whole);
    // The fraction counts forward from midnight whatever the sign of the number.
    result.ms = std::llround(std::fabs(days - whole) * double(kMsPerDay));
    if (result.ms >= kMsPerDay) {  // 23:59:59.9996 and later round to the next midnight
        result.ms -= kMsPerDay;
        ++result.day;
        if (result.day > kLastDay)
            return std::nullopt;
    }
    return result;
}

void appendNumber(QString &out, qint64 value, int width) {
    std::array<char, 24> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const int length = int(end - buffer.data());
    for (int i = length; i < width; ++i)
        out += QLatin1Char('0');
    out += QLatin1String(buffer.data(), length);
}

void appendDate(QString &out, qint64 day) {
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    QDate::fromJulianDay(kOriginJulianDay + day).getDate(&year, &month, &dayOfMonth);
    appendNumber(out, dayOfMonth, 2);
    out += QLatin1Char('.');
    appendNumber(out, month, 2);
    out += QLatin1Char('.');
    appendNumber(out, year, 4);
}

// "H:mm:ss"; milliseconds are dropped, not rounded, so 9:30:00.999 shows as 9:30:00.
void appendTime(QString &out, qint64 ms) {
    const qint64 seconds = ms / 1000;
    appendNumber(out, seconds / 3600, 1);
    out += QLatin1Char(':');
    appendNumber(out, seconds / 60 % 60, 2);
    out += QLatin1Char(':');
    appendNumber(out, seconds % 60, 2);
}

// A positive number as decimal digits: value = 0.d1d2d3... × 10^exponent with d1 != '0'
// and no trailing zeros. No digits at all stands for zero.
struct Decimal {
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
};

// The first `count` significant digits of a positive finite value, correctly rounded.
// A double's exact decimal expansion has at most 767 significant digits, so a count of
// 767 or more gives it exactly.
Decimal leadingDigits(double value, int count) {
    std::array<char, 800> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::scientific, count - 1);
    // The text is "d.ddd...e±xx" (no point when count is 1).
    const std::string_view text(buffer.data(), std::size_t(end - buffer.data()));
    const std::size_t e = text.find('e');
    Decimal result;
    result.digits.reserve(std::size_t(count));
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            result.digits += text[i];
    }
    int power = 0;
    const char *exponentBegin = text.data() + e + 1;
    if (*exponentBegin == '+')
        ++exponentBegin;
    std::from_chars(exponentBegin, text.data() + text.size(), power);
    result.exponent = power + 1;
    return result;
}

void dropTrailingZeros(Decimal &decimal) {
    while (!decimal.digits.empty() && decimal.digits.back() == '0')
        decimal.digits.pop_back();
    if (decimal.digits.empty())
        decimal.exponent = 0;
}

// Keeps the first `count` digits, rounding half away from zero on the digits that go.
// A count of zero or less rounds at a position above the first digit.
Decimal roundAt(Decimal decimal, int count) {
    if (count < 0)
        return {};
    if (count == 0) {
        if (decimal.digits.empty() || decimal.digits.front() < '5')
            return {};
        return {"1", decimal.exponent + 1};
    }
    if (std::size_t(count) < decimal.digits.size()) {
        const bool up = decimal.digits[std::size_t(count)] >= '5';
        decimal.digits.resize(std::size_t(count));
        if (up) {
            int i = count - 1;
            while (i >= 0 && decimal.digits[std::size_t(i)] == '9') {
                decimal.digits[std::size_t(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++decimal.digits[std::size_t(i)];
            } else {  // 999 became 1000
                decimal.digits.insert(decimal.digits.begin(), '1');
                ++decimal.exponent;
            }
        }
    }
    dropTrailingZeros(decimal);
    return decimal;
}

// A positive finite value rounded half away from zero on its exact decimal expansion.
// `digitsToKeep` gives the number of significant digits to keep from the exponent of
// the unrounded value (in fixed notation it depends on where the decimal comma falls).
//
// Seventeen correctly rounded digits decide the rounding unless the digits that go read
// exactly 5000...: then the exact value may lie on either side of the halfway point and
// the exact expansion settles it.
template <typename DigitsToKeep>
Decimal roundMagnitude(double value, DigitsToKeep digitsToKeep) {
    constexpr int kQuickDigits = 17;
    constexpr int kExactDigits = 767;
    Decimal decimal = leadingDigits(value, kQuickDigits);
    int count = digitsToKeep(decimal.exponent);
    bool exact = count >= kQuickDigits;
    if (!exact && count >= 0) {
        const std::string_view gone = std::string_view(decimal.digits).substr(std::size_t(count));
        exact = gone.front() == '5' && gone.find_first_not_of('0', 1) == std::string_view::npos;
    }
    if (exact) {
        decimal = leadingDigits(value, kExactDigits);
        count = digitsToKeep(decimal.exponent);
    }
    return roundAt(std::move(decimal), count);
}

// "d,dddEx": the exponent has a '-' when negative, never a '+' and no leading zeros.
QString exponentForm(const Decimal &decimal) {
    QString out;
    out += QLatin1Char(decimal.digits.front());
    if (decimal.digits.size() > 1) {
        out += QLatin1Char(',');
        out += QLatin1String(decimal.digits.data() + 1, qsizetype(decimal.digits.size() - 1));
    }
    out += QLatin1Char('E');
    appendNumber(out, decimal.exponent - 1, 1);
    return out;
}

// Plain decimal notation: all integer digits, then the comma and `decimals` digits. A
// negative `decimals` writes just the digits there are, with no comma for whole numbers.
QString plainForm(const Decimal &decimal, int decimals) {
    const int digitCount = int(decimal.digits.size());
    const auto digitAt = [&](int i) {  // i-th digit, counted from the first significant one
        return i >= 0 && i < digitCount ? QLatin1Char(decimal.digits[std::size_t(i)])
                                        : QLatin1Char('0');
    };
    QString out;
    if (decimal.exponent <= 0) {
        out += QLatin1Char('0');
    } else {
        for (int i = 0; i < decimal.exponent; ++i)
            out += digitAt(i);
    }
    const int fractionDigits =
        decimals >= 0 ? decimals : std::max(0, digitCount - decimal.exponent);
    if (fractionDigits > 0) {
        out += QLatin1Char(',');
        for (int i = 0; i < fractionDigits; ++i)
            out += digitAt(decimal.exponent + i);
    }
    return out;
}

// NAN, INF and -INF, or nothing for a finite value.
std::optional<QString> nonFiniteText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return std::nullopt;
}

// Whether the pattern holds `token` at `pos`, ignoring case.
bool tokenAt(QStringView pattern, qsizetype pos, QLatin1String token) {
    return pattern.mid(pos).startsWith(token, Qt::CaseInsensitive);
}

}  // namespace

// The result is a UTC date-time so that no daylight saving shift can ever move it.
// Numbers that are not finite or fall outside 01.01.0001..31.12.9999 give an invalid
// QDateTime.
QDateTime dateTimeFromNumber(double days) {
    const std::optional<DayAndTime> split = splitDays(days);
    if (!split)
        return {};
    return QDateTime(QDate::fromJulianDay(kOriginJulianDay + split->day),
                     QTime::fromMSecsSinceStartOfDay(int(split->ms)), Qt::UTC);
}

// The date and time of day are taken as they read, whatever the time zone of the
// QDateTime: a local 9:30 and a UTC 9:30 give the same number. An invalid date-time
// gives NaN.
double numberFromDateTime(const QDateTime &dateTime) {
    if (!dateTime.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    const double day = double(dateTime.date().toJulianDay() - kOriginJulianDay);
    const double fraction = double(dateTime.time().msecsSinceStartOfDay()) / double(kMsPerDay);
    return day >= 0 ? day + fraction : day - fraction;
}

// The text functions give an empty text for a number that is not a date.
QString shortDateText(double days) {
    const std::optional<DayAndTime> split = splitDays(days);
    QString out;
    if (split)
        appendDate(out, split->day);
    return out;
}

QString longTimeText(double days) {
    const std::optional<DayAndTime> split = splitDays(days);
    QString out;
    if (split)
        appendTime(out, split->ms);
    return out;
}

QString dateTimeText(double days) {
    const std::optional<DayAndTime> split = splitDays(days);
    QString out;
    if (!split)
        return out;
    appendDate(out, split->day);
    if (split->ms != 0) {
        out += QLatin1Char(' ');
        appendTime(out, split->ms);
    }
    return out;
}

// Rounded to 15 significant digits; written plainly when the integer part has at most
// 15 digits and the value is at least 0,0001, otherwise in exponent form. Zero, negative
// zero included, is "0".
QString generalNumberText(double value) {
    if (auto text = nonFiniteText(value))
        return *text;
    if (value == 0)
        return QStringLiteral("0");
    constexpr int kPrecision = 15;
    const Decimal decimal = roundMagnitude(std::fabs(value), [](int) { return kPrecision; });
    QString out = value < 0 ? QStringLiteral("-") : QString();
    if (decimal.exponent > kPrecision || decimal.exponent < -3) {
        out += exponentForm(decimal);
    } else {
        out += plainForm(decimal, -1);
    }
    return out;
}

// The value is rounded once, half away from zero, at whichever comes first: the last of
// `significantDigits` significant digits or the last of `decimals` decimals. So 21.456
// with (6, 2) gives 21,46 and 0.000123456 with (6, 2) gives 0,00. `significantDigits` is
// taken in 1..18 and `decimals` in 0..18.
//
// A negative value that rounds to zero keeps its sign ("-0,00"), as the loggers' software
// shows it; an exact zero, negative zero included, has none.
QString fixedNumberText(double value, int significantDigits, int decimals) {
    if (auto text = nonFiniteText(value))
        return *text;
    const int precision = std::clamp(significantDigits, 1, 18);
    const int fraction = std::clamp(decimals, 0, 18);
    Decimal decimal;
    if (value != 0) {
        decimal = roundMagnitude(std::fabs(value), [&](int exponent) {
            return std::min(precision, exponent + fraction);
        });
    }
    QString out = value < 0 ? QStringLiteral("-") : QString();
    if (decimal.exponent > precision) {
        out += exponentForm(decimal);
    } else {
        out += plainForm(decimal, fraction);
    }
    return out;
}

// Accepted: blanks, an optional sign, digits with at most one comma (at least one digit),
// an optional exponent "E" or "e" with an optional sign and at least one digit, blanks.
// Blanks are spaces and tabs. Numbers too large for a double are refused; numbers too
// small for one read as zero.
namespace {

char16_t unitAt(QStringView text, qsizetype i) {
    return text[i].unicode();
}
char16_t unitAt(std::string_view text, size_t i) {
    return static_cast<unsigned char>(text[i]);
}
QStringView sliceOf(QStringView text, qsizetype from, qsizetype count) {
    return text.mid(from, count);
}
std::string_view sliceOf(std::string_view text, size_t from, size_t count) {
    return text.substr(from, count);
}
bool isBlankUnit(char16_t c) {
    return c == u' ' || c == u'\t';
}
bool isDigitUnit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Plain decimals ("-21,5", "300") of at most 15 digits: the digits as a whole number,
// divided by the power of ten of the decimals. Both are exact doubles, so the quotient is
// the correctly rounded value, the same that from_chars gives. Nothing for any other
// form, which the full reader below takes.
template <typename Text>
std::optional<double> parsePlainDecimal(Text text) {
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    using Index = decltype(text.size());
    Index pos = 0;
    const Index end = text.size();
    bool negative = false;
    if (pos < end && (unitAt(text, pos) == u'-' || unitAt(text, pos) == u'+')) {
        negative = unitAt(text, pos) == u'-';
        ++pos;
    }
    std::int64_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool comma = false;
    for (; pos < end; ++pos) {
        const char16_t c = unitAt(text, pos);
        if (c >= u'0' && c <= u'9') {
            if (++count > 15)
                return std::nullopt;
            digits = digits * 10 + (c - u'0');
            if (comma)
                ++decimals;
        } else if (c == u',' && !comma) {
            comma = true;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0)
        return std::nullopt;
    const double value = static_cast<double>(digits) / powersOfTen[decimals];
    return negative ? -value : value;
}

// One reader for text and for single-byte text (the radio archives' readings), so both
// read numbers exactly alike.
template <typename Text>
[[gnu::noinline]] std::optional<double> parseNumberIn(Text text) {
    using Index = decltype(text.size());
    Index pos = 0;
    Index end = text.size();
    while (pos < end && isBlankUnit(unitAt(text, pos)))
        ++pos;
    while (end > pos && isBlankUnit(unitAt(text, end - 1)))
        --end;

    // Rebuilt in the form std::from_chars reads: digits, '.', digits, 'e', exponent.
    std::string number;
    number.reserve(std::size_t(end - pos) + 1);
    bool negative = false;
    if (pos < end && (unitAt(text, pos) == u'-' || unitAt(text, pos) == u'+')) {
        negative = unitAt(text, pos) == u'-';
        ++pos;
    }
    int digitCount = 0;
    bool comma = false;
    // Where the first significant digit sits relative to the units place: an estimate of
    // the magnitude used only to tell overflow from underflow.
    int magnitude = 0;
    bool significant = false;
    for (; pos < end; ++pos) {
        const char16_t c = unitAt(text, pos);
        if (isDigitUnit(c)) {
            ++digitCount;
            if (c != u'0')
                significant = true;
            if (!comma && significant)
                ++magnitude;
            if (comma && !significant)
                --magnitude;
            number += char(c);
        } else if (c == u',' && !comma) {
            comma = true;
            number += '.';
        } else {
            break;
        }
    }
    if (digitCount == 0)
        return std::nullopt;
    long long exponent = 0;
    if (pos < end && (unitAt(text, pos) == u'e' || unitAt(text, pos) == u'E')) {
        ++pos;
        number += 'e';
        bool exponentNegative = false;
        if (pos < end && (unitAt(text, pos) == u'-' || unitAt(text, pos) == u'+')) {
            exponentNegative = unitAt(text, pos) == u'-';
            number += exponentNegative ? '-' : '+';
            ++pos;
        }
        int exponentDigits = 0;
        for (; pos < end && isDigitUnit(unitAt(text, pos)); ++pos) {
            ++exponentDigits;
            number += char(unitAt(text, pos));
            exponent = std::min(exponent * 10 + (unitAt(text, pos) - u'0'), 1'000'000LL);
        }
        if (exponentDigits == 0)
            return std::nullopt;
        if (exponentNegative)
            exponent = -exponent;
    }
    if (pos != end)
        return std::nullopt;

    double value = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (magnitude + exponent > 0)
            return std::nullopt;
        value = 0;
    } else if (ec != std::errc() || ptr != number.data() + number.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Digits only, at least one; the number they make, or nothing past `limit`.
template <typename Text>
std::optional<int> digitsIn(Text text, int limit) {
    if (text.size() == 0)
        return std::nullopt;
    int value = 0;
    for (decltype(text.size()) i = 0; i < text.size(); ++i) {
        const char16_t c = unitAt(text, i);
        if (!isDigitUnit(c))
            return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

template <typename Text>
std::optional<double> parseTimeOfDayIn(Text text) {
    int parts[3] = {0, 0, 0};
    const int limits[3] = {23, 59, 59};
    int part = 0;
    decltype(text.size()) from = 0;
    for (decltype(text.size()) i = 0; i <= text.size(); ++i) {
        if (i < text.size() && unitAt(text, i) != u':')
            continue;
        if (part == 3)
            return std::nullopt;  // a fourth field
        if (i - from > 2)
            return std::nullopt;  // one or two digits a field
        const auto value = digitsIn(sliceOf(text, from, i - from), limits[part]);
        if (!value)
            return std::nullopt;
        parts[part++] = *value;
        from = i + 1;
    }
    return (parts[0] * 3600 + parts[1] * 60 + parts[2]) / 86400.0;
}

}  // namespace

std::optional<double> parseNumber(QStringView text) {
    if (const std::optional<double> plain = parsePlainDecimal(text))
        return plain;
    return parseNumberIn(text);
}

std::optional<double> parseNumber(std::string_view bytes) {
    if (const std::optional<double> plain = parsePlainDecimal(bytes))
        return plain;
    return parseNumberIn(bytes);
}

std::optional<qint32> parseInteger(QStringView text) {
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    if (pos == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < u'0' || text[pos] > u'9')
            return std::nullopt;
        value = value * 10 + (text[pos].unicode() - u'0');
        if (value > qint64(1) << 31)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

std::optional<double> parseTimeOfDay(QStringView text) {
    return parseTimeOfDayIn(text);
}

std::optional<double> parseTimeOfDay(std::string_view bytes) {
    return parseTimeOfDayIn(bytes);
}

std::optional<double> parseDate(QStringView text) {
    const QList<QStringView> fields = text.split(u'.');
    if (fields.size() != 3 || fields[0].size() > 2 || fields[1].size() > 2 || fields[2].size() != 4)
        return std::nullopt;
    const auto day = digitsIn(fields[0], 31);
    const auto month = digitsIn(fields[1], 12);
    const auto year = digitsIn(fields[2], 9999);
    if (!day || !month || !year)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    if (!date.isValid() || *year < 1)
        return std::nullopt;
    return static_cast<double>(date.toJulianDay() - kOriginJulianDay);
}

std::optional<double> parseDateTime(QStringView text) {
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return std::nullopt;
    const auto date = parseDate(text.left(blank));
    const auto time = parseTimeOfDay(text.mid(blank + 1));
    if (!date || !time)
        return std::nullopt;
    // Before the origin the time of day still counts forward from midnight.
    return combineDateAndTime(*date, *time);
}

QString monthAbbreviation(int month) {
    static const std::array<const char16_t *, 12> kNames = {
        u"янв", u"фев", u"мар", u"апр", u"май", u"июн",
        u"июл", u"авг", u"сен", u"окт", u"ноя", u"дек",
    };
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf16(kNames[std::size_t(month - 1)]);
}

// Tokens are read longest first and ignoring case. "mm" means minutes when the last
// token before it (literals in between do not count) was "hh", and the month otherwise.
// Letters that make no token, such as a lone "d" or "yy", are written as they stand.
QString formatDateTimePattern(double days, QStringView pattern) {
    const std::optional<DayAndTime> split = splitDays(days);
    if (!split)
        return {};
    int year = 0;
    int month = 0;
    int day = 0;
    QDate::fromJulianDay(kOriginJulianDay + split->day).getDate(&year, &month, &day);
    const qint64 seconds = split->ms / 1000;

    QString out;
    bool afterHour = false;
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        if (tokenAt(pattern, pos, QLatin1String("yyyy"))) {
            appendNumber(out, year, 4);
            pos += 4;
            afterHour = false;
        } else if (tokenAt(pattern, pos, QLatin1String("mmm"))) {
            out += monthAbbreviation(month);
            pos += 3;
            afterHour = false;
        } else if (tokenAt(pattern, pos, QLatin1String("mm"))) {
            appendNumber(out, afterHour ? seconds / 60 % 60 : month, 2);
            pos += 2;
            afterHour = false;
        } else if (tokenAt(pattern, pos, QLatin1String("dd"))) {
            appendNumber(out, day, 2);
            pos += 2;
            afterHour = false;
        } else if (tokenAt(pattern, pos, QLatin1String("hh"))) {
            appendNumber(out, seconds / 3600, 2);
            pos += 2;
            afterHour = true;
        } else if (tokenAt(pattern, pos, QLatin1String("ss"))) {
            appendNumber(out, seconds % 60, 2);
            pos += 2;
            afterHour = false;
        } else {
            out += pattern[pos];
            ++pos;
        }
    }
    return out;
}

double combineDateAndTime(double date, double time) {
    const double day = std::trunc(date);
    const double timeOfDay = std::fabs(time - std::trunc(time));
    // Before the origin the time of day still counts forward from midnight.
    return day < 0 ? day - timeOfDay : day + timeOfDay;
}

QString countText(qint64 count, const QString &one, const QString &few, const QString &many) {
    const qint64 lastTwo = std::abs(count) % 100;
    const qint64 last = lastTwo % 10;
    const QString &word = lastTwo >= 11 && lastTwo <= 14 ? many
                          : last == 1                    ? one
                          : last >= 2 && last <= 4       ? few
                                                         : many;
    return QString::number(count) + QLatin1Char(' ') + word;
}

}  // namespace dravik
