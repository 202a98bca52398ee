// Range statistics against a direct walk over the points, for ranges that cut blocks
// anywhere, and the block summaries' renewal when the series changes.

#include <gtest/gtest.h>

#include <random>

#include "data/RangeStatistics.h"

namespace dravik::test {
namespace {

// The same figures from every point in the range, one by one.
RangeStatistics direct(const LineSeries &series, double from, double to) {
    RangeStatistics r;
    double sum = 0;
    for (int i = 0; i < series.count(); ++i) {
        if (series.x(i) < from || series.x(i) > to)
            continue;
        ++r.count;
        const double v = series.y(i);
        if (!std::isfinite(v))
            continue;
        if (r.valueCount == 0 || v < r.minimum) {
            r.minimum = v;
            r.minimumTime = series.x(i);
        }
        if (r.valueCount == 0 || v > r.maximum) {
            r.maximum = v;
            r.maximumTime = series.x(i);
        }
        ++r.valueCount;
        sum += v;
    }
    if (r.valueCount > 0)
        r.mean = sum / r.valueCount;
    return r;
}

void expectSame(const RangeStatistics &a, const RangeStatistics &b) {
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.valueCount, b.valueCount);
    const auto same = [](double x, double y) { return (std::isnan(x) && std::isnan(y)) || x == y; };
    EXPECT_PRED2(same, a.minimum, b.minimum);
    EXPECT_PRED2(same, a.maximum, b.maximum);
    EXPECT_PRED2(same, a.minimumTime, b.minimumTime);
    EXPECT_PRED2(same, a.maximumTime, b.maximumTime);
    if (std::isnan(b.mean))
        EXPECT_TRUE(std::isnan(a.mean));
    else
        EXPECT_NEAR(a.mean, b.mean, 1e-9 * std::max(1.0, std::abs(b.mean)));
}

TEST(RangeStatistics, MatchesADirectWalkForRangesThatCutBlocks) {
    LineSeries series;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(-50, 50);  // small integers: many equal extremes
    const int points = 5 * LineSeries::summaryBlock + 123;
    // Values that are not finite numbers here and there, a whole block of them, and
    // zeros of both signs, which are equal extremes.
    const auto at = [&](int i) -> double {
        if (i % 97 == 0 || (i >= 2048 && i < 3072))
            return std::nan("");
        if (i % 89 == 0)
            return i % 2 ? INFINITY : -INFINITY;
        const int v = value(random);
        return v == 0 && i % 2 ? -0.0 : double(v);
    };
    for (int i = 0; i < points; ++i)
        series.add(i, at(i));
    const struct {
        double from;
        double to;
    } ranges[] = {
        {-1e9, 1e9},  {0, points - 1}, {1023.5, 1024.5}, {1000, 3100.2},
        {1024, 2047}, {1024, 2048},    {10, 20},         {5000, 1e9},
        {-5, -1},     {3000, 2000},    {2048.5, 2048.9}, {97, 97},
    };
    for (const auto &range : ranges) {
        SCOPED_TRACE(testing::Message() << range.from << " .. " << range.to);
        expectSame(rangeStatistics(series, range.from, range.to),
                   direct(series, range.from, range.to));
    }
}

TEST(RangeStatistics, SummariesFollowChangesOfTheSeries) {
    LineSeries series;
    for (int i = 0; i < 3 * LineSeries::summaryBlock; ++i)
        series.add(i, 1.0);
    EXPECT_EQ(rangeStatistics(series, 0, 1e9).maximum, 1.0);
    series.add(1500.5, 99.0);  // out of order: lands in the middle of a block
    const RangeStatistics after = rangeStatistics(series, 0, 1e9);
    EXPECT_EQ(after.maximum, 99.0);
    EXPECT_EQ(after.maximumTime, 1500.5);
    EXPECT_EQ(after.minimumTime, 0.0);  // the first of equal values
    series.mutableYs()[0] = -3.0;
    EXPECT_EQ(rangeStatistics(series, 0, 1e9).minimum, -3.0);
}

TEST(RangeStatistics, NoFiniteValueGivesCountsOnly) {
    LineSeries series;
    series.add(1, std::nan(""));
    series.add(2, INFINITY);
    const RangeStatistics r = rangeStatistics(series, 0, 10);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.valueCount, 0);
    EXPECT_TRUE(std::isnan(r.mean));
    EXPECT_TRUE(std::isnan(r.minimumTime));
}

}  // namespace
}  // namespace dravik::test
