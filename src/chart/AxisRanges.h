#pragma once

// The two axis ranges of the chart window: fitting them to the data, taking them from
// the axis controls, mirroring them into the controls, and the time-label choice.

#include <QChar>
#include <QStringView>

#include "app/Workspace.h"

namespace dravik {

void FitAll(Workspace &workspace);
// The "Общее Масштаб." button: FitAll with the cursor mark switched off around it.
void AutoZoombtnClick(Workspace &workspace);
void FitSeries(Workspace &workspace);  // the clicked series
void FitGraph(Workspace &workspace);   // the graph of the selected table row
void ApplyValueRange(Workspace &workspace);
void ApplyTimeRange(Workspace &workspace);
void ChooseTimeLabels(Workspace &workspace);
void RestartTableTimer(Workspace &workspace);
// What the table timer does when it fires (after the window stopped it).
void TableTimerTimer(Workspace &workspace);

// Whether a typed character may enter a number edit whose text is `text` with the
// caret at `caret`. Backspace is QChar(8).
bool acceptNumberKey(QStringView text, int caret, QChar typed);

}  // namespace dravik
