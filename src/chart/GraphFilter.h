#pragma once

// The graph filter list: all graphs, or the graphs of one parameter in real units.
// Switching keeps the part of the value range the user was looking at by converting
// the value axis between relative and real units.

#include <QString>

#include "chart/ChartModel.h"
#include "chart/ChartWindowState.h"
#include "common/ProgressState.h"
#include "common/TextGrid.h"
#include "data/GraphRegistry.h"

namespace dravik {

inline const QString showAllGraphsItem = QStringLiteral("Показать все");
// What VisibleMax and VisibleMin return when no point qualifies.
inline constexpr double noVisibleValue = 0.55155;

// Rebuilds the list (item 0 "Показать все", then every parameter name in order of
// first occurrence) and selects `keepSelected` when it is an item, else item 0.
void FillGraphFilter(const GraphRegistry &graphs, ChartWindowState &window,
                     const QString &keepSelected);
// The list opens: remembers the first graph of the parameter selected now.
void rememberFilterGraph(const GraphRegistry &graphs, ChartWindowState &window);
// The user chose `window.graphFilterIndex`: shows every graph, or the graphs of that
// parameter in their own unit, converts the value axis to match and sets the title.
void applyGraphFilter(GraphRegistry &graphs, ChartModel &chart, ChartWindowState &window,
                      TextGrid &currentTable, ProgressState &progress);

// Largest and smallest value of graph `graph`'s full data whose time lies inside the
// visible time range and whose value lies inside [low, high], both ends included;
// noVisibleValue when no point qualifies.
double VisibleMax(const GraphRegistry &graphs, AxisRange visible, int graph, double low,
                  double high);
double VisibleMin(const GraphRegistry &graphs, AxisRange visible, int graph, double low,
                  double high);

}  // namespace dravik
