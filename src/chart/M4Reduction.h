#pragma once

// Reduces a long curve to what can be seen: for every pixel column of the visible time
// range, the first, the lowest, the highest and the last point of that column. Joined
// by lines, these points draw the same picture as all points, because the points left
// out lie on vertical strokes between the kept ones. The nearest point outside each
// end of the range is kept too, so that lines enter and leave the plot as they would.

#include <span>
#include <vector>

namespace dravik {

// `xs` ascend (NaN times, if any, stand last and are never chosen). `columns` pixel
// columns cover [lower, upper]; a point at time x belongs to column
// floor((x - lower) / (upper - lower) * columns), the last column also taking x == upper.
// Fills `indices` with the chosen point indices in ascending order, each at most once.
void reduceM4(std::span<const double> xs, std::span<const double> ys, double lower, double upper,
              int columns, std::vector<int> &indices);

}  // namespace dravik
