#pragma once

// The radio receiver's text format: tokens, the four kinds of line and the 16-line
// header block that opens a radio archive (and config.log) and stands again wherever the
// receiver's configuration changed.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

#include "data/GraphRegistry.h"
#include "data/RadioLines.h"

namespace dravik {

// The receiver's model token: a line whose first token begins with it starts a block.
inline const QString modelToken = QStringLiteral("ND-3A");
inline constexpr int headerBlockLines = 16;
inline constexpr int maxSensors = 16;
// Readings and sensor rows may hold these instead of numbers.
inline const QString noConnectionMarker = QStringLiteral("NoCon");
inline const QString noSensorMarker = QStringLiteral("NoSen");

// The maximal runs of characters other than blank and tab, in order.
QStringList SplitTokens(QStringView line);
// The same over a line's bytes, into `tokens` (cleared first), without copying.
void splitTokens(QByteArrayView line, std::vector<QByteArrayView> &tokens);

enum class LineKind {
    LineHeaderStart,  // the first token begins with the model token
    LineMatch,        // the expected number of tokens
    LineEmpty,        // no tokens
    LineMismatch,     // anything else
};

// The kind of a line whose tokens are `tokens`, tested in the order above. With
// `expected` 0 an empty line is LineMatch; with -1 no line is.
LineKind classifyTokens(const QStringList &tokens, int expected);
LineKind classifyTokens(const std::vector<QByteArrayView> &tokens, int expected);

struct ClassifiedLine {
    LineKind kind = LineKind::LineEmpty;
    QStringList tokens;
};
// Splits line `index` (no tokens when the file has no such line) and classifies it.
ClassifiedLine ClassifyLine(const RadioLines &lines, int index, int expected);

// What reading a header block gives.
struct HeaderBlock {
    bool ok = false;
    // On success the first line after the block; on failure the line where reading
    // stopped (0 when the file ends right after the block's empty line).
    int position = 0;
    // The tokens of the last line examined, less its two labels once they were set
    // aside: the caller's message counts them.
    QStringList tokens;
    // Sensor IDs, then indication symbols, then units, n of each in channel order.
    QStringList headerValues;
    int sensorCount = 0;  // n

    QString sensorId(int channel) const { return headerValues.value(channel); }
    QString symbol(int channel) const { return headerValues.value(sensorCount + channel); }
    QString unit(int channel) const { return headerValues.value(2 * sensorCount + channel); }
};

// Reads the header block that begins at line `position`. With `createChannels` the
// registry gets a radio graph for every channel it lacks; with `assignFields` (switched
// on by any creation) the graphs still marked new take their sensor ID, transmission
// period, channel number, symbol and unit from the block. Graphs whose sensor ID is the
// identity line's last token get `configChanged`.
HeaderBlock ReadHeaderBlock(const RadioLines &lines, int position, bool assignFields,
                            bool createChannels, GraphRegistry &graphs);

}  // namespace dravik
