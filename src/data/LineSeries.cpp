#include "data/LineSeries.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace dravik {

namespace {

// Puts both arrays into stable ascending time order. Runs that already ascend are kept,
// runs that strictly descend are reversed (reversing a strictly descending run keeps
// stability), and the runs are then merged pairwise, so an ordered or reversed input
// costs one linear pass and any other input n log n.
void stableSortByTime(std::vector<double> &xs, std::vector<double> &ys) {
    const size_t n = xs.size();
    std::vector<size_t> runStarts;
    size_t i = 0;
    while (i < n) {
        runStarts.push_back(i);
        size_t j = i + 1;
        if (j < n && timeLess(xs[j], xs[i])) {
            while (j < n && timeLess(xs[j], xs[j - 1]))
                ++j;
            std::reverse(xs.begin() + static_cast<long>(i), xs.begin() + static_cast<long>(j));
            std::reverse(ys.begin() + static_cast<long>(i), ys.begin() + static_cast<long>(j));
        } else {
            while (j < n && !timeLess(xs[j], xs[j - 1]))
                ++j;
        }
        i = j;
    }
    if (runStarts.size() <= 1)
        return;
    runStarts.push_back(n);

    std::vector<double> bufX(n), bufY(n);
    while (runStarts.size() > 2) {
        const size_t runs = runStarts.size() - 1;
        std::vector<size_t> merged;
        for (size_t r = 0; r < runs; r += 2) {
            // A run without a partner (odd count) is merged with an empty one: copied.
            const size_t a = runStarts[r], m = runStarts[r + 1];
            const size_t b = r + 2 <= runs ? runStarts[r + 2] : m;
            size_t p = a, q = m, out = a;
            while (p < m && q < b) {
                // Take from the left run unless the right one is strictly earlier.
                const bool right = timeLess(xs[q], xs[p]);
                const size_t from = right ? q++ : p++;
                bufX[out] = xs[from];
                bufY[out++] = ys[from];
            }
            for (; p < m; ++p, ++out)
                bufX[out] = xs[p], bufY[out] = ys[p];
            for (; q < b; ++q, ++out)
                bufX[out] = xs[q], bufY[out] = ys[q];
            merged.push_back(a);
        }
        merged.push_back(n);
        xs.swap(bufX);
        ys.swap(bufY);
        runStarts.swap(merged);
    }
}

}  // namespace

void LineSeries::touch() {
    ++revision_;
    extremesValid_ = false;
    blocksValid_ = false;
}

namespace {

struct BlockTotals {
    int finite = 0;
    double sum = 0;
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
};

// Adds one value: one that is not a finite number adds nothing and moves no extreme.
inline void takeValue(BlockTotals &totals, double v) {
    const bool isFinite = v - v == 0;  // false for infinities and NaN
    totals.finite += isFinite;
    totals.sum += isFinite ? v : 0.0;
    totals.low = isFinite && v < totals.low ? v : totals.low;
    totals.high = isFinite && v > totals.high ? v : totals.high;
}

// The count of finite values of `count` values at `values`, their sum and extremes, in
// one pass without branches. Where the processor has SSE2 (every x86-64), four values at
// a time in two pairs of lanes that run side by side, so the pass costs about what a
// plain sum of the values does.
BlockTotals blockTotals(const double *values, size_t count) {
    BlockTotals totals;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128d zero = _mm_setzero_pd();
    const __m128d up = _mm_set1_pd(totals.low);
    const __m128d down = _mm_set1_pd(totals.high);
    __m128d sums[2] = {zero, zero}, lows[2] = {up, up}, highs[2] = {down, down};
    for (; i + 4 <= count; i += 4) {
        for (int pair = 0; pair < 2; ++pair) {
            const __m128d v = _mm_loadu_pd(values + i + 2 * size_t(pair));
            const __m128d finite = _mm_cmpeq_pd(_mm_sub_pd(v, v), zero);  // all ones or 0
            const int mask = _mm_movemask_pd(finite);                     // one bit a lane
            totals.finite += (mask & 1) + (mask >> 1);
            const __m128d kept = _mm_and_pd(finite, v);  // v, or +0 in place of the rest
            sums[pair] = _mm_add_pd(sums[pair], kept);
            lows[pair] = _mm_min_pd(lows[pair], _mm_or_pd(kept, _mm_andnot_pd(finite, up)));
            highs[pair] = _mm_max_pd(highs[pair], _mm_or_pd(kept, _mm_andnot_pd(finite, down)));
        }
    }
    double lanes[4][2];
    _mm_storeu_pd(lanes[0], _mm_add_pd(sums[0], sums[1]));
    _mm_storeu_pd(lanes[1], _mm_min_pd(lows[0], lows[1]));
    _mm_storeu_pd(lanes[2], _mm_max_pd(highs[0], highs[1]));
    totals.sum = lanes[0][0] + lanes[0][1];
    totals.low = std::min(lanes[1][0], lanes[1][1]);
    totals.high = std::max(lanes[2][0], lanes[2][1]);
#endif
    for (; i < count; ++i)
        takeValue(totals, values[i]);
    return totals;
}

// The position of the first of `count` values at `values` equal to `wanted`, which is
// there.
size_t firstEqual(const double *values, size_t count, double wanted) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128d w = _mm_set1_pd(wanted);
    for (; i + 4 <= count; i += 4) {
        const int low = _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(values + i), w));
        const int high = _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(values + i + 2), w));
        if (const int mask = low | (high << 2))
            return i + size_t(__builtin_ctz(unsigned(mask)));
    }
#endif
    while (values[i] != wanted)
        ++i;
    return i;
}

}  // namespace

const std::vector<LineSeries::BlockSummary> &LineSeries::blockSummaries() const {
    if (blocksValid_)
        return blocks_;
    const auto &values = ys();
    const size_t count = values.size();
    blocks_.assign((count + summaryBlock - 1) / summaryBlock, BlockSummary{});
    for (size_t b = 0; b < blocks_.size(); ++b) {
        BlockSummary &block = blocks_[b];
        const size_t begin = b * summaryBlock;
        const size_t end = std::min(count, begin + summaryBlock);
        const BlockTotals totals = blockTotals(values.data() + begin, end - begin);
        block.finite = totals.finite;
        block.sum = totals.sum;
        if (totals.finite == 0)
            continue;
        // The first position of each extreme, usually found well before the block's end.
        block.minAt = int(begin + firstEqual(values.data() + begin, end - begin, totals.low));
        block.maxAt = int(begin + firstEqual(values.data() + begin, end - begin, totals.high));
    }
    blocksValid_ = true;
    return blocks_;
}

void LineSeries::ensureSorted() const {
    if (sorted_)
        return;
    stableSortByTime(xs_, ys_);
    sorted_ = true;
}

const std::vector<double> &LineSeries::xs() const {
    ensureSorted();
    return xs_;
}

const std::vector<double> &LineSeries::ys() const {
    ensureSorted();
    return ys_;
}

std::span<double> LineSeries::mutableYs() {
    ensureSorted();
    touch();
    return ys_;
}

void LineSeries::setY(int i, double value) {
    ensureSorted();
    ys_[static_cast<size_t>(i)] = value;
    touch();
}

void LineSeries::add(double time, double value) {
    if (sorted_ && !xs_.empty() && timeLess(time, xs_.back()))
        sorted_ = false;
    xs_.push_back(time);
    ys_.push_back(value);
    touch();
}

void LineSeries::assignPoints(std::vector<double> times, std::vector<double> values,
                              bool inTimeOrder) {
    if (times.size() != values.size())
        throw std::invalid_argument("LineSeries::assignPoints: times and values differ in length");
    xs_ = std::move(times);
    ys_ = std::move(values);
    sorted_ = inTimeOrder;  // otherwise the next read puts them in order
    touch();
}

void LineSeries::reserve(size_t points) {
    xs_.reserve(points);
    ys_.reserve(points);
}

void LineSeries::copyFrom(const LineSeries &other) {
    xs_ = other.xs();
    ys_ = other.ys();
    sorted_ = true;
    touch();
    // The same values have the same extremes: a copy does not scan them again.
    if (other.extremesValid_) {
        minY_ = other.minY_;
        maxY_ = other.maxY_;
        extremesValid_ = true;
    }
}

void LineSeries::clear() {
    xs_.clear();
    ys_.clear();
    sorted_ = true;
    touch();
}

double LineSeries::firstX() const {
    return xs_.empty() ? 0.0 : xs().front();
}
double LineSeries::lastX() const {
    return xs_.empty() ? 0.0 : xs().back();
}

std::optional<std::pair<double, double>> LineSeries::finiteTimeRange() const {
    const std::vector<double> &times = xs();
    size_t first = 0;
    while (first < times.size() && !std::isfinite(times[first]))
        ++first;
    if (first == times.size())
        return std::nullopt;
    size_t last = times.size() - 1;
    while (!std::isfinite(times[last]))
        --last;
    return std::pair{times[first], times[last]};
}

double LineSeries::minY() const {
    if (!extremesValid_) {
        // A value that is not a finite number has no place on the value axis: it is left
        // out, where it would otherwise make the extremes and the axis NaN or infinite.
        // One branch-free pass; an extreme of zero is the first zero in order, so that
        // its sign is the one met first, whichever zero the vector compare kept.
        const size_t count = ys_.size();
        const BlockTotals totals = blockTotals(ys_.data(), count);
        const auto firstOf = [&](double extreme) {
            return extreme == 0 ? ys_[firstEqual(ys_.data(), count, 0.0)] : extreme;
        };
        minY_ = totals.finite == 0 ? 0.0 : firstOf(totals.low);
        maxY_ = totals.finite == 0 ? 0.0 : firstOf(totals.high);
        extremesValid_ = true;
    }
    return minY_;
}

double LineSeries::maxY() const {
    minY();
    return maxY_;
}

int LineSeries::firstIndexAtOrAfter(double t) const {
    const auto &x = xs();
    return static_cast<int>(std::lower_bound(x.begin(), x.end(), t, timeLess) - x.begin());
}

int LineSeries::lastIndexAtOrBefore(double t) const {
    const auto &x = xs();
    return static_cast<int>(std::upper_bound(x.begin(), x.end(), t, timeLess) - x.begin()) - 1;
}

}  // namespace dravik
