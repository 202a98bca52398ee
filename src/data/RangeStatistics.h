#pragma once

// Statistics of one series over a time range: how many points lie in it, and the
// smallest, largest and mean of their values with the times of the extremes. Whole
// blocks of the range are read from the series' block summaries, so a range of a
// million points costs a thousand summaries and two partial blocks.

#include <cmath>
#include <limits>

#include "data/LineSeries.h"

namespace dravik {

struct RangeStatistics {
    int count = 0;       // points whose time lies in the range, ends included
    int valueCount = 0;  // of them, the points whose value is a finite number
    // Over the finite values; NaN when there are none. The times are those of the first
    // point holding each extreme.
    double minimum = std::numeric_limits<double>::quiet_NaN();
    double maximum = std::numeric_limits<double>::quiet_NaN();
    double mean = std::numeric_limits<double>::quiet_NaN();
    double minimumTime = std::numeric_limits<double>::quiet_NaN();
    double maximumTime = std::numeric_limits<double>::quiet_NaN();
};

RangeStatistics rangeStatistics(const LineSeries &series, double from, double to);

}  // namespace dravik
