#include "chart/TimeTicks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dravik {

namespace {

constexpr double second = 1.0 / 86400.0;
constexpr double minute = 1.0 / 1440.0;
constexpr double hour = 1.0 / 24.0;

constexpr std::array roundSteps = {
    1 * second, 2 * second, 5 * second,  10 * second, 15 * second, 30 * second, 1 * minute,
    2 * minute, 5 * minute, 10 * minute, 15 * minute, 30 * minute, 1 * hour,    2 * hour,
    3 * hour,   6 * hour,   12 * hour,   1.0,         2.0,         5.0,         7.0,
    14.0,       30.0,       61.0,        91.0,        182.0,       365.0,
};

// Steps are compared with a little slack so that a step computed as, say, 60 seconds
// still counts as the round minute.
constexpr double slack = 1e-9;

}  // namespace

double widenedTimeStep(double requestedStep, double span, int maxLabels) {
    if (!(requestedStep > 0) || !std::isfinite(requestedStep))
        requestedStep = second;
    if (!std::isfinite(span) || span <= 0)
        return requestedStep;
    const double wanted = span / std::max(maxLabels, 1);
    if (requestedStep >= wanted * (1 - slack))
        return requestedStep;  // it fits as asked
    for (double step : roundSteps)
        if (step >= wanted * (1 - slack))
            return step;
    // Whole years beyond: 1, 2, 5 times a power of ten.
    for (double years = 1;; years *= 10) {
        for (double factor : {1.0, 2.0, 5.0}) {
            const double step = 365.0 * years * factor;
            if (step >= wanted * (1 - slack) || !std::isfinite(step))
                return step;
        }
    }
}

}  // namespace dravik
