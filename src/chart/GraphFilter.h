#pragma once

// The graph filter list: all graphs, or the graphs of one parameter in real units.
// Switching keeps the part of the value range the user was looking at by converting
// the value axis between relative and real units.

#include <QString>

#include "app/Workspace.h"

namespace dravik {

inline const QString showAllGraphsItem = QStringLiteral("Показать все");
// What VisibleMax and VisibleMin return when no point qualifies.
inline constexpr double noVisibleValue = 0.55155;

// Rebuilds the list (item 0 "Показать все", then every parameter name in order of
// first occurrence) and selects `keepSelected` when it is an item, else item 0.
void FillGraphFilter(Workspace &workspace, const QString &keepSelected);
// The list opens: remembers the first graph of the parameter selected now.
void GraphFilterDropDown(Workspace &workspace);
// The user chose `chartWindow.graphFilterIndex`. Returns whether the window moves the
// keyboard focus to TimePanel afterwards, which it does on every path.
bool GraphFilterSelect(Workspace &workspace);

// Largest and smallest value of graph `graph`'s full data whose time lies inside the
// visible time range and whose value lies inside [low, high], both ends included;
// noVisibleValue when no point qualifies.
double VisibleMax(const Workspace &workspace, int graph, double low, double high);
double VisibleMin(const Workspace &workspace, int graph, double low, double high);

}  // namespace dravik
