#pragma once

// autoconfig.log, the request the program leaves for the receiver in the device
// directory: 16 lines of 30 characters, line k for channel slot k, eight fixed-width
// fields and a "*" after the first where the channel is to change. The configurator
// writes and checks it; the receiver emulator reads it.

#include <QString>
#include <array>
#include <optional>

#include "data/RadioLines.h"

namespace dravik {

inline constexpr int autoconfigLineCount = 16;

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
    bool selected = false;        // a "*" right after the first field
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
