/*
 * Reads autoconfig.log into one channel request per line, and writes the selected requests into a
 * receiver's configuration. readAutoconfig needs exactly `autoconfigLineCount` lines, checks each
 * one with checkAutoconfigFields, refuses signs, and refuses a period or decimal code out of range
 * on selected lines. Any refusal yields an error and no channels. applyRequest then walks the
 * channel slots in order and records each changed value as "old -> new".
 */
#include "receiver/AutoconfigRequest.h"

#include "common/RuFormat.h"

namespace dravik::receiver {

namespace {

// An absent bound is shown as "none" in the change report.
QString boundText(std::optional<int> bound) {
    return bound ? QString::number(*bound) : QStringLiteral("none");
}

// Any outcome not named here, the Fields outcome included, falls to the default text.
QString problemOf(AutoconfigCheck::Outcome outcome) {
    switch (outcome) {
        case AutoconfigCheck::Outcome::FieldCount:
            return QStringLiteral("not 8 fields");
        case AutoconfigCheck::Outcome::FieldWidths:
            return QStringLiteral("a field of the wrong width");
        case AutoconfigCheck::Outcome::NotANumber:
            return QStringLiteral("a field that is not a number");
        default:
            return QStringLiteral("no such line");
    }
}

}  // namespace

AutoconfigRead readAutoconfig(const RadioLines &lines) {
    AutoconfigRead result;
    // The count is checked before any line is read, so a short or long file never yields a partial
    // request.
    if (lines.count() != autoconfigLineCount) {
        result.error =
            QStringLiteral("%1 lines instead of %2").arg(lines.count()).arg(autoconfigLineCount);
        return result;
    }
    for (int i = 0; i < autoconfigLineCount; ++i) {
        const auto fail = [&](const QString &what) {
            result.channels.clear();
            result.error =
                QStringLiteral("line %1: %2: \"%3\"").arg(i + 1).arg(what, lines.text(i));
            return result;
        };
        const AutoconfigCheck check = checkAutoconfigFields(lines, i);
        if (check.outcome != AutoconfigCheck::Outcome::Fields)
            return fail(problemOf(check.outcome));
        const AutoconfigFields &fields = check.fields;
        // A receiver takes no sign but the bounds' minus.
        for (int f = 0; f < 8; ++f) {
            // A leading '+' is refused in every field. A negative number is refused in fields 1 to
            // 6 only, since 7 and 8 are the bounds: a negative value at index 3 gives "field 4 has
            // a sign".
            const bool signAllowed = f >= 6;
            if (fields.fields[size_t(f)].startsWith(u'+') || (fields.number(f) < 0 && !signAllowed))
                return fail(QStringLiteral("field %1 has a sign").arg(f + 1));
        }
        ChannelRequest channel;
        channel.selected = fields.selected;
        channel.configuration = fields.number(0);
        channel.channelNumber = fields.number(1);
        channel.sensorId = fields.number(2);
        channel.period = fields.number(3);
        channel.unitCode = fields.number(4);
        channel.decimalCode = fields.number(5);
        channel.lowerBound = fields.number(6);
        channel.upperBound = fields.number(7);
        // The ranges are checked only on selected lines; unselected lines are kept as read.
        if (channel.selected && (channel.period < 1 || channel.period > 60))
            return fail(QStringLiteral("period %1 outside 1..60").arg(channel.period));
        if (channel.selected && channel.decimalCode > 3)
            return fail(
                QStringLiteral("decimal-point code %1 outside 0..3").arg(channel.decimalCode));
        result.channels.push_back(channel);
    }
    return result;
}

QStringList applyRequest(const std::vector<ChannelRequest> &request, ReceiverConfiguration &config,
                         std::optional<int> refuseChannel) {
    QStringList report;
    // Requests beyond the receiver's channels are ignored, and channels beyond a shorter request
    // keep their values.
    const size_t count = std::min(request.size(), config.channels.size());
    for (size_t k = 0; k < count; ++k) {
        const ChannelRequest &wanted = request[k];
        if (!wanted.selected)
            continue;
        ReceiverChannel &channel = config.channels[k];
        QStringList changes;
        // Formats the old and new values with `text` before the field is overwritten. A period
        // going from 10 to 20 gives "period 10 -> 20"; an equal value adds nothing.
        const auto take = [&changes](const QString &what, auto &field, const auto &value,
                                     auto text) {
            if (field == value)
                return;
            changes << QStringLiteral("%1 %2 -> %3").arg(what, text(field), text(value));
            field = value;
        };
        const auto number = [](int value) { return QString::number(value); };
        const auto unit = [](int code) { return unitText(code); };
        take(QStringLiteral("configuration"), channel.configValue, wanted.configuration, number);
        take(QStringLiteral("channel number"), channel.channelNumber, wanted.channelNumber, number);
        take(QStringLiteral("sensor ID"), channel.sensorId, wanted.sensorId, number);
        // `refuseChannel` counts from 1 and `k` from 0, so 3 matches k = 2; nullopt matches no
        // slot.
        const bool refused = refuseChannel == static_cast<int>(k) + 1;
        if (refused && channel.period != wanted.period) {
            changes << QStringLiteral("period %1 kept (refused %2)")
                           .arg(channel.period)
                           .arg(wanted.period);
        } else {
            take(QStringLiteral("period"), channel.period, wanted.period, number);
        }
        take(QStringLiteral("unit"), channel.unitCode, wanted.unitCode, unit);
        take(QStringLiteral("decimal-point code"), channel.decimalCode, wanted.decimalCode, number);
        // A channel without a bound stays without one whatever the request says. One with a bound
        // takes the requested value and reports it through boundText.
        if (channel.lowerBound)
            take(QStringLiteral("lower bound"), channel.lowerBound, wanted.lowerBound, boundText);
        if (channel.upperBound)
            take(QStringLiteral("upper bound"), channel.upperBound, wanted.upperBound, boundText);
        // A channel whose values all matched gives no report line. A refused period adds its own
        // text, so such a channel is always reported.
        if (!changes.isEmpty())
            report << QStringLiteral("channel %1: %2").arg(k + 1).arg(changes.join(u", "));
    }
    return report;
}

}  // namespace dravik::receiver
