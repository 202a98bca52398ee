#pragma once

// The main window's measurement table for the chart's visible time range, and the
// value and time filter that replaces its contents.

#include <QString>

#include "app/Workspace.h"
#include "common/TextGrid.h"

namespace dravik {

inline const QString noDataToFilterMessage = QStringLiteral("Добавьте данные для фильтрации!");
inline const QString chooseFilterMessage = QStringLiteral("Выберите фильтр(можно оба)!");
inline const QString wrongFilterLimitsMessage = QStringLiteral("НЕВЕРНО заданы границы фильтра.");

// The value that the radio import stores at the edges of a recording pause.
inline constexpr double pauseMarker = 0.00001;
// A fill lists about this many rows per graph; the filter stops a graph at this many
// matches.
inline constexpr int measurementRowLimit = 5000;

// Lists every graph's points inside the chart's visible time range, thinned to about
// 5000 rows per graph.
void FillMeasurementTable(Workspace &workspace);

// "Фильтровать": lists the points of every graph whose value and/or time lies within
// the limits of the filter panel.
void runMeasurementFilter(Workspace &workspace);

// "Вернуть в исходное": refills the table for the visible range and returns the cell
// to select again (the one current when the filter was started), which also becomes
// the current cell.
GridCell restoreMeasurementTable(Workspace &workspace);

// A cell of the table was selected; the selection is always allowed.
void DataTableSelectCell(Workspace &workspace, int column, int row);

// The look of a cell: the names in row 0 take the colours of their graphs.
CellStyle DataTableGetCellColor(const Workspace &workspace, int row, int column);

// The date of `date` with the time of day of `time` (a date picker and a time picker).
double combineDateAndTime(double date, double time);

}  // namespace dravik
