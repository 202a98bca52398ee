#pragma once

// config.log, the receiver's configuration, as the configurator reads and writes it
// (autoconfig.log's lines are in data/AutoconfigFormat, shared with the emulator).

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <optional>

#include "data/AutoconfigFormat.h"
#include "data/RadioLines.h"
#include "data/ReceiverUnits.h"

namespace dravik {

inline constexpr int receiverChannels = 16;  // channel slots of the receiver
inline constexpr int configRows = 10;        // settings per channel

// config.log and autoconfig.log hold 16 short lines, a few kilobytes: a larger file is
// no such file and is refused before it is read, so that no file can take the reader's
// memory.
inline constexpr qint64 configFileLimit = 1 << 20;
// "Ошибка в формате файла "…": в нём N байт, а в config.log и autoconfig.log бывает не
// больше 1048576 байт. Проверьте формат!"
QString oversizedConfigFileMessage(const QString &path, qint64 size);

// Rows of the channel table.
enum ConfigRow {
    RowConfiguration = 0,  // header row, with the channel's selection box
    RowSensorId = 1,
    RowPeriod = 2,
    RowChannelNumber = 3,
    RowSymbol = 4,
    RowDecimalCode = 5,
    RowLowerBound = 6,
    RowUpperBound = 7,
    RowMeasured = 8,
    RowUnit = 9,
};

// The archive start, stop and period the time pickers hold.
struct ArchiveTimes {
    QDate startDate;
    QTime startTime;
    QDate stopDate;
    QTime stopTime;
    QTime period;
    bool operator==(const ArchiveTimes &) const = default;
};

// "dd.mm.yyyy" and "hh:mm:ss", the forms config.log holds.
QString configDateText(const QDate &date);
QString configTimeText(const QTime &time);

// What config.log says, line by line. `rows[r]` holds the cells of table row r for
// channels 1, 2, ... (a row may hold fewer cells than there are channels).
struct ConfigLog {
    QString name;  // first token of the identity line
    QString id;    // its last token
    ArchiveTimes times;
    int channelCount = 0;
    std::array<QStringList, configRows> rows;
};

struct ConfigLogRead {
    enum class Outcome {
        Read,
        HeaderBlock,  // the header block check failed
        Content,      // the file breaks off inside the block, or a value cannot be read
                      // (see `message`)
    };
    Outcome outcome = Outcome::HeaderBlock;
    ConfigLog log;
    QString message;  // for Content: the line (from 1) and what is wrong with it
};

// Reads the 16 lines that open config.log: the header block check first, then every
// value the table shows. Integers come out in plain decimal form ("0015" gives "15").
ConfigLogRead readConfigLog(const RadioLines &lines);

// The file's lines as texts (Windows-1251 decoded), and back as bytes with CR LF after
// every line.
QStringList decodedLines(const RadioLines &lines);
QByteArray crLfBytes(const QStringList &lines);

// Puts the archive times into lines 3, 4 and 5 of config.log. The lines must exist.
void WriteArchiveTimes(QStringList &lines, const ArchiveTimes &times);
// The date line that asks the receiver to apply autoconfig.log at once.
QString immediateDateLine(const QDateTime &now);

}  // namespace dravik
