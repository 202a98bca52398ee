#pragma once

// What follows the adding of a logger file: every view is rebuilt in a fixed order,
// which differs between the chart window's button and the main window's menu item in
// when the progress window closes.

#include "app/AddLoggerFile.h"
#include "app/Workspace.h"

namespace dravik {

void refreshAfterAdd(Workspace &workspace, AddEntry entry);

// The chart window's "Добавить График" button and the main window's "Добавить" >
// "График" item: add a file, then refresh. Return whether graphs were added.
bool GraphAddClick(Workspace &workspace);
bool AddClick(Workspace &workspace);

}  // namespace dravik
