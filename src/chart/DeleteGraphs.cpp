#include "chart/DeleteGraphs.h"

namespace dravik {

void DeleteGraphAt(Workspace &, int, DeleteEntry) {}
void DeleteGraphicClick(Workspace &) {}
void DeleteAllGraphs(Workspace &) {}

}  // namespace dravik
