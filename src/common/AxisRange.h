#pragma once

namespace dravik {

// The two ends of a chart axis: date-time numbers on the time axis, values on the
// value axis.
struct AxisRange {
    double min = 0;
    double max = 0;
    bool operator==(const AxisRange &) const = default;
};

}  // namespace dravik
