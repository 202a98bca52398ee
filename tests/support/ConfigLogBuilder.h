#pragma once

// Builds the receiver's config.log for tests: the header lines and one column of
// settings per channel, the bound lines in their fixed 7-character columns, encoded as
// Windows-1251 with the line break of choice.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace dravik::test {

struct ConfigChannel {
    QString configuration = QStringLiteral("1");
    QString sensorId = QStringLiteral("123");
    QString period = QStringLiteral("10");
    QString number = QStringLiteral("5");
    QString symbol = QStringLiteral("T");
    QString decimalCode = QStringLiteral("2");
    QString lower = QStringLiteral("0");  // empty: the channel has no bound
    QString upper = QStringLiteral("100");
    QString measured = QStringLiteral("21,5");
    QString unit = QStringLiteral("oC");
};

// The 16 lines of a config.log with these channels.
QStringList configLogLines(
    const std::vector<ConfigChannel> &channels,
    const QString &dateLine = QStringLiteral("Дата        12.12.2026 10:00:00"));

// A bound line: the 12-character label, then each value at the start of its channel's
// 7-character column (blanks where a channel has none).
QString boundLine(const QString &label, const QStringList &values);

QByteArray configLogBytes(const QStringList &lines,
                          const QByteArray &lineBreak = QByteArrayLiteral("\r\n"));
// Writes the file, creating its folder; fails the test when it cannot.
void writeTextFile(const QString &path, const QByteArray &bytes);
// The file's lines, Windows-1251 decoded, any line break.
QStringList readTextLines(const QString &path);

}  // namespace dravik::test
