#pragma once

// The 20 colours the chart hands out to new curves, as red + 256 * green + 65536 * blue.

#include <array>
#include <span>

namespace dravik {

inline constexpr std::array<int, 20> colorCycle = {
    255,   32768, 65535,   16711680, 16777215, 8421504, 16711935, 8421376,  8388608,  128,
    65280, 32896, 8388736, 12632256, 16776960, 0,       12639424, 15780518, 15793151, 10789024,
};

inline constexpr int chartBackgroundColor = 16777215;  // white
inline constexpr int chartBackWallColor = 12632256;    // silver
inline constexpr int creamColor = 15793151;            // drawn black: unreadable on white
inline constexpr int blackColor = 0;

// The first cycle colour that none of `used` has and that is neither the background
// nor the back wall; the last cycle entry when none qualifies.
int firstFreeColor(std::span<const int> used);

inline int redOf(int color) {
    return color & 0xFF;
}
inline int greenOf(int color) {
    return (color >> 8) & 0xFF;
}
inline int blueOf(int color) {
    return (color >> 16) & 0xFF;
}
inline int colorFromRgb(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

}  // namespace dravik
