#pragma once

// Builds radio archive text for tests: header blocks of any channels, measurement lines
// and any other line, joined with the line break of choice and encoded as Windows-1251.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "data/RadioLines.h"

class QTemporaryDir;

namespace dravik::test {

struct RadioChannel {
    QString sensorId = QStringLiteral("1021");
    QString period = QStringLiteral("10");
    QString number = QStringLiteral("1");
    QString symbol = QStringLiteral("T");
    QString unit = QStringLiteral("oC");
};

class RadioArchiveBuilder final {
public:
    // A 16-line header block; `start` is the archive start's date and time.
    RadioArchiveBuilder &block(const std::vector<RadioChannel> &channels,
                               const QString &start = QStringLiteral("25.06.2012 09:30:00"),
                               const QString &receiver = QStringLiteral("000123"));
    // "time reading reading ...".
    RadioArchiveBuilder &measurement(const QString &time, const QStringList &readings);
    RadioArchiveBuilder &line(const QString &text);

    QStringList &texts() { return lines_; }
    QByteArray bytes(const QByteArray &lineBreak = QByteArrayLiteral("\r\n")) const;
    RadioLines lines() const { return RadioLines(bytes()); }
    QString writeTo(const QTemporaryDir &dir, const QString &fileName) const;

private:
    QStringList lines_;
};

// Channels 1 to n with sensor IDs 1021, 1022, ..., symbols from `symbols` and units
// "u1", "u2", ...
std::vector<RadioChannel> radioChannels(const QStringList &symbols);

}  // namespace dravik::test
