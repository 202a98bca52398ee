/*
 * Builds and checks lines of autoconfig.log. formatChannelRequest range-checks every field first
 * and only then joins the zero-padded fields into one fixed-width line. checkAutoconfigFields
 * reads a stored line back: it splits the line into tokens, checks their count and widths against
 * autoconfigFieldWidths, and then checks that each token is a whole number.
 */
#include "data/AutoconfigFormat.h"

#include <QStringList>

#include "common/RuFormat.h"

namespace dravik {

namespace {

// A field written as a whole number zero-padded to `width`; a negative number keeps its
// minus sign in front of the digits (-5 in four places is -005).
QString padded(int value, int width) {
    // Negated as qint64 so even the lowest int turns positive without overflow; the minus sign
    // takes one of the width's places.
    if (value < 0)
        return QLatin1Char('-') +
               QString::number(-static_cast<qint64>(value)).rightJustified(width - 1, u'0');
    return QString::number(value).rightJustified(width, u'0');
}

bool fits(int value, int lowest, int highest) {
    return value >= lowest && value <= highest;
}

}  // namespace

std::optional<QString> formatChannelRequest(const ChannelRequest &request) {
    const auto bound = [](const std::optional<int> &value) {
        // An absent bound is written as 0000.
        return value ? padded(*value, 4) : QStringLiteral("0000");
    };
    const bool boundsFit = (!request.lowerBound || fits(*request.lowerBound, -999, 9999)) &&
                           (!request.upperBound || fits(*request.upperBound, -999, 9999));
    // Checked before any text is built, so a value too wide for its field gives nothing rather
    // than a longer line.
    if (!fits(request.configuration, 0, 99) || !fits(request.channelNumber, 0, 99) ||
        !fits(request.sensorId, 0, 99999) || !fits(request.period, 0, 99) ||
        !fits(request.unitCode, 0, 9) || !fits(request.decimalCode, 0, 9) || !boundsFit)
        return std::nullopt;
    // Example: configuration 1, selected, channel 3, sensor 42, period 5, unit 2, decimal 1 and
    // bounds -50 and 100 give "01*03  00042 05 2 1 -050 0100 ", which is 30 characters with the
    // trailing blank.
    return padded(request.configuration, 2) + QLatin1Char(request.selected ? '*' : ' ') +
           padded(request.channelNumber, 2) + QStringLiteral("  ") + padded(request.sensorId, 5) +
           QLatin1Char(' ') + padded(request.period, 2) + QLatin1Char(' ') +
           QString::number(request.unitCode) + QLatin1Char(' ') +
           QString::number(request.decimalCode) + QLatin1Char(' ') + bound(request.lowerBound) +
           QLatin1Char(' ') + bound(request.upperBound) + QLatin1Char(' ');
}

QString placeholderLine() {
    return QStringLiteral("00 00  00000 00 0 0 0000 0000 ");
}

int AutoconfigFields::number(int field) const {
    // std::array::at throws std::out_of_range for a field outside 0..7; a field that is not a
    // number reads as 0.
    return parseInteger(fields.at(static_cast<size_t>(field))).value_or(0);
}

AutoconfigCheck checkAutoconfigFields(const RadioLines &lines, int index) {
    AutoconfigCheck check;
    if (!lines.contains(index))
        return check;
    QStringList tokens;
    const QString line = lines.text(index);
    qsizetype pos = 0;
    // The asterisk counts as a separator, so "01*03" splits into "01" and "03" and the marker
    // never becomes a field.
    const auto separator = [](QChar c) { return c == u' ' || c == u'\t' || c == u'*'; };
    while (pos < line.size()) {
        while (pos < line.size() && separator(line[pos]))
            ++pos;
        const qsizetype start = pos;
        while (pos < line.size() && !separator(line[pos]))
            ++pos;
        if (pos > start)
            tokens.append(line.sliced(start, pos - start));
    }
    // The count is checked before any width, so a line with a missing or extra field is reported
    // as FieldCount.
    if (tokens.size() != static_cast<qsizetype>(autoconfigFieldWidths.size())) {
        check.outcome = AutoconfigCheck::Outcome::FieldCount;
        return check;
    }
    for (size_t i = 0; i < autoconfigFieldWidths.size(); ++i) {
        if (tokens.at(static_cast<qsizetype>(i)).size() != autoconfigFieldWidths[i]) {
            check.outcome = AutoconfigCheck::Outcome::FieldWidths;
            return check;
        }
        check.fields.fields[i] = tokens.at(static_cast<qsizetype>(i));
    }
    // Numbers are checked only after all eight widths have passed.
    for (const QString &field : check.fields.fields) {
        if (!parseInteger(field)) {
            check.outcome = AutoconfigCheck::Outcome::NotANumber;
            return check;
        }
    }
    // The marker is read from the raw line at index 2, right after a two-character first field; an
    // asterisk anywhere else does not select the channel.
    check.fields.selected = line.size() > 2 && line[2] == u'*';
    check.outcome = AutoconfigCheck::Outcome::Fields;
    return check;
}

}  // namespace dravik
