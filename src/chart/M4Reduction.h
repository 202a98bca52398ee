#pragma once

// Reduces a long curve to what can be seen: for every pixel column of the visible time
// range, the first, the lowest, the highest and the last point of that column. Joined
// by lines, these points draw the same picture as all points, because the points left
// out lie on vertical strokes between the kept ones. The nearest point outside each
// end of the range is kept too, so that lines enter and leave the plot as they would.

#include <span>
#include <vector>

namespace dravik {

// A summary of a curve in blocks of `blockSize` points: the time of each block's first
// point and the value and position of its lowest and highest point. A reduction then
// walks the summary, which is small and read in order, instead of every point. Built
// once per change of the points; it costs one byte per point.
class M4Index final {
public:
    static constexpr int blockSize = 32;

    M4Index() = default;
    M4Index(std::span<const double> xs, std::span<const double> ys) { rebuild(xs, ys); }
    void rebuild(std::span<const double> xs, std::span<const double> ys);

    int pointCount() const { return points_; }
    int blockCount() const { return static_cast<int>(blocks_.size()); }

    struct Block {
        double startX;
        double low;
        double high;
        int lowest;
        int highest;
    };
    const Block &block(int b) const { return blocks_[static_cast<size_t>(b)]; }

private:
    std::vector<Block> blocks_;
    int points_ = 0;
};

// `xs` ascend (NaN times, if any, stand last and are never chosen). The pixel columns
// are those a chart `columns` pixels wide draws [lower, upper] into, rounding each point
// to the nearest pixel: a point at time x belongs to column
// round((x - lower) / (upper - lower) * columns), from 0 to `columns`. The lowest and
// highest point of a column are the first such in index order; NaN values count only
// when the column holds nothing else. Fills `indices` with the chosen point indices in
// ascending order, each at most once. `index`, when given, must have been built from
// these points; it changes the speed, never the result.
void reduceM4(std::span<const double> xs, std::span<const double> ys, double lower, double upper,
              int columns, std::vector<int> &indices, const M4Index *index = nullptr);

}  // namespace dravik
