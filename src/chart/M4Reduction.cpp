#include "chart/M4Reduction.h"

#include <algorithm>
#include <bit>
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
    Extremes(const double *y, const M4Index::Block &block)
        : y(y), lowest(block.lowest), highest(block.highest), low(block.low), high(block.high) {}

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
    void take(const M4Index::Block &block) {
        take(block.low, block.lowest, block.high, block.highest);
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

int M4Index::pointsPerBlock(int level) {
    int size = blockSize;
    for (int l = 0; l < level; ++l)
        size *= fanOut;
    return size;
}

void M4Index::rebuild(std::span<const double> xs, std::span<const double> ys) {
    const int n = static_cast<int>(std::min(xs.size(), ys.size()));
    points_ = n;
    levels_.resize(1);
    std::vector<Block> &bottom = levels_[0];
    bottom.resize(static_cast<size_t>((n + blockSize - 1) / blockSize));
    for (size_t b = 0; b < bottom.size(); ++b) {
        const int from = static_cast<int>(b) * blockSize;
        Extremes extremes(ys.data(), from);
        extremes.scan(from + 1, std::min(n, from + blockSize));
        bottom[b] = {xs[static_cast<size_t>(from)], extremes.low, extremes.high, extremes.lowest,
                     extremes.highest};
    }
    // Each level above sums up `fanOut` blocks of the one below (the last block of a
    // level may have fewer), until a level has fewer than `fanOut` blocks.
    while (levels_.back().size() >= static_cast<size_t>(fanOut)) {
        const std::vector<Block> &below = levels_.back();
        std::vector<Block> above((below.size() + fanOut - 1) / fanOut);
        for (size_t b = 0; b < above.size(); ++b) {
            const size_t from = b * fanOut;
            const size_t to = std::min(below.size(), from + fanOut);
            Extremes extremes(ys.data(), below[from]);
            for (size_t c = from + 1; c < to; ++c)
                extremes.take(below[c]);
            above[b] = {below[from].startX, extremes.low, extremes.high, extremes.lowest,
                        extremes.highest};
        }
        levels_.push_back(std::move(above));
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
    constexpr int fanOut = M4Index::fanOut;
    const int levels = index ? index->levelCount() : 0;
    constexpr int prefetchColumns = 4;  // measured: 1 and 2 are slower, 8 is no faster
    const int lastBlock = last / blockSize;
    // The first point after `start` mapped to a later column than `column` (last + 1 when
    // none is). Gallops from the start, over the block summary when there is one, then
    // searches what is left.
    const auto columnEnd = [&](int start, int column) {
        const auto inColumn = [&](double t) { return columnOf(t) <= column; };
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
        return static_cast<int>(std::partition_point(x + from, x + to, inColumn) - x);
    };

    int start = first;
    int length = 0;  // points in the last column
    while (start <= last) {
        const int column = columnOf(x[start]);
        const auto inColumn = [&](double t) { return columnOf(t) <= column; };

        // The column ends at the first point mapped to a later column. Columns in a row
        // mostly hold about as many points as each other: look for the end a few points
        // around where the last column's length puts it, and search only when it is not
        // there.
        int end = -1;
        if (length > 0) {
            constexpr int near = 4;
            int guess = std::min(start + length, last + 1);
            if (inColumn(x[guess - 1])) {
                for (int step = 0; step < near; ++step, ++guess)
                    if (guess == last + 1 || !inColumn(x[guess])) {
                        end = guess;
                        break;
                    }
            } else {
                for (int step = 0; step < near && guess - 1 > start; ++step, --guess)
                    if (inColumn(x[guess - 2])) {
                        end = guess - 1;
                        break;
                    }
            }
        }
        if (end < 0)
            end = columnEnd(start, column);

        Extremes extremes(y, start);
        const int firstWhole = (start + blockSize) / blockSize;  // first block after start
        const int endWhole = end / blockSize;
        if (index && endWhole > firstWhole) {
            // The points before the first whole block, the whole blocks, each from the
            // highest level whose block starts there and ends within the column, then
            // the points after the last whole block: all in index order.
            int at = firstWhole * blockSize;
            const int stop = endWhole * blockSize;
            extremes.scan(start + 1, at);
            static_assert((blockSize & (blockSize - 1)) == 0 && (fanOut & (fanOut - 1)) == 0,
                          "block sizes are powers of two, so that shifts and masks divide");
            while (at < stop) {
                int level = 0;
                int size = blockSize;
                while (level + 1 < levels && (at & (size * fanOut - 1)) == 0 &&
                       stop - at >= size * fanOut) {
                    ++level;
                    size *= fanOut;
                }
                extremes.take(index->block(at >> std::countr_zero(unsigned(size)), level));
                at += size;
            }
            extremes.scan(stop, end);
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
        const int ahead = end + prefetchColumns * (end - start);
        if (ahead <= last) {
            // The times at that end, the values of its whole block (the columns on both
            // sides scan them) and the summaries of the blocks around it.
            __builtin_prefetch(x + ahead);
            const int blockStart = (ahead / blockSize) * blockSize;
            for (int line = 0; line < blockSize && blockStart + line < n; line += 8)
                __builtin_prefetch(y + blockStart + line);
            if (index) {
                const M4Index::Block *blocks = &index->block(0);
                const int around = ahead / blockSize;
                for (int b = std::max(0, around - fanOut); b <= around + fanOut && b <= lastBlock;
                     b += 2)
                    __builtin_prefetch(blocks + b);
            }
        }
        length = end - start;
        start = end;
    }

    const int after = last + 1;
    if (after < n && !std::isnan(x[after]) && (indices.empty() || indices.back() < after))
        indices.push_back(after);
}

}  // namespace dravik
