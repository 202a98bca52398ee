#include "mainwin/MeasurementTable.h"

namespace dravik {

void FillMeasurementTable(Workspace &) {}

}  // namespace dravik
