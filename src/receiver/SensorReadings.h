#pragma once

// Readings the emulated sensors report: each channel's value wanders slowly within a
// range that suits its unit (temperatures around 20 oC, currents 4 to 20 mA, ...), and now
// and then a sensor is out of reach. Pseudo-random, but the same seed gives the same
// readings.

#include <QRandomGenerator>
#include <QStringList>
#include <array>
#include <vector>

#include "receiver/ReceiverConfiguration.h"

namespace dravik::receiver {

class SensorReadings final {
public:
    explicit SensorReadings(quint32 seed);

    // One reading per channel: a number with the channel's decimals and a decimal comma,
    // or "NoCon".
    QStringList next(const std::vector<ReceiverChannel> &channels);

private:
    QRandomGenerator random_;
    // Where each channel's value stands within its unit's range, from 0 to 1.
    std::array<double, 16> levels_{};
};

}  // namespace dravik::receiver
