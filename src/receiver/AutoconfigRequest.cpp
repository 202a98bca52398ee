#include "receiver/AutoconfigRequest.h"

#include <array>

#include "common/RuFormat.h"

namespace dravik::receiver {

namespace {

// Widths of the eight fields: configuration value, channel number, sensor ID, period,
// unit code, decimal-point code, lower and upper bound.
constexpr std::array<int, 8> fieldWidths = {2, 2, 5, 2, 1, 1, 4, 4};
// The selection mark stands right after the two-digit configuration value.
constexpr int markColumn = 2;

// Fields are separated by blanks; the selection mark separates like a blank.
QStringList fieldsOf(const QString &line) {
    QStringList fields;
    QString field;
    for (const QChar c : line) {
        if (c == u' ' || c == u'\t' || c == u'*') {
            if (!field.isEmpty())
                fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.isEmpty())
        fields << field;
    return fields;
}

// Digits, or a minus and digits for the bounds.
std::optional<int> fieldValue(const QString &field) {
    if (field.startsWith(u'+'))
        return std::nullopt;
    return parseInteger(field);
}

QString boundText(std::optional<int> bound) {
    return bound ? QString::number(*bound) : QStringLiteral("none");
}

}  // namespace

AutoconfigRead readAutoconfig(const RadioLines &lines) {
    AutoconfigRead result;
    if (lines.count() != autoconfigLines) {
        result.error =
            QStringLiteral("%1 lines instead of %2").arg(lines.count()).arg(autoconfigLines);
        return result;
    }
    for (int i = 0; i < autoconfigLines; ++i) {
        const QString line = lines.text(i);
        const QStringList fields = fieldsOf(line);
        const auto fail = [&](const QString &what) {
            result.channels.clear();
            result.error = QStringLiteral("line %1: %2: \"%3\"").arg(i + 1).arg(what, line);
            return result;
        };
        if (fields.size() != static_cast<qsizetype>(fieldWidths.size()))
            return fail(QStringLiteral("%1 fields instead of 8").arg(fields.size()));
        std::array<int, 8> values{};
        for (size_t f = 0; f < fieldWidths.size(); ++f) {
            const QString &field = fields[static_cast<qsizetype>(f)];
            const std::optional<int> value = fieldValue(field);
            // Only the bounds may be negative.
            const bool signAllowed = f >= 6;
            if (field.size() != fieldWidths[f] || !value || (*value < 0 && !signAllowed))
                return fail(QStringLiteral("field %1 is not %2 digits wide")
                                .arg(f + 1)
                                .arg(fieldWidths[f]));
            values[f] = *value;
        }
        ChannelRequest channel;
        channel.selected = line.size() > markColumn && line[markColumn] == u'*';
        channel.configValue = values[0];
        channel.channelNumber = values[1];
        channel.sensorId = values[2];
        channel.period = values[3];
        channel.unitCode = values[4];
        channel.decimalCode = values[5];
        channel.lowerBound = values[6];
        channel.upperBound = values[7];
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
    const size_t count = std::min(request.size(), config.channels.size());
    for (size_t k = 0; k < count; ++k) {
        const ChannelRequest &wanted = request[k];
        if (!wanted.selected)
            continue;
        ReceiverChannel &channel = config.channels[k];
        QStringList changes;
        const auto take = [&changes](const QString &what, auto &field, const auto &value,
                                     auto text) {
            if (field == value)
                return;
            changes << QStringLiteral("%1 %2 -> %3").arg(what, text(field), text(value));
            field = value;
        };
        const auto number = [](int value) { return QString::number(value); };
        const auto unit = [](int code) { return unitText(code); };
        take(QStringLiteral("configuration"), channel.configValue, wanted.configValue, number);
        take(QStringLiteral("channel number"), channel.channelNumber, wanted.channelNumber, number);
        take(QStringLiteral("sensor ID"), channel.sensorId, wanted.sensorId, number);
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
        if (channel.lowerBound)
            take(QStringLiteral("lower bound"), channel.lowerBound,
                 std::optional<int>(wanted.lowerBound), boundText);
        if (channel.upperBound)
            take(QStringLiteral("upper bound"), channel.upperBound,
                 std::optional<int>(wanted.upperBound), boundText);
        if (!changes.isEmpty())
            report << QStringLiteral("channel %1: %2").arg(k + 1).arg(changes.join(u", "));
    }
    return report;
}

}  // namespace dravik::receiver
