#pragma once

// The two axis ranges of the chart window: fitting them to the data, taking them from
// the axis controls, mirroring them into the controls, and the time-label choice.

#include "chart/ChartModel.h"
#include "chart/ChartWindowState.h"
#include "data/GraphRegistry.h"

namespace dravik {

// Fits both axes to the curves and mirrors them into the axis controls.
void FitAll(ChartModel &chart, ChartWindowState &window);
// The "Общее Масштаб." button: FitAll with the cursor mark switched off around it.
void fitAllIgnoringMark(ChartModel &chart, ChartWindowState &window);
void FitSeries(ChartModel &chart, const ChartWindowState &window);  // the clicked series
// The graph of the selected table row.
void FitGraph(const GraphRegistry &graphs, ChartModel &chart, ChartWindowState &window);
// The value axis from the "Ось Y" edits, the time axis from the "Ось X" pickers.
void ApplyValueRange(ChartModel &chart, const ChartWindowState &window);
void ApplyTimeRange(ChartModel &chart, const ChartWindowState &window);
void ChooseTimeLabels(ChartModel &chart);
void RestartTableTimer(const ChartWindowState &window);

}  // namespace dravik
