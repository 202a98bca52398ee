/*
 * Produces config.log contents for tests and reads text files back. configLogLines assembles the
 * 16 lines. Setting rows join the channels' values with single blanks, while the two bound lines
 * use fixed-width columns. configLogBytes turns the lines into Windows-1251 bytes. writeTextFile
 * and readTextLines move such bytes to and from disk.
 */
#include "support/ConfigLogBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/Cp1251.h"
#include "data/RadioLines.h"

namespace dravik::test {

namespace {

// Reads the same member from every channel through the member pointer and appends each value after
// a single blank; with no channels the line is only the label.
QString row(const QString &label, const std::vector<ConfigChannel> &channels,
            QString ConfigChannel::*field) {
    QString line = label;
    for (const ConfigChannel &channel : channels)
        line += QLatin1Char(' ') + channel.*field;
    return line;
}

}  // namespace

QString boundLine(const QString &label, const QStringList &values) {
    // leftJustified pads but does not cut, so a label or value longer than its width pushes every
    // later column to the right.
    QString line = label.leftJustified(12);
    for (const QString &value : values)
        line += value.leftJustified(7);
    return line;
}

QStringList configLogLines(const std::vector<ConfigChannel> &channels, const QString &dateLine) {
    // The bounds are collected first because their lines are column-aligned, not blank-joined like
    // the rows.
    QStringList lower;
    QStringList upper;
    for (const ConfigChannel &channel : channels) {
        lower.append(channel.lower);
        upper.append(channel.upper);
    }
    // The first line is empty and the date line comes third; the header lines after it are fixed.
    return {
        QString(),
        QStringLiteral("ND-3A 000123"),
        dateLine,
        QStringLiteral("Start  арх  25.06.2012 09:30:00"),
        QStringLiteral("Stop   арх  26.06.2012 18:45:00"),
        QStringLiteral("Период арх  00.00.0000 00:01:00"),
        row(QStringLiteral("Конфиг. канала"), channels, &ConfigChannel::configuration),
        row(QStringLiteral("Sensor ID"), channels, &ConfigChannel::sensorId),
        row(QStringLiteral("Период передачи"), channels, &ConfigChannel::period),
        row(QStringLiteral("Номер канала"), channels, &ConfigChannel::number),
        row(QStringLiteral("Символ индикации"), channels, &ConfigChannel::symbol),
        row(QStringLiteral("Код десят. точки"), channels, &ConfigChannel::decimalCode),
        boundLine(QStringLiteral("Min граница"), lower),
        boundLine(QStringLiteral("Max граница"), upper),
        row(QStringLiteral("Измер. значение"), channels, &ConfigChannel::measured),
        row(QStringLiteral("Единица измерения"), channels, &ConfigChannel::unit),
    };
}

QByteArray configLogBytes(const QStringList &lines, const QByteArray &lineBreak) {
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += encode1251(line) + lineBreak;
    return bytes;
}

void writeTextFile(const QString &path, const QByteArray &bytes) {
    // A relative path resolves against the current directory.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT_* returns from this void function on failure, and the failure shows the path.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList readTextLines(const QString &path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty list as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const RadioLines lines(file.readAll());
    QStringList texts;
    for (int i = 0; i < lines.count(); ++i)
        texts.append(lines.text(i));
    return texts;
}

}  // namespace dravik::test
