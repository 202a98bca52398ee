#include "chart/GraphFilter.h"

namespace dravik {

void FillGraphFilter(Workspace &, const QString &) {}
void GraphFilterDropDown(Workspace &) {}
void GraphFilterSelect(Workspace &) {}

}  // namespace dravik
