/*
 * Collects archive text as a list of lines and turns it into Windows-1251 bytes, in the order the
 * calls were made. block appends a header block: an empty line, fixed archive rows, then rows
 * whose first words are a label and whose later words are one per channel, either a channel field
 * or a fixed value. measurement and line append one line each. bytes encodes every line and puts
 * the break after each one, the last included.
 */
#include "support/RadioArchiveBuilder.h"

#include "common/Cp1251.h"
#include "support/LoggerFileBuilder.h"

namespace dravik::test {

namespace {

// Label, then the chosen field of each channel, with one space before each; with no channels only
// the label. For channels with symbols T and H and `&RadioChannel::symbol`, it gives "Символ
// индикации T H".
QString row(const QString &label, const std::vector<RadioChannel> &channels,
            QString RadioChannel::*field) {
    QString text = label;
    for (const RadioChannel &channel : channels)
        text += QLatin1Char(' ') + channel.*field;
    return text;
}

// Same shape as row, with `count` copies of `value`; a count of zero or less leaves the label
// alone.
QString constantRow(const QString &label, int count, const QString &value) {
    QString text = label;
    for (int i = 0; i < count; ++i)
        text += QLatin1Char(' ') + value;
    return text;
}

}  // namespace

RadioArchiveBuilder &RadioArchiveBuilder::block(const std::vector<RadioChannel> &channels,
                                                const QString &start, const QString &receiver) {
    // Used for the constant rows so that they have as many columns as the per-channel rows.
    const int n = static_cast<int>(channels.size());
    // Stop and period rows stay fixed whatever `start` is; only the date and start rows follow it.
    lines_ << QString() << QStringLiteral("ND-3A ") + receiver
           << QStringLiteral("Дата        ") + start << QStringLiteral("Start  арх  ") + start
           << QStringLiteral("Stop   арх  26.06.2012 09:30:00")
           << QStringLiteral("Период арх  00.00.0000 00:01:00")
           << constantRow(QStringLiteral("Конфиг. канала"), n, QStringLiteral("1"))
           << row(QStringLiteral("Sensor ID"), channels, &RadioChannel::sensorId)
           << row(QStringLiteral("Период передачи"), channels, &RadioChannel::period)
           << row(QStringLiteral("Номер канала"), channels, &RadioChannel::number)
           << row(QStringLiteral("Символ индикации"), channels, &RadioChannel::symbol)
           << constantRow(QStringLiteral("Код десят. точки"), n, QStringLiteral("1"))
           << constantRow(QStringLiteral("Min граница"), n, QStringLiteral("0"))
           << constantRow(QStringLiteral("Max граница"), n, QStringLiteral("100"))
           << constantRow(QStringLiteral("Измер. значение"), n, QStringLiteral("0"))
           << row(QStringLiteral("Единица измерения"), channels, &RadioChannel::unit);
    return *this;
}

RadioArchiveBuilder &RadioArchiveBuilder::measurement(const QString &time,
                                                      const QStringList &readings) {
    // No readings gives the time alone, with no trailing space.
    lines_ << (readings.isEmpty() ? time
                                  : time + QLatin1Char(' ') + readings.join(QLatin1Char(' ')));
    return *this;
}

RadioArchiveBuilder &RadioArchiveBuilder::line(const QString &text) {
    lines_ << text;
    return *this;
}

// Every line, the last included, ends with `lineBreak`, so the bytes end with a break unless there
// are no lines.
QByteArray RadioArchiveBuilder::bytes(const QByteArray &lineBreak) const {
    QByteArray out;
    for (const QString &text : lines_)
        out += encode1251(text) + lineBreak;
    return out;
}

QString RadioArchiveBuilder::writeTo(const QTemporaryDir &dir, const QString &fileName) const {
    // Takes the default CRLF break of bytes().
    return writeFile(dir, fileName, bytes());
}

// Channel i gets sensor ID 1021+i, number i+1 and unit "u(i+1)"; period keeps its default.
// {"T","H"} gives 1021/1/T/u1 and 1022/2/H/u2.
std::vector<RadioChannel> radioChannels(const QStringList &symbols) {
    std::vector<RadioChannel> channels;
    for (int i = 0; i < symbols.size(); ++i) {
        RadioChannel channel;
        channel.sensorId = QString::number(1021 + i);
        channel.number = QString::number(i + 1);
        channel.symbol = symbols[i];
        channel.unit = QStringLiteral("u%1").arg(i + 1);
        channels.push_back(channel);
    }
    return channels;
}

}  // namespace dravik::test
