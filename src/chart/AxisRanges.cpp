#include "chart/AxisRanges.h"

namespace dravik {

void FitAll(Workspace &) {}
void AutoZoombtnClick(Workspace &) {}
void FitSeries(Workspace &) {}
void FitGraph(Workspace &) {}
void ApplyValueRange(Workspace &) {}
void ApplyTimeRange(Workspace &) {}
void ChooseTimeLabels(Workspace &) {}
void RestartTableTimer(Workspace &) {}
void TableTimerTimer(Workspace &) {}
bool acceptNumberKey(QStringView, int, QChar) { return true; }

}  // namespace dravik
