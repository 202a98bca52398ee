#pragma once

// Reading the files of a command line into one set of graphs, each the way the viewer's
// command for it does, and choosing segments of radio graphs afterwards.

#include <QList>
#include <QString>
#include <optional>

#include "CommandLine.h"

namespace dravik {
struct Workspace;
class ScriptedDialogs;
}  // namespace dravik

namespace dravik::cli {

// Reads the sources in order: a logger file as the main window's "Добавить" > "График"
// adds it, a radio archive as "Добавить" > "Архив RF" imports it with the question
// "delete the current data?" answered Yes. `dialogs` must be the workspace's. Returns
// whether every file was read (a refused logger file or a failed import makes it false;
// its message is among the dialogs' texts).
bool readSources(Workspace &workspace, ScriptedDialogs &dialogs, const QList<Source> &sources);

// Applies the choices in order, each as picking the segment from the graph's list in
// the chart window's current-value table does. Stops at the first choice that cannot be
// made and returns its error text.
std::optional<QString> chooseSegments(Workspace &workspace, const QList<SegmentChoice> &choices);

}  // namespace dravik::cli
