#pragma once

// Reduces a long curve to what can be seen: for every pixel column of the visible time
// range, the first, the lowest, the highest and the last point of that column. Joined
// by lines, these points draw the same picture as all points, because the points left
// out lie on vertical strokes between the kept ones. The nearest point outside each
// end of the range is kept too, so that lines enter and leave the plot as they would.

#include <span>
#include <vector>

namespace dravik {

// A pyramid of summaries of a curve: level 0 cuts the points into blocks of
// `blockSize`, and every level above groups `fanOut` blocks of the level below. Each
// block keeps the time of its first point and the value and position of its lowest and
// highest point. A reduction takes a pixel column's whole blocks from the highest level
// that fits, so its cost follows the number of columns rather than of points. Built once
// per change of the points; it costs about 1.15 bytes per point.
class M4Index final {
public:
    static constexpr int blockSize = 32;
    static constexpr int fanOut = 8;

    M4Index() = default;
    M4Index(std::span<const double> xs, std::span<const double> ys) { rebuild(xs, ys); }
    void rebuild(std::span<const double> xs, std::span<const double> ys);

    int pointCount() const { return points_; }
    int levelCount() const { return static_cast<int>(levels_.size()); }
    // Points in a block of `level`, and the blocks of that level.
    static int pointsPerBlock(int level);
    int blockCount(int level = 0) const {
        return level < levelCount() ? static_cast<int>(levels_[static_cast<size_t>(level)].size())
                                    : 0;
    }

    struct Block {
        double startX;
        double low;
        double high;
        int lowest;
        int highest;
    };
    const Block &block(int b, int level = 0) const {
        return levels_[static_cast<size_t>(level)][static_cast<size_t>(b)];
    }

private:
    std::vector<std::vector<Block>> levels_;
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
