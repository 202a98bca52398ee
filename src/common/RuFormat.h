#pragma once

// Dates, times and numbers written and read the way Russian regional settings do,
// whatever the locale of the machine: day.month.year dates, H:mm:ss times and the
// decimal comma. Nothing here calls a locale-dependent conversion.

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>
#include <string_view>

namespace dravik {

// A date-time number counts days from 30.12.1899 00:00; its fraction is the time of
// day. For numbers before the origin the fraction still counts forward from midnight
// (-1.25 is 29.12.1899 06:00), as the loggers' software does. The time of day is rounded
// to the nearest millisecond. The result is in UTC, so no daylight saving shift applies;
// a number that is not finite or lies outside 01.01.0001..31.12.9999 gives an invalid
// QDateTime.
QDateTime dateTimeFromNumber(double days);
// Reads the date and time as they stand, whatever its time zone (a local 9:30 and a UTC
// 9:30 give the same number). An invalid date-time gives NaN.
double numberFromDateTime(const QDateTime &dateTime);

// Joins the date of `date` and the time of day of `time`, both date-time numbers, as a
// date picker and a time picker next to each other are read together.
double combineDateAndTime(double date, double time);

// Seconds are shown whole, milliseconds dropped. A number that is not a date (see
// dateTimeFromNumber) gives an empty text.
QString shortDateText(double days);  // "25.06.2012"
QString longTimeText(double days);   // "9:30:00"
QString dateTimeText(double days);   // "25.06.2012 9:30:00"; the date alone at midnight

// Shortest text with up to 15 significant digits: 20; -3; 20,5; 1E-5; 1,5E20.
QString generalNumberText(double value);

// Fixed notation: the value rounded to `significantDigits` significant digits, then
// written with `decimals` decimals (21.456, 6, 2 gives 21,46; 0.5, 5, 4 gives 0,5000).
// A value with more integer digits than `significantDigits` comes out in the general
// exponent form rounded to `significantDigits` digits (12345.6, 4, 2 gives 1,235E4).
// Rounding is half away from zero on the exact value of the double. A negative value that
// rounds to zero keeps its sign (-0.001, 4, 2 gives -0,00).
QString fixedNumberText(double value, int significantDigits, int decimals);

// Reads a decimal number written with a comma ("-20,5", "1E3"); blanks around it are
// allowed. Returns nothing for anything else ("", "-", ",", "1.5", "1,2,3").
std::optional<double> parseNumber(QStringView text);
// The same for single-byte text (Windows-1251 bytes: only ASCII makes a number).
std::optional<double> parseNumber(std::string_view bytes);

// A whole number as the regional settings read it: an optional sign and decimal digits
// that fit 32 bits ("0015" is 15, "-05" is -5); nothing for anything else.
std::optional<qint32> parseInteger(QStringView text);

// A time of day "H", "H:mm" or "H:mm:ss" (hours 0-23, minutes and seconds 0-59, one or
// two digits each) as the fraction of a day; nothing for anything else.
std::optional<double> parseTimeOfDay(QStringView text);
std::optional<double> parseTimeOfDay(std::string_view bytes);
// A date "dd.mm.yyyy" (day and month of one or two digits, a four-digit year) as a
// date-time number at midnight; nothing for anything else or a day the calendar lacks.
std::optional<double> parseDate(QStringView text);
// A date and a time of day joined by one blank: "25.06.2012 09:30:00".
std::optional<double> parseDateTime(QStringView text);

// Russian abbreviated month name, month 1..12: "янв", "фев", ... "дек".
QString monthAbbreviation(int month);

// Formats a date-time number with a label pattern: dd (day, 2 digits), mmm (month
// abbreviation), MM or mm after a day (month, 2 digits), yyyy, hh (hour 00-23),
// mm after hh (minutes), ss (seconds); every other character is literal.
// Examples: "hh:mm:ss", "hh:mm", "hh ч", "dd-mmm hh ч", "dd-mmm", "dd.MM.yyyy".
QString formatDateTimePattern(double days, QStringView pattern);

// A count with its noun in the Russian form the number takes: countText(1, "строка",
// "строки", "строк") is "1 строка", 3 gives "3 строки", 12 and 25 "… строк".
QString countText(qint64 count, const QString &one, const QString &few, const QString &many);

}  // namespace dravik
