/*
 * Checks LineSeries against simple references. Point order is compared with insertedOneByOne,
 * which places each point after every point of equal or smaller time, over hand-made and seeded
 * random time lists. Index lookups, first and last times, and the minimum and maximum y are
 * compared with hand-worked values or a plain scan. The cases mix single adds with reads in
 * between, whole assignments, copies and in-place edits, because each of these changes what the
 * next read must report.
 */
#include "data/LineSeries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace dravik {
namespace {

using Points = std::vector<std::pair<double, double>>;

// The placement rule applied one point at a time: a point goes after every point whose
// time is not greater.
Points insertedOneByOne(const Points &input) {
    Points out;
    for (const auto &p : input) {
        // upper_bound with t < q.first stops at the first point later than p, so p lands after
        // every equal time. For example, (2, v) inserted into times 1, 2, 2, 4 goes to index 3.
        // The insertion is quadratic, which the case sizes of at most 5000 points allow.
        const auto at = std::upper_bound(out.begin(), out.end(), p.first,
                                         [](double t, const auto &q) { return t < q.first; });
        out.insert(at, p);
    }
    return out;
}

// Reads the series back only through count, x and y, so order is checked as the public indexing
// shows it.
Points pointsOf(const LineSeries &s) {
    Points out;
    for (int i = 0; i < s.count(); ++i)
        out.emplace_back(s.x(i), s.y(i));
    return out;
}

// Values number the points in input order, so equal times show their order.
Points numbered(const std::vector<double> &times) {
    Points out;
    for (size_t i = 0; i < times.size(); ++i)
        out.emplace_back(times[i], double(i));
    return out;
}

// Draws n times with a fixed seed from `distinct` evenly spaced values. A small `distinct` against
// n gives many equal times and a large one gives few, and the same seed always repeats the list.
std::vector<double> randomTimes(unsigned seed, int n, int distinct) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, distinct - 1);
    std::vector<double> times(static_cast<size_t>(n));
    for (double &t : times)
        t = 41086.0 + pick(random) / 288.0;
    return times;
}

struct OrderCase {
    const char *label;
    std::vector<double> times;
};

// Each case is an input shape the ordering must handle: already ascending, reversed, one late
// point, restarting runs, and random lists with many or few equal times.
std::vector<OrderCase> orderCases() {
    std::vector<double> ascending(1000), descending(1000), sawtooth;
    for (int i = 0; i < 1000; ++i)
        ascending[size_t(i)] = 41086.0 + i / 288.0;
    std::reverse_copy(ascending.begin(), ascending.end(), descending.begin());
    // Seven blocks of 50 alternate falling negative values (block - i for odd i) with slowly
    // rising repeated ones (i / 3 for even i), so the order breaks at almost every point.
    for (int block = 0; block < 7; ++block)
        for (int i = 0; i < 50; ++i)
            sawtooth.push_back(i % 2 ? block - i : i / 3);
    return {
        {"empty", {}},
        {"single", {5}},
        {"in order with repeats", {1, 1, 2, 2, 2, 3}},
        {"ascending", ascending},
        {"descending", descending},
        {"descending with equal neighbours", {5, 4, 4, 3, 3, 3, 1, 1}},
        {"one late point", {1, 2, 3, 4, 0.5, 5}},
        {"equal to the first", {2, 3, 4, 2, 2}},
        {"sawtooth runs", sawtooth},
        {"random, many duplicates", randomTimes(1, 2000, 40)},
        {"random, few duplicates", randomTimes(2, 5000, 100000)},
        {"random, odd run count", randomTimes(3, 3, 3)},
    };
}

TEST(LineSeries, KeepsThePlacementOfOneByOneInsertion) {
    for (const OrderCase &c : orderCases()) {
        SCOPED_TRACE(c.label);
        const Points input = numbered(c.times);
        LineSeries series;
        // Every point goes in through add, so the comparison covers the placement add itself
        // makes.
        for (const auto &[t, v] : input)
            series.add(t, v);
        EXPECT_EQ(pointsOf(series), insertedOneByOne(input));
    }
}

TEST(LineSeries, AddingAfterAReadKeepsThePlacement) {
    // Points added after the series was put in order still go after equal times.
    const Points input = numbered(randomTimes(4, 600, 30));
    LineSeries series;
    Points expected;
    for (size_t i = 0; i < input.size(); ++i) {
        series.add(input[i].first, input[i].second);
        // At i = 0, 97, …, 582 the series is read mid-way, and the expected prefix is rebuilt from
        // the first i + 1 inputs.
        if (i % 97 == 0) {
            expected.assign(input.begin(), input.begin() + long(i) + 1);
            ASSERT_EQ(pointsOf(series), insertedOneByOne(expected)) << "after point " << i;
        }
    }
    EXPECT_EQ(pointsOf(series), insertedOneByOne(input));
}

TEST(LineSeries, AssignedPointsArePlacedAsAddedOnes) {
    const Points input = numbered(randomTimes(5, 500, 25));
    std::vector<double> times, values;
    for (const auto &[t, v] : input) {
        times.push_back(t);
        values.push_back(v);
    }
    LineSeries series;
    // The point added before assignPoints must not survive: the expected list holds only the 500
    // assigned points.
    series.add(1, 1);
    series.assignPoints(times, values, false);
    EXPECT_EQ(pointsOf(series), insertedOneByOne(input));
    // The values are the input indexes 0 to 499, so the maximum is the last index.
    EXPECT_EQ(series.maxY(), 499.0);

    // Times that ascend already are taken as they are.
    series.assignPoints({1, 2, 2, 3}, {4, 3, 2, 1}, true);
    EXPECT_EQ(pointsOf(series), (Points{{1, 4}, {2, 3}, {2, 2}, {3, 1}}));
    EXPECT_EQ(series.minY(), 1.0);
    // Points added afterwards still go to their place.
    series.add(2, 9);
    EXPECT_EQ(pointsOf(series), (Points{{1, 4}, {2, 3}, {2, 2}, {2, 9}, {3, 1}}));

    // Times and values of different lengths are refused with std::invalid_argument.
    EXPECT_THROW(series.assignPoints({1, 2}, {1}, true), std::invalid_argument);
}

TEST(LineSeries, LooksUpTimes) {
    LineSeries series;
    for (double t : {1.0, 2.0, 2.0, 2.0, 4.0})
        series.add(t, 0);
    struct LookupCase {
        double t;
        int atOrAfter;
        int atOrBefore;
    };
    // Time 2 is shared by indexes 1 to 3, so its first at-or-after is 1 and its last at-or-before
    // is 3. Past the end the first lookup gives count() (5); before the start the last lookup
    // gives -1.
    const LookupCase cases[] = {
        {0.5, 0, -1}, {1.0, 0, 0}, {1.5, 1, 0}, {2.0, 1, 3}, {3.0, 4, 3}, {4.0, 4, 4}, {9.0, 5, 4},
    };
    for (const LookupCase &c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(series.firstIndexAtOrAfter(c.t), c.atOrAfter);
        EXPECT_EQ(series.lastIndexAtOrBefore(c.t), c.atOrBefore);
    }

    // An empty series answers as a full one does at its edges: 0, which is count(), and -1.
    const LineSeries empty;
    EXPECT_EQ(empty.firstIndexAtOrAfter(1.0), 0);
    EXPECT_EQ(empty.lastIndexAtOrBefore(1.0), -1);
}

TEST(LineSeries, LookupsSeeUnsortedAdditions) {
    LineSeries series;
    for (double t : {5.0, 3.0, 1.0})
        series.add(t, t);
    // Added as 5, 3, 1, the points read back as 1, 3, 5. Time 2 first reaches index 1 (time 3),
    // and time 4 also last covers index 1.
    EXPECT_EQ(series.firstIndexAtOrAfter(2.0), 1);
    EXPECT_EQ(series.lastIndexAtOrBefore(4.0), 1);
    EXPECT_EQ(series.firstX(), 1.0);
    EXPECT_EQ(series.lastX(), 5.0);
}

// The extremes over random values with non-finite ones among them, of every length
// around the four-value steps of the fast pass, equal a plain scan's: the first of equal
// extremes in order (which tells the zeros' signs apart), 0 when nothing is finite. A
// copy has the same extremes.
TEST(LineSeries, ExtremesEqualAPlainScan) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> pick(-4, 4);
    const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), 0.0, -0.0};
    // The lengths step through every remainder of four up to 9, plus two longer runs.
    for (int length : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 1000}) {
        for (int round = 0; round < 20; ++round) {
            LineSeries series;
            bool any = false;
            double lo = 0, hi = 0;
            for (int i = 0; i < length; ++i) {
                const int p = pick(random);
                // Negative p picks specials[1] to specials[4] (the infinities and the signed
                // zeros), p of 0 picks -0.0, and 1 to 4 give finite multiples of 1.5.
                const double v = p < 0 ? specials[size_t(-p)] : p == 0 ? specials[4] : p * 1.5;
                series.add(i, v);
                if (!std::isfinite(v))
                    continue;
                // Strict < and > keep the first of equal values, so whichever of 0.0 and -0.0
                // comes first wins. lo and hi stay 0 when no value is finite.
                if (!any || v < lo)
                    lo = v;
                if (!any || v > hi)
                    hi = v;
                any = true;
            }
            SCOPED_TRACE(testing::Message() << length << " values, round " << round);
            EXPECT_EQ(series.minY(), lo);
            EXPECT_EQ(std::signbit(series.minY()), std::signbit(lo));
            EXPECT_EQ(series.maxY(), hi);
            EXPECT_EQ(std::signbit(series.maxY()), std::signbit(hi));
            LineSeries copy;
            copy.copyFrom(series);
            EXPECT_EQ(copy.minY(), lo);
            EXPECT_EQ(copy.maxY(), hi);
        }
    }
}

TEST(LineSeries, ExtremesFollowChanges) {
    LineSeries series;
    EXPECT_EQ(series.minY(), 0.0);
    EXPECT_EQ(series.maxY(), 0.0);
    EXPECT_EQ(series.firstX(), 0.0);
    EXPECT_EQ(series.lastX(), 0.0);

    // The points are added out of time order, so setY(0, …) below addresses time 1, not the first
    // point added.
    for (auto [t, v] : Points{{3, -2.5}, {1, 7}, {2, 4}})
        series.add(t, v);
    EXPECT_EQ(series.minY(), -2.5);
    EXPECT_EQ(series.maxY(), 7.0);

    // setY changes the point at its sorted place: index 0 is the point of time 1.
    series.setY(0, -10);
    EXPECT_EQ(series.y(0), -10.0);
    EXPECT_EQ(series.x(0), 1.0);
    EXPECT_EQ(series.minY(), -10.0);
    EXPECT_EQ(series.maxY(), 4.0);

    // Writing through mutableYs must move the revision and make the extremes follow the doubled
    // values: -10 becomes -20 and 4 becomes 8.
    const auto revision = series.revision();
    for (double &y : series.mutableYs())
        y *= 2;
    EXPECT_NE(series.revision(), revision);
    EXPECT_EQ(series.minY(), -20.0);
    EXPECT_EQ(series.maxY(), 8.0);

    // A point at time 0 becomes the new first time and raises the maximum to 100.
    series.add(0, 100);
    EXPECT_EQ(series.maxY(), 100.0);
    EXPECT_EQ(series.firstX(), 0.0);

    series.clear();
    EXPECT_TRUE(series.isEmpty());
    EXPECT_EQ(series.maxY(), 0.0);
}

TEST(LineSeries, ExtremesLeaveOutValuesThatAreNotNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct NanCase {
        const char *label;
        std::vector<double> values;
        double min, max;
    };
    // In the "only" case every value is NaN, so the extremes fall back to 0, as for an empty
    // series.
    const NanCase cases[] = {
        {"first", {nan, 3, -1}, -1, 3},
        {"middle", {2, nan, 5}, 2, 5},
        {"last", {2, 1, nan}, 1, 2},
        {"only", {nan, nan}, 0, 0},
    };
    for (const NanCase &c : cases) {
        SCOPED_TRACE(c.label);
        LineSeries series;
        for (size_t i = 0; i < c.values.size(); ++i)
            series.add(double(i), c.values[i]);
        EXPECT_EQ(series.minY(), c.min);
        EXPECT_EQ(series.maxY(), c.max);
    }
}

TEST(LineSeries, CopyTakesThePointsInOrder) {
    LineSeries source;
    for (auto [t, v] : Points{{3, 30}, {1, 10}, {2, 20}, {1, 11}})
        source.add(t, v);
    // copyFrom replaces the copy's own point (99, 99). The two points at time 1 keep the source's
    // add order, and a later add at time 1 goes after them at index 2. The source keeps its four
    // points.
    LineSeries copy;
    copy.add(99, 99);
    copy.copyFrom(source);
    EXPECT_EQ(pointsOf(copy), (Points{{1, 10}, {1, 11}, {2, 20}, {3, 30}}));
    EXPECT_EQ(copy.maxY(), 30.0);
    copy.add(1, 12);
    EXPECT_EQ(copy.y(2), 12.0);
    EXPECT_EQ(source.count(), 4);
}

}  // namespace
}  // namespace dravik
