#include "chart/RelativeUnits.h"

namespace dravik {

void RebuildRelativeUnits(Workspace &) {}
void SetChartTitle(Workspace &) {}

}  // namespace dravik
