/*
 * Picks a new curve's colour: the first cycle colour, in order, that is not a chart colour and not
 * already used.
 */
#include "data/ColorCycle.h"

#include <algorithm>

namespace dravik {

int firstFreeColor(std::span<const int> used) {
    for (int color : colorCycle) {
        if (color == chartBackgroundColor || color == chartBackWallColor)
            continue;
        if (std::find(used.begin(), used.end(), color) == used.end())
            return color;
    }
    return colorCycle.back();
}

}  // namespace dravik
