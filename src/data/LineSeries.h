#pragma once

// The program's own point list: times and values in two contiguous arrays kept in
// ascending time order. A point added out of order goes after every point with the
// same or an earlier time, exactly as if it had been inserted one by one; the arrays
// are put in order lazily, in one stable pass, the next time anyone reads them, so a
// file whose records run backwards costs no more than one sort.

#include <QString>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace dravik {

// Order of times: NaN after every number, so that ordering stays well defined whatever a
// damaged file holds.
inline bool timeLess(double a, double b) {
    if (std::isnan(a))
        return false;
    if (std::isnan(b))
        return true;
    return a < b;
}

class LineSeries final {
public:
    LineSeries() = default;
    LineSeries(const LineSeries &) = delete;
    LineSeries &operator=(const LineSeries &) = delete;

    int count() const { return static_cast<int>(xs_.size()); }
    bool isEmpty() const { return xs_.empty(); }

    double x(int i) const { return xs()[static_cast<size_t>(i)]; }
    double y(int i) const { return ys()[static_cast<size_t>(i)]; }
    void setY(int i, double value);

    // Appends when time >= the last time, otherwise the point is placed after every
    // point whose time is not greater.
    void add(double time, double value);
    // Replaces the points by the arrays (of equal length) without copying them, placed
    // as adding each (times[i], values[i]) in turn to an empty series would place them.
    // `inTimeOrder` true promises that the times already ascend (never decrease), which
    // spares a pass over them; false is always correct.
    void assignPoints(std::vector<double> times, std::vector<double> values, bool inTimeOrder);
    void reserve(size_t points);
    void copyFrom(const LineSeries &other);
    void clear();

    const std::vector<double> &xs() const;
    const std::vector<double> &ys() const;
    // Direct access to the values for bulk conversions; the caller changes values only.
    std::span<double> mutableYs();

    // Extremes; 0 for an empty series. Values that are not finite numbers are left out
    // of minY and maxY.
    // The first and last finite time (the times in order put -inf first and inf and NaN
    // last); nothing when no time is finite.
    std::optional<std::pair<double, double>> finiteTimeRange() const;
    double firstX() const;
    double lastX() const;
    double minY() const;
    double maxY() const;

    // Index of the first point whose time is >= t (count() when none).
    int firstIndexAtOrAfter(double t) const;
    // Index of the last point whose time is <= t (-1 when none).
    int lastIndexAtOrBefore(double t) const;

    // A summary of each run of `summaryBlock` points, in time order: how many of its
    // values are finite numbers, their sum, and where its smallest and largest finite
    // values are (-1 when it has none; the first of equal values). Built on first use
    // after a change, so statistics over a long range read whole blocks at once.
    struct BlockSummary {
        int finite = 0;
        double sum = 0;
        int minAt = -1;
        int maxAt = -1;
    };
    static constexpr int summaryBlock = 1024;
    const std::vector<BlockSummary> &blockSummaries() const;

    // Chart attributes.
    int color = 0;  // red + 256 * green + 65536 * blue
    bool active = true;
    QString title;

    // Changes with every change of points; views use it to know when to redraw.
    std::uint64_t revision() const { return revision_; }

private:
    void ensureSorted() const;
    void touch();

    mutable std::vector<double> xs_;
    mutable std::vector<double> ys_;
    mutable bool sorted_ = true;
    mutable bool extremesValid_ = false;
    mutable double minY_ = 0;
    mutable double maxY_ = 0;
    mutable std::vector<BlockSummary> blocks_;
    mutable bool blocksValid_ = false;
    std::uint64_t revision_ = 0;
};

}  // namespace dravik
