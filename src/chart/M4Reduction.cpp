#include "chart/M4Reduction.h"

#include <algorithm>
#include <cmath>

namespace dravik {

namespace {

// Times order with NaN after every number, as the line series keeps them.
bool timeLess(double a, double b) {
    if (std::isnan(a))
        return false;
    if (std::isnan(b))
        return true;
    return a < b;
}

// The running lowest and highest point of a column, fed in index order. The first
// lowest (highest) point wins a tie. A number always replaces NaN and NaN never
// replaces anything, so NaN stays only while nothing else was seen.
struct Extremes {
    Extremes(const double *y, int first)
        : y(y), lowest(first), highest(first), low(y[first]), high(y[first]) {}

    void take(double lowValue, int lowIndex, double highValue, int highIndex) {
        if (lowValue < low) {
            low = lowValue;
            lowest = lowIndex;
        } else if (low != low && lowValue == lowValue) {
            low = lowValue;
            lowest = lowIndex;
            high = highValue;
            highest = highIndex;
            return;
        }
        if (highValue > high) {
            high = highValue;
            highest = highIndex;
        }
    }
    void scan(int from, int to) {
        for (int i = from; i < to; ++i)
            take(y[i], i, y[i], i);
    }

    const double *y;
    int lowest;
    int highest;
    double low;
    double high;
};

}  // namespace

void M4Index::rebuild(std::span<const double> xs, std::span<const double> ys) {
    const int n = static_cast<int>(std::min(xs.size(), ys.size()));
    points_ = n;
    blocks_.resize(static_cast<size_t>((n + blockSize - 1) / blockSize));
    for (int b = 0; b < blockCount(); ++b) {
        const int from = b * blockSize;
        Extremes extremes(ys.data(), from);
        extremes.scan(from + 1, std::min(n, from + blockSize));
        blocks_[static_cast<size_t>(b)] = {xs[static_cast<size_t>(from)], extremes.low,
                                           extremes.high, extremes.lowest, extremes.highest};
    }
}

void reduceM4(std::span<const double> xs, std::span<const double> ys, double lower, double upper,
              int columns, std::vector<int> &indices, const M4Index *index) {
    indices.clear();
    const int n = static_cast<int>(std::min(xs.size(), ys.size()));
    if (n == 0)
        return;
    columns = std::max(columns, 1);
    if (index && index->pointCount() != n)
        index = nullptr;  // built from other points: do without

    const double *x = xs.data();
    const double *y = ys.data();
    // Visible points: first..last, both inclusive (first > last when none is visible).
    const int first = static_cast<int>(std::lower_bound(x, x + n, lower, timeLess) - x);
    const int last = static_cast<int>(std::upper_bound(x, x + n, upper, timeLess) - x) - 1;

    if (first > 0)
        indices.push_back(first - 1);

    const double span = upper - lower;
    const double scale = span > 0 ? columns / span : 0.0;
    // The chart rounds a point to the nearest pixel; a half-way point goes right.
    const auto columnOf = [&](double t) {
        const double c = (t - lower) * scale + 0.5;
        if (!(c >= 0))
            return 0;
        if (c >= columns + 1)
            return columns;
        return static_cast<int>(c);
    };

    constexpr int blockSize = M4Index::blockSize;
    constexpr int prefetchColumns = 4;  // measured best of 1, 2, 4 and 8
    const int lastBlock = last / blockSize;
    int start = first;
    while (start <= last) {
        const int column = columnOf(x[start]);
        const auto inColumn = [&](double t) { return columnOf(t) <= column; };

        // The column ends at the first point mapped to a later column. Gallop from the
        // start, over the block summary when there is one, then search what is left.
        int from = start + 1;
        int to = last + 1;
        if (index) {
            int known = start / blockSize;  // a block that begins in the column or before
            int stride = 1;
            while (known + stride <= lastBlock && inColumn(index->block(known + stride).startX)) {
                known += stride;
                stride *= 2;
            }
            int beyond = std::min(known + stride, lastBlock + 1);
            int inside = known + 1;
            while (inside < beyond) {
                const int middle = inside + (beyond - inside) / 2;
                if (inColumn(index->block(middle).startX))
                    inside = middle + 1;
                else
                    beyond = middle;
            }
            // Block inside - 1 holds the end; block inside begins beyond the column.
            from = std::max(from, (inside - 1) * blockSize);
            to = std::min(to, inside * blockSize);
        } else {
            int known = start;
            int stride = 1;
            while (known + stride <= last && inColumn(x[known + stride])) {
                known += stride;
                stride *= 2;
            }
            from = known + 1;
            to = std::min(known + stride, last + 1);
        }
        const int end = static_cast<int>(std::partition_point(x + from, x + to, inColumn) - x);

        Extremes extremes(y, start);
        const int firstWhole = (start + blockSize) / blockSize;  // first block after start
        const int endWhole = end / blockSize;
        if (index && endWhole > firstWhole) {
            extremes.scan(start + 1, firstWhole * blockSize);
            for (int b = firstWhole; b < endWhole; ++b) {
                const M4Index::Block &block = index->block(b);
                extremes.take(block.low, block.lowest, block.high, block.highest);
            }
            extremes.scan(endWhole * blockSize, end);
        } else {
            extremes.scan(start + 1, end);
        }

        const int tail = end - 1;
        // Emit in index order so that the output stays sorted by time.
        const int picks[4] = {start, std::min(extremes.lowest, extremes.highest),
                              std::max(extremes.lowest, extremes.highest), tail};
        for (int pick : picks)
            if (indices.empty() || indices.back() < pick)
                indices.push_back(pick);
        // Columns ahead most likely hold as many points as this one: ask the memory now
        // for the points around the end of the column a few places on and for its
        // summary, so that those loads overlap with the work on the columns between
        // instead of each column stalling on its own. Only the speed depends on it.
        const int guess = end + prefetchColumns * (end - start);
        if (guess <= last) {
            __builtin_prefetch(x + guess);
            __builtin_prefetch(y + guess);
            __builtin_prefetch(y + (guess / blockSize) * blockSize);
            if (index)
                __builtin_prefetch(&index->block(guess / blockSize));
        }
        start = end;
    }

    const int after = last + 1;
    if (after < n && !std::isnan(x[after]) && (indices.empty() || indices.back() < after))
        indices.push_back(after);
}

}  // namespace dravik
