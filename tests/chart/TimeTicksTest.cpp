/*
 * Checks how widenedTimeStep grows a requested tick step, in days, into a round span so that the
 * labels over a given span fit a maximum count. A table of named cases pins exact results, and a
 * sweep over spans and label counts checks the fit bound on its own.
 */
#include "chart/TimeTicks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dravik {
namespace {

// Steps and spans are fractions of a day, so a second is 1/86400 and an hour is 1/24.
constexpr double second = 1.0 / 86400.0;
constexpr double minute = 1.0 / 1440.0;
constexpr double hour = 1.0 / 24.0;

TEST(TimeTicks, WidensTheRequestedStepToARoundSpanThatFits) {
    struct Case {
        const char *name;
        double requested;
        double span;
        int maxLabels;
        double expected;
    };
    // Take 'ten minutes in twelve labels': one-second steps over 600 seconds would need 600
    // labels, while the expected minute needs only ten.
    const Case cases[] = {
        {"enough room keeps the requested second", second, 10 * second, 20, second},
        {"ten minutes in twelve labels", second, 10 * minute, 12, minute},
        {"requested minute over six hours, ten labels", minute, 0.25, 10, 1 * hour},
        {"requested hour over four days, ten labels", hour, 4.0, 10, 12 * hour},
        {"exactly fitting minute stays a minute", second, 10 * minute, 10, minute},
        {"a day over a month, eight labels", 1.0, 30.0, 8, 5.0},
        {"a day over a year, ten labels", 1.0, 365.0, 10, 61.0},
        {"decades widen to whole years", 1.0, 365.0 * 30, 10, 365.0 * 5},
        {"no room at all gives one label", hour, 1.0, 0, 1.0},
        {"empty span keeps the request", hour, 0.0, 10, hour},
        {"a request between round steps is kept", 1.5 * hour, 0.1, 10, 1.5 * hour},
        {"a request that is not positive counts as a second", 0.0, 5 * second, 10, second},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(widenedTimeStep(c.requested, c.span, c.maxLabels), c.expected,
                    c.expected * 1e-9);
    }
}

TEST(TimeTicks, NeverLeavesMoreLabelsThanFit) {
    for (double span : {0.001, 0.3, 2.0, 45.0, 1000.0, 1e6})
        for (int labels : {1, 3, 9, 25}) {
            const double step = widenedTimeStep(second, span, labels);
            // The 1e-9 allowance keeps floating error in span / step from failing a step that fits
            // exactly.
            EXPECT_LE(span / step, labels * (1 + 1e-9)) << span << " " << labels;
        }
}

}  // namespace
}  // namespace dravik
