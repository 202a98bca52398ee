#include "chart/M4Reduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

namespace dravik {
namespace {

std::vector<int> reduce(const std::vector<double> &xs, const std::vector<double> &ys, double lower,
                        double upper, int columns, bool withIndex = false) {
    std::vector<int> indices{99};  // must be cleared first
    const M4Index index(xs, ys);
    reduceM4(xs, ys, lower, upper, columns, indices, withIndex ? &index : nullptr);
    return indices;
}

struct Case {
    const char *name;
    std::vector<double> xs;
    std::vector<double> ys;
    double lower;
    double upper;
    int columns;
    std::vector<int> expected;
};

TEST(M4Reduction, ChoosesTheExpectedPoints) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Pixel columns are centred on whole pixels: on [0, 10] with 10 columns a point at x
    // lies in column round(x).
    const Case cases[] = {
        {"empty series", {}, {}, 0, 10, 100, {}},
        {"one column keeps first, min, max, last in index order",
         {1, 2, 3, 4, 5, 6},
         {5, 9, 1, 7, 3, 4},
         0,
         20,
         1,
         {0, 1, 2, 5}},
        {"minimum after maximum stays in index order",
         {1, 2, 3, 4, 5},
         {5, 1, 9, 7, 4},
         0,
         20,
         1,
         {0, 1, 2, 4}},
        {"constant values keep first and last only", {1, 2, 3, 4}, {2, 2, 2, 2}, 0, 20, 1, {0, 3}},
        {"points round to the nearest column",
         {0.6, 0.9, 1.2, 1.4, 1.5, 2.4},
         {5, 1, 9, 3, 7, 2},
         0,
         10,
         10,
         {0, 1, 2, 3, 4, 5}},
        {"a half-way point goes to the column on the right",
         {1.5, 1.6, 1.7, 1.8, 2.0, 2.2},
         {5, 9, 1, 8, 2, 3},
         0,
         10,
         10,
         {0, 1, 2, 5}},
        {"a single visible point", {5}, {1}, 0, 10, 10, {0}},
        {"one point per column keeps every point", {0.5, 1.5, 2.5}, {1, 3, 2}, 0, 3, 3, {0, 1, 2}},
        {"neighbours just outside both ends are kept, further ones not",
         {-3, -2, 1, 2, 12, 13},
         {0, 1, 2, 3, 4, 5},
         0,
         10,
         10,
         {1, 2, 3, 4}},
        {"range before all data keeps the first point only", {5, 6, 7}, {1, 2, 3}, 0, 1, 10, {0}},
        {"range after all data keeps the last point only", {5, 6, 7}, {1, 2, 3}, 8, 9, 10, {2}},
        {"a gap across the whole range keeps the two points around it",
         {0, 1, 9, 10},
         {1, 2, 3, 4},
         3,
         6,
         10,
         {1, 2}},
        {"points at both range ends have columns of their own",
         {0, 0.1, 9.9, 10},
         {1, 2, 3, 4},
         0,
         10,
         1,
         {0, 1, 2, 3}},
        {"equal times keep their order", {1, 1, 1, 1}, {3, 1, 4, 1}, 0, 10, 10, {0, 1, 2, 3}},
        {"zero-wide range puts every visible point in one column",
         {4, 5, 5, 5, 5, 6},
         {0, 3, 8, 1, 2, 0},
         5,
         5,
         100,
         {0, 1, 2, 3, 4, 5}},
        {"no columns counts as one", {1, 2, 3}, {1, 3, 2}, 0, 20, 0, {0, 1, 2}},
        {"NaN times at the end are never chosen", {1, 2, nan}, {1, 2, 3}, 0, 10, 10, {0, 1}},
        {"NaN time right after the range is not a neighbour",
         {1, 2, nan},
         {1, 2, 3},
         0,
         1.5,
         10,
         {0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reduce(c.xs, c.ys, c.lower, c.upper, c.columns), c.expected);
        EXPECT_EQ(reduce(c.xs, c.ys, c.lower, c.upper, c.columns, true), c.expected);
    }
}

// The picture of a polyline inside one pixel column is the vertical stroke from its
// lowest to its highest point plus where it enters and leaves the column. The reduction
// must keep all four, and the neighbours outside the range, and nothing else.
void expectSamePicture(const std::vector<double> &xs, const std::vector<double> &ys, double lower,
                       double upper, int columns) {
    const std::vector<int> kept = reduce(xs, ys, lower, upper, columns);
    // The block index only saves time.
    EXPECT_EQ(reduce(xs, ys, lower, upper, columns, true), kept);
    ASSERT_TRUE(std::is_sorted(kept.begin(), kept.end()));
    ASSERT_TRUE(std::adjacent_find(kept.begin(), kept.end()) == kept.end());

    const int n = static_cast<int>(xs.size());
    const int first = static_cast<int>(std::lower_bound(xs.begin(), xs.end(), lower) - xs.begin());
    const int last =
        static_cast<int>(std::upper_bound(xs.begin(), xs.end(), upper) - xs.begin()) - 1;
    const auto isKept = [&](int i) { return std::binary_search(kept.begin(), kept.end(), i); };
    if (first > 0) {
        EXPECT_TRUE(isKept(first - 1));
    }
    if (last + 1 < n) {
        EXPECT_TRUE(isKept(last + 1));
    }
    for (int i : kept) {
        EXPECT_GE(i, first - 1);
        EXPECT_LE(i, last + 1);
    }

    struct Column {
        int first = -1, last = -1;
        double min = 0, max = 0, keptMin = 0, keptMax = 0;
        int keptCount = 0;
    };
    std::map<int, Column> byColumn;
    for (int i = first; i <= last; ++i) {
        // The pixel the chart rounds the point to.
        const int c =
            static_cast<int>(std::floor((xs[i] - lower) / (upper - lower) * columns + 0.5));
        Column &col = byColumn[c];
        if (col.first < 0) {
            col.first = i;
            col.min = col.max = ys[i];
        }
        col.last = i;
        col.min = std::min(col.min, ys[i]);
        col.max = std::max(col.max, ys[i]);
        if (isKept(i)) {
            col.keptMin = col.keptCount ? std::min(col.keptMin, ys[i]) : ys[i];
            col.keptMax = col.keptCount ? std::max(col.keptMax, ys[i]) : ys[i];
            ++col.keptCount;
        }
    }
    size_t visibleKept = 0;
    for (const auto &[c, col] : byColumn) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(isKept(col.first));
        EXPECT_TRUE(isKept(col.last));
        EXPECT_EQ(col.keptMin, col.min);
        EXPECT_EQ(col.keptMax, col.max);
        EXPECT_LE(col.keptCount, 4);
        visibleKept += static_cast<size_t>(col.keptCount);
    }
    EXPECT_EQ(visibleKept + (first > 0) + (last + 1 < n), kept.size());
}

TEST(M4Reduction, DrawsTheSamePictureAsAllPoints) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> value(-50, 50);
    std::exponential_distribution<double> gap(1.0);
    const int sizes[] = {1, 2, 7, 100, 5000};
    const int widths[] = {1, 3, 64, 1600};
    for (int size : sizes) {
        std::vector<double> xs, ys;
        double t = 0;
        for (int i = 0; i < size; ++i) {
            // Some repeated times, as merged or damaged files have them.
            if (i == 0 || random() % 10 != 0)
                t += gap(random);
            xs.push_back(t);
            // Whole values make ties between the lowest or highest points of a column.
            ys.push_back(i % 3 == 0 ? std::round(value(random) / 10) : value(random));
        }
        const double ranges[][2] = {{xs.front(), xs.back()},
                                    {xs.front() - 1, xs.back() + 1},
                                    {t * 0.25, t * 0.75},
                                    {t * 0.5, t * 0.5 + 0.01}};
        for (int width : widths) {
            for (const auto &range : ranges) {
                if (!(range[1] > range[0]))
                    continue;
                SCOPED_TRACE(testing::Message() << size << " points, " << width << " columns, ["
                                                << range[0] << ", " << range[1] << "]");
                expectSamePicture(xs, ys, range[0], range[1], width);
            }
        }
    }
}

// A NaN value is never a column's lowest or highest point unless the column holds
// nothing else; whole blocks of NaN or of equal values must not change the choice.
TEST(M4Reduction, BlockIndexChoosesLikeAPointByPointScan) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::mt19937 random(7);
    std::vector<double> xs, ys;
    for (int i = 0; i < 3000; ++i) {
        xs.push_back(i);
        const int kind = (i / 40) % 4;  // runs longer than a block
        ys.push_back(kind == 0 ? nan : kind == 1 ? 5.0 : double(random() % 7));
    }
    for (int columns : {1, 2, 7, 30, 100, 3000})
        for (const auto &range : {std::pair{0.0, 2999.0}, {35.0, 2600.5}, {41.0, 79.0}}) {
            SCOPED_TRACE(testing::Message() << columns << " columns from " << range.first);
            EXPECT_EQ(reduce(xs, ys, range.first, range.second, columns, true),
                      reduce(xs, ys, range.first, range.second, columns));
        }
    // Points 0..39 are NaN, 40..79 are 5. Column 0 holds points 0..38, NaN only; column 1
    // holds 39..78 and takes its lowest and highest point from the numbers.
    std::vector<int> kept;
    reduceM4(xs, ys, 0, 78, 1, kept);
    EXPECT_EQ(kept, (std::vector<int>{0, 38, 39, 40, 78, 79}));
}

// The pyramid of block summaries takes whole blocks of every level; random ranges cut
// blocks of every level at both ends of their columns. Runs of NaN, of infinities and of
// equal values span whole blocks of several levels, and uneven times make the columns
// hold very different numbers of points.
TEST(M4Reduction, BlockPyramidChoosesLikeAPointByPointScanOverRandomRanges) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::mt19937 random(2024);
    const int n = 40000;  // four levels: blocks of 32, 256, 2048 and 16384 points
    std::vector<double> xs, ys;
    double t = 0;
    for (int i = 0; i < n; ++i) {
        // Mostly even steps, with repeated times and long gaps here and there.
        const unsigned kind = random() % 100;
        t += kind < 5 ? 0.0 : kind < 7 ? 50.0 * (random() % 100) : 1.0;
        xs.push_back(t);
    }
    const auto fill = [&](int from, int count, double value) {
        for (int i = from; i < std::min(n, from + count); ++i)
            ys[static_cast<size_t>(i)] = value;
    };
    ys.resize(n);
    for (int i = 0; i < n; ++i)
        ys[static_cast<size_t>(i)] = double(random() % 2000) / 10 - 100;  // many ties
    fill(0, 300, nan);      // NaN at the start, across blocks of 32 and 256
    fill(2048, 4096, nan);  // a whole block of 2048 and more
    fill(9000, 40, inf);    // infinities across block edges
    fill(9100, 70, -inf);
    fill(12000, 3000, 7.5);  // equal values across several blocks
    fill(20000, 2500, nan);
    for (int i = 0; i < 200; ++i) {  // single non-finite points anywhere
        const double odd[] = {nan, inf, -inf};
        ys[random() % n] = odd[random() % 3];
    }
    const M4Index index(xs, ys);
    ASSERT_EQ(index.levelCount(), 4);

    const double span = xs.back() - xs.front();
    std::uniform_real_distribution<double> anywhere(xs.front() - span * 0.05,
                                                    xs.back() + span * 0.05);
    const int widths[] = {1, 2, 7, 100, 1600, 60000};
    std::vector<int> plain, indexed;
    const auto compare = [&](double lower, double upper, int columns) {
        SCOPED_TRACE(testing::Message()
                     << "[" << lower << ", " << upper << "] in " << columns << " columns");
        reduceM4(xs, ys, lower, upper, columns, plain);
        reduceM4(xs, ys, lower, upper, columns, indexed, &index);
        ASSERT_EQ(indexed, plain);
    };
    for (int round = 0; round < 600; ++round) {
        double lower = anywhere(random);
        double upper = anywhere(random);
        if (upper < lower)
            std::swap(lower, upper);
        compare(lower, upper, widths[random() % std::size(widths)]);
    }
    // Ranges that begin and end exactly on block edges of every level, and a point
    // either side of them.
    for (int level = 0; level < index.levelCount(); ++level) {
        const int size = M4Index::pointsPerBlock(level);
        for (int edge = size; edge + size < n; edge += size * 3)
            for (int shift : {-1, 0, 1})
                for (int columns : {1, 3, 64, 1600})
                    compare(xs[static_cast<size_t>(edge + shift)],
                            xs[static_cast<size_t>(std::min(n - 1, edge + 2 * size + shift))],
                            columns);
    }
}

TEST(M4Reduction, KeepsAtMostFourPointsPerColumnOfAMillion) {
    const int n = 1'000'000;
    std::vector<double> xs(n), ys(n);
    for (int i = 0; i < n; ++i) {
        xs[i] = i;
        ys[i] = std::sin(i * 0.001) + (i % 7);
    }
    std::vector<int> kept;
    reduceM4(xs, ys, 0, n - 1, 1600, kept);
    EXPECT_LE(kept.size(), 4u * 1601u);
    EXPECT_EQ(kept.front(), 0);
    EXPECT_EQ(kept.back(), n - 1);
}

}  // namespace
}  // namespace dravik
