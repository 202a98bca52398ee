#pragma once

// The main window's measurement table for the chart's visible time range, and the
// value and time filter that replaces its contents.

#include <QString>

#include "common/AxisRange.h"
#include "common/Dialogs.h"
#include "common/ProgressState.h"
#include "common/TextGrid.h"
#include "data/GraphRegistry.h"
#include "mainwin/MainWindowState.h"
#include "mainwin/MeasurementGrid.h"

namespace dravik {

inline const QString noDataToFilterMessage = QStringLiteral("Добавьте данные для фильтрации!");
inline const QString chooseFilterMessage = QStringLiteral("Выберите фильтр(можно оба)!");
inline const QString wrongFilterLimitsMessage = QStringLiteral("НЕВЕРНО заданы границы фильтра.");

// The value that the radio import stores at the edges of a recording pause.
inline constexpr double pauseMarker = 0.00001;
// A fill lists about this many rows per graph; the filter stops a graph at this many
// matches.
inline constexpr int measurementRowLimit = 5000;

// Lists every graph's points inside the visible time range, thinned to about 5000 rows
// per graph. Header row 1 repeats each graph's parameter and unit texts from the
// chart window's current-value table.
void FillMeasurementTable(const GraphRegistry &graphs, const TextGrid &currentTable,
                          AxisRange visible, MeasurementGrid &table);

// "Фильтровать": lists the points of every graph whose value and/or time lies within
// the limits of the filter panel.
void runMeasurementFilter(const GraphRegistry &graphs, const TextGrid &currentTable,
                          MainWindowState &panel, MeasurementGrid &table, ProgressState &progress,
                          Dialogs &dialogs);

// "Вернуть в исходное": refills the table for the visible range and returns the cell
// to select again (the one current when the filter was started), which also becomes
// the current cell.
GridCell restoreMeasurementTable(const GraphRegistry &graphs, const TextGrid &currentTable,
                                 AxisRange visible, MainWindowState &panel, MeasurementGrid &table);

// A cell of the table was selected; the selection is always allowed.
void rememberMeasurementCell(MainWindowState &panel, int column, int row);

// Installs the look of the table's cells, once, where the table is made.
void setUpMeasurementTable(MeasurementGrid &table, const GraphRegistry &graphs);
// The look of a cell: the names in row 0 take the colours of their graphs.
CellStyle measurementCellStyle(const GraphRegistry &graphs, int row, int column);

}  // namespace dravik
