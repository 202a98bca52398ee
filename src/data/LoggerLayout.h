#pragma once

// Where a logger data file keeps what the program reads: the 56-byte header, the
// descriptor of types 4 to 7 and the 24-byte records. Every reader, writer and test
// builder of these bytes takes its offsets from here.

#include <array>
#include <optional>

namespace dravik {

inline constexpr int headerSize = 56;
inline constexpr int recordSize = 24;  // time, value 1, value 2: little-endian doubles

inline constexpr int descriptor47Size = 95;  // types 4 and 7
inline constexpr int descriptor5Size = 103;
inline constexpr int descriptor6Size = 78;

// The type byte 8 marks radio graphs; no logger writes it.
inline constexpr int radioLoggerType = 8;

// Bytes of the descriptor that follows the header; types without one have none.
constexpr int descriptorSize(int loggerType) {
    switch (loggerType) {
        case 4:
        case 7:
            return descriptor47Size;
        case 5:
            return descriptor5Size;
        case 6:
            return descriptor6Size;
        default:
            return 0;
    }
}

// Logger types 1 and 5 record one channel; every other type two.
constexpr int channelCount(int loggerType) {
    return loggerType == 1 || loggerType == 5 ? 1 : 2;
}

// Header slots.
inline constexpr int transmitPeriodAt = 4;  // radio graphs: a little-endian int32
inline constexpr int loggerNameAt = 30;
inline constexpr int loggerNameSize = 20;  // up to the first zero byte
inline constexpr int loggerTypeAt = 50;

// Where one channel's parameter name, unit and relative-units bounds (two
// little-endian floats) stand in the descriptor.
struct ChannelSlots {
    int nameAt;
    int nameSize;
    int unitAt;
    int unitSize;
    int lowerAt;
    int upperAt;
};

// The slots of the channel, for the types whose descriptor describes it: types 4 and 7,
// channel 1 and (any other number) channel 2; type 5, its one channel; type 6,
// channel 1. Nothing for any other.
constexpr std::optional<ChannelSlots> channelSlots(int loggerType, int channel) {
    switch (loggerType) {
        case 4:
        case 7:
            if (channel == 1)
                return ChannelSlots{1, 15, 31, 6, 79, 87};
            return ChannelSlots{16, 15, 37, 42, 83, 91};
        case 5:
            return ChannelSlots{1, 30, 31, 64, 95, 99};
        case 6:
            if (channel == 1)
                return ChannelSlots{1, 15, 16, 54, 70, 74};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

using HeaderBytes = std::array<char, headerSize>;
using Descriptor47 = std::array<char, descriptor47Size>;
using Descriptor5 = std::array<char, descriptor5Size>;
using Descriptor6 = std::array<char, descriptor6Size>;

}  // namespace dravik
