#pragma once

// The two files the program and the receiver exchange through the device directory:
// config.log, the receiver's configuration, and autoconfig.log, the program's request.
// Reading, writing and checking them as text, without any window.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <optional>

#include "data/RadioLines.h"
#include "data/ReceiverUnits.h"

namespace dravik {

inline constexpr int receiverChannels = 16;  // channel slots of the receiver
inline constexpr int configRows = 10;        // settings per channel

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
        Content,      // the block passed, but a value cannot be read (see `message`)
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

// One channel's settings as autoconfig.log carries them.
struct ChannelRequest {
    int configuration = 0;
    bool selected = false;
    int channelNumber = 0;
    int sensorId = 0;
    int period = 0;
    int unitCode = 0;
    int decimalCode = 0;
    std::optional<int> lowerBound;  // empty: the channel has none
    std::optional<int> upperBound;
};

// The 30-character line of one channel, or nothing when a value does not fit its
// field (configuration 0-99, channel 0-99, sensor ID 0-99999, period 0-99, unit 0-9,
// decimal code 0-9, bounds -999 to 9999).
std::optional<QString> formatChannelRequest(const ChannelRequest &request);
// The line of a slot beyond the channel count.
QString placeholderLine();

// The eight fields of an autoconfig.log line, or why the line is not one.
struct AutoconfigFields {
    std::array<QString, 8> fields;
    int number(int field) const;  // field 0..7 as an integer (checked by the reader)
};
struct AutoconfigCheck {
    enum class Outcome { Fields, FieldCount, FieldWidths, NotANumber, MissingLine };
    Outcome outcome = Outcome::MissingLine;
    AutoconfigFields fields;
};
inline constexpr std::array<int, 8> autoconfigFieldWidths = {2, 2, 5, 2, 1, 1, 4, 4};
// Splits line `index` of autoconfig.log at runs of blanks, tabs and asterisks and checks
// the count and widths of its fields, then that each field is a whole number.
AutoconfigCheck checkAutoconfigFields(const RadioLines &lines, int index);

}  // namespace dravik
