#pragma once

// The statistics of the chart's visible time range: for each graph shown, its point
// count, smallest, largest and mean value in its own unit, and the times of the extremes.
// The chart window's "Статистика" table and `dravik stats` show the same rows.

#include <QStringList>
#include <vector>

#include "common/TextGrid.h"
#include "data/GraphRegistry.h"
#include "data/RangeStatistics.h"

namespace dravik {

struct GraphStatistics {
    int graphIndex = 0;
    RangeStatistics figures;
};

// The graphs shown on the chart (all of them unless the graph filter hides some), each
// over [from, to] of its own points in real units.
std::vector<GraphStatistics> shownGraphStatistics(const GraphRegistry &graphs, double from,
                                                  double to);

// The column headers and one row's texts: number, name, parameter, unit, points,
// minimum, its time, maximum, its time, mean. Empty figures where the range holds no
// value.
QStringList statisticsHeaders();
QStringList statisticsCells(const GraphRegistry &graphs, const GraphStatistics &row);

void setUpStatisticsTable(TextGrid &table);
void FillStatisticsTable(const GraphRegistry &graphs, double from, double to, TextGrid &table);

}  // namespace dravik
