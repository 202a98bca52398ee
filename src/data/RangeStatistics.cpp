/*
 * Computes count, extremes and mean of a series over a time range by walking its points in time
 * order through one Totals object. Points before the first whole block and after the last one are
 * read one by one, and the whole blocks between come from the series' block summaries. Non-finite
 * values are skipped and do not count toward the mean or the extremes.
 */
#include "data/RangeStatistics.h"

#include <algorithm>

namespace dravik {

namespace {

// Running totals over points and blocks, taken in time order.
struct Totals {
    const std::vector<double> &values;
    int finite = 0;
    double sum = 0;
    int minAt = -1;
    int maxAt = -1;

    // Strict comparison keeps the earlier index on a tie; pieces are taken in time order, so the
    // first point holding an extreme wins. A negative index (a block with no finite value) is
    // ignored.
    void takeMinimum(int at) {
        if (at >= 0 && (minAt < 0 || values[size_t(at)] < values[size_t(minAt)]))
            minAt = at;
    }
    void takeMaximum(int at) {
        if (at >= 0 && (maxAt < 0 || values[size_t(at)] > values[size_t(maxAt)]))
            maxAt = at;
    }
    void takePoints(int first, int end) {
        for (int i = first; i < end; ++i) {
            const double v = values[size_t(i)];
            if (!std::isfinite(v))
                continue;
            ++finite;
            sum += v;
            takeMinimum(i);
            takeMaximum(i);
        }
    }
    // Adds a precomputed block as a whole, so its points are never read one by one.
    void takeBlock(const LineSeries::BlockSummary &block) {
        finite += block.finite;
        sum += block.sum;
        takeMinimum(block.minAt);
        takeMaximum(block.maxAt);
    }
};

}  // namespace

RangeStatistics rangeStatistics(const LineSeries &series, double from, double to) {
    RangeStatistics result;
    const int first = series.firstIndexAtOrAfter(from);
    const int end = series.lastIndexAtOrBefore(to) + 1;
    // An empty range, such as from after to, returns zero counts and NaN statistics.
    if (end <= first)
        return result;
    result.count = end - first;

    Totals totals{series.ys()};
    constexpr int block = LineSeries::summaryBlock;
    // Rounds first up and end down to block boundaries. With blocks of 1000 points, first 5 and
    // end 3000 give blocks 1 and 2 whole, points 5 to 999 read singly and no tail.
    const int firstWhole = (first + block - 1) / block;  // blocks that lie wholly inside
    const int endWhole = end / block;
    // The range fits inside at most two partial blocks, so every point is read singly.
    if (firstWhole >= endWhole) {
        totals.takePoints(first, end);
    } else {
        const auto &blocks = series.blockSummaries();
        totals.takePoints(first, firstWhole * block);
        for (int b = firstWhole; b < endWhole; ++b)
            totals.takeBlock(blocks[size_t(b)]);
        totals.takePoints(endWhole * block, end);
    }
    result.valueCount = totals.finite;
    if (totals.finite > 0) {
        result.minimum = series.y(totals.minAt);
        result.maximum = series.y(totals.maxAt);
        result.minimumTime = series.x(totals.minAt);
        result.maximumTime = series.x(totals.maxAt);
        result.mean = totals.sum / totals.finite;
    }
    return result;
}

}  // namespace dravik
