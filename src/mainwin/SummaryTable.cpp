#include "mainwin/SummaryTable.h"

namespace dravik {

void FillSummaryTable(Workspace &) {}

}  // namespace dravik
