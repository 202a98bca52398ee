#pragma once

// Everything the windows share: the graph registry, the segment map, the chart's
// state, the progress window's state and the dialogs. Window-free operations take a
// Workspace; windows show it.

#include "app/GraphRegistry.h"
#include "app/ProgressState.h"
#include "app/SegmentMap.h"
#include "chart/ChartModel.h"
#include "chart/ChartWindowState.h"
#include "common/Dialogs.h"
#include "common/TextGrid.h"
#include "mainwin/MainWindowState.h"
#include "mainwin/MeasurementGrid.h"

namespace dravik {

struct Workspace {
    explicit Workspace(Dialogs &dialogs) : dialogs(dialogs) {}
    Workspace(const Workspace &) = delete;
    Workspace &operator=(const Workspace &) = delete;
    ~Workspace() { graphs.clear(); }  // graphs leave the chart before it goes

    Dialogs &dialogs;
    ChartModel chart;
    GraphRegistry graphs;
    SegmentMap segments;
    ProgressState progress;

    ChartWindowState chartWindow;
    MainWindowState mainWindow;
    TextGrid ttemp{17, 6};     // current-value table of the chart window
    TextGrid comtable{17, 7};  // summary table of the main window
    // Measurement table of the main window.
    MeasurementGrid dataTable{3, 2};
};

}  // namespace dravik
