#include "chart/CurrentValues.h"

namespace dravik {

void FillCurrentTable(Workspace &) {}
void UpdateCurrentValues(Workspace &, double) {}

}  // namespace dravik
