#pragma once

// The graph filter list: all graphs, or the graphs of one parameter in real units.

#include <QString>

#include "app/Workspace.h"

namespace dravik {

void FillGraphFilter(Workspace &workspace, const QString &keepSelected);
void GraphFilterDropDown(Workspace &workspace);
void GraphFilterSelect(Workspace &workspace);

}  // namespace dravik
