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

}  // namespace

void reduceM4(std::span<const double> xs, std::span<const double> ys, double lower, double upper,
              int columns, std::vector<int> &indices) {
    indices.clear();
    const int n = static_cast<int>(std::min(xs.size(), ys.size()));
    if (n == 0)
        return;
    columns = std::max(columns, 1);

    const double *x = xs.data();
    const double *y = ys.data();
    // Visible points: first..last, both inclusive (first > last when none is visible).
    const int first = static_cast<int>(std::lower_bound(x, x + n, lower, timeLess) - x);
    const int last = static_cast<int>(std::upper_bound(x, x + n, upper, timeLess) - x) - 1;

    if (first > 0)
        indices.push_back(first - 1);

    const double span = upper - lower;
    const double scale = span > 0 ? columns / span : 0.0;
    const auto columnOf = [&](double t) {
        const double c = (t - lower) * scale;
        if (!(c >= 0))
            return 0;
        if (c >= columns)
            return columns - 1;
        return static_cast<int>(c);
    };

    int start = first;
    while (start <= last) {
        const int column = columnOf(x[start]);
        // The column ends at the first point mapped to a later column.
        const int end =
            static_cast<int>(std::partition_point(x + start, x + last + 1,
                                                  [&](double t) { return columnOf(t) <= column; }) -
                             x);
        int lowest = start;
        int highest = start;
        for (int i = start + 1; i < end; ++i) {
            if (y[i] < y[lowest])
                lowest = i;
            if (y[i] > y[highest])
                highest = i;
        }
        const int tail = end - 1;
        // Emit in index order so that the output stays sorted by time.
        int picks[4] = {start, std::min(lowest, highest), std::max(lowest, highest), tail};
        for (int pick : picks)
            if (indices.empty() || indices.back() < pick)
                indices.push_back(pick);
        start = end;
    }

    const int after = last + 1;
    if (after < n && !std::isnan(x[after]) && (indices.empty() || indices.back() < after))
        indices.push_back(after);
}

}  // namespace dravik
