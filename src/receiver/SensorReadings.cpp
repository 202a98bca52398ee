#include "receiver/SensorReadings.h"

#include <algorithm>

#include "common/RuFormat.h"
#include "data/RadioFormat.h"

namespace dravik::receiver {

namespace {

struct Range {
    double low;
    double high;
};

// Typical readings by unit code: oC, mA, mV, %, kgs, mPa, lux, m, Hz, Rpm.
constexpr std::array<Range, unitCount> ranges = {{
    {18, 24},
    {4, 20},
    {10, 90},
    {30, 70},
    {1, 6},
    {0.2, 1},
    {150, 800},
    {0.5, 4.5},
    {49.8, 50.2},
    {1400, 1600},
}};

// One reading in this many is lost.
constexpr int lostOneIn = 40;
// The largest step of a value between two readings, as a part of its range.
constexpr double largestStep = 0.04;

}  // namespace

SensorReadings::SensorReadings(quint32 seed) : random_(seed) {
    for (double &level : levels_)
        level = random_.generateDouble();
}

QStringList SensorReadings::next(const std::vector<ReceiverChannel> &channels) {
    QStringList readings;
    for (size_t k = 0; k < channels.size() && k < levels_.size(); ++k) {
        double &level = levels_[k];
        level += (random_.generateDouble() * 2 - 1) * largestStep;
        // The value bounces back from the edges of its range.
        if (level < 0)
            level = -level;
        if (level > 1)
            level = 2 - level;
        if (random_.bounded(lostOneIn) == 0) {
            readings << noConnectionMarker;
            continue;
        }
        const ReceiverChannel &channel = channels[k];
        const Range range = ranges[static_cast<size_t>(std::clamp(channel.unitCode, 0, 9))];
        const double value = range.low + level * (range.high - range.low);
        readings << fixedNumberText(value, 15, std::clamp(channel.decimalCode, 0, 3));
    }
    return readings;
}

}  // namespace dravik::receiver
