#include "data/LineSeries.h"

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

const std::vector<LineSeries::BlockSummary> &LineSeries::blockSummaries() const {
    if (blocksValid_)
        return blocks_;
    const auto &values = ys();
    const size_t count = values.size();
    blocks_.assign((count + summaryBlock - 1) / summaryBlock, BlockSummary{});
    for (size_t b = 0; b < blocks_.size(); ++b) {
        BlockSummary &block = blocks_[b];
        const size_t end = std::min(count, (b + 1) * summaryBlock);
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        for (size_t i = b * summaryBlock; i < end; ++i) {
            const double v = values[i];
            if (!std::isfinite(v))
                continue;
            ++block.finite;
            block.sum += v;
            if (v < low || block.minAt < 0) {
                low = v;
                block.minAt = static_cast<int>(i);
            }
            if (v > high || block.maxAt < 0) {
                high = v;
                block.maxAt = static_cast<int>(i);
            }
        }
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
        bool any = false;
        double lo = 0, hi = 0;
        for (double y : ys_) {
            if (!std::isfinite(y))
                continue;
            if (!any) {
                lo = hi = y;
                any = true;
            } else if (y < lo) {
                lo = y;
            } else if (y > hi) {
                hi = y;
            }
        }
        minY_ = lo;
        maxY_ = hi;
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
