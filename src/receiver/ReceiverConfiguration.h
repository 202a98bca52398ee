#pragma once

// The radio receiver's configuration as the receiver itself keeps it, and its config.log:
// the 16 lines that describe it (the same lines open every header block of its archive),
// read back from a file and made up for a receiver that has none yet.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/RadioLines.h"
#include "data/ReceiverUnits.h"

namespace dravik::receiver {

struct ReceiverChannel {
    int configValue = 1;            // 0..99
    int sensorId = 0;               // 0..99999
    int period = 10;                // transmission period in seconds, 1..60
    int channelNumber = 0;          // 0..99
    int unitCode = 0;               // 0..9, gives the unit and the indication symbol
    int decimalCode = 1;            // 0..3: decimals of the readings
    std::optional<int> lowerBound;  // -999..9999, or none at all
    std::optional<int> upperBound;

    bool operator==(const ReceiverChannel &) const = default;
};

// When the archive records: from start to stop, one line every `periodSeconds`.
struct ArchiveTimes {
    QDateTime start;
    QDateTime stop;
    int periodSeconds = 10;

    bool operator==(const ArchiveTimes &) const = default;
};

struct ReceiverConfiguration {
    QString name = QStringLiteral("ND-3A");  // first token of the identity line
    QString id = QStringLiteral("000123");   // last token of the identity line
    ArchiveTimes archive;
    std::vector<ReceiverChannel> channels;
};

// A plausible receiver with `channels` sensors (0..16) of varied units, some with bounds
// and some without, whose archive records every 10 s from `now` for 30 days.
ReceiverConfiguration freshConfiguration(int channels, const QDateTime &now);

// The 16 lines of config.log (and of an archive's header block): the date line shows
// `now`, the measured-value line `readings` (one text per channel).
QStringList headerLines(const ReceiverConfiguration &config, const QDateTime &now,
                        const QStringList &readings);
// Lines as the receiver writes them: Windows-1251, CR LF after every line.
QByteArray fileBytes(const QStringList &lines);

// The date line's label with the asterisk: the viewer's request to re-configure now.
bool asksForImmediateConfiguration(const RadioLines &lines);

struct ConfigRead {
    std::optional<ReceiverConfiguration> config;
    QString error;  // why the lines do not describe a receiver
};
ConfigRead readConfigLog(const RadioLines &lines);

struct ArchiveTimesRead {
    std::optional<ArchiveTimes> times;
    QString error;
};
// Archive start, stop and period from lines 3 to 5.
ArchiveTimesRead readArchiveTimes(const RadioLines &lines);

// "25.06.2012 09:30:00", as the receiver writes dates and times.
QString dateAndTimeText(const QDateTime &time);
// "00:00:10".
QString periodText(int seconds);

}  // namespace dravik::receiver
