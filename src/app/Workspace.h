#pragma once

// Everything the windows share: the graph registry, the segment map, the chart's
// state, the progress window's state, both windows' states, their grids, the
// configurator and the dialogs. It owns them and hands them out: the windows and the refresh chains
// take the Workspace, each window-free operation only the parts it reads and writes.

#include "app/RecentFiles.h"
#include "chart/ChartModel.h"
#include "chart/ChartWindowState.h"
#include "common/Dialogs.h"
#include "common/ProgressState.h"
#include "common/TextGrid.h"
#include "configurator/Configurator.h"
#include "configurator/DevicePaths.h"
#include "data/GraphRegistry.h"
#include "data/SegmentMap.h"
#include "mainwin/MainWindowState.h"
#include "mainwin/MeasurementGrid.h"
#include "radio/RadioFollower.h"

namespace dravik {

struct Workspace {
    // Gives each grid its column widths and cell colours once, here where it is made.
    explicit Workspace(Dialogs &dialogs);
    Workspace(const Workspace &) = delete;
    Workspace &operator=(const Workspace &) = delete;

    Dialogs &dialogs;
    ChartModel chart;
    GraphRegistry graphs{&chart};  // declared after the chart: graphs leave it first
    SegmentMap segments;
    ProgressState progress;

    ChartWindowState chartWindow;
    MainWindowState mainWindow;
    TextGrid ttemp{17, 6};            // current-value table of the chart window
    TextGrid comtable{17, 7};         // summary table of the main window
    MeasurementGrid dataTable{3, 2};  // measurement table of the main window
    DevicePaths devicePaths{DevicePaths::defaultIniPath()};  // path.ini
    Configurator configurator{dialogs, devicePaths, progress};
    RecentFiles recentFiles;  // every file opened, by any way
    // The radio archive being followed ("Следить за архивом RF..."), if any.
    std::unique_ptr<RadioFollower> follower;
};

}  // namespace dravik
