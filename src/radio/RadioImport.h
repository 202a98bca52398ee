#pragma once

// Turning the lines of a radio archive into one radio graph per receiver channel: the
// measurement lines, the pause markers, and a new segment wherever a later header block
// changed a channel's configuration. The window-free part of "Добавить" > "Архив RF":
// the question, the file dialog, the messages and the refresh are app/RadioArchive's.

#include <QString>

#include "common/ProgressState.h"
#include "data/GraphRegistry.h"
#include "data/RadioLines.h"
#include "data/SegmentMap.h"

namespace dravik {

inline const QString radioLoadingCaption = QStringLiteral("Загрузка и проверка целостности данных");
// Readings at the two edges of a pause in the recording.
inline constexpr double pauseMarkerValue = 0.00001;
inline constexpr double pauseMarkerOfSegment = 0;

struct RadioImportResult {
    bool ok = false;
    QString message;  // on failure, the text to show before every graph is removed
};

// Reads the archive into the registry, which must be empty, and the segment map. The
// progress window shows the loading. On failure the graphs read so far stay for the
// caller to remove.
RadioImportResult importRadioLines(const RadioLines &lines, GraphRegistry &graphs,
                                   SegmentMap &segments, ProgressState &progress);

// The relative-units offset and scale of every radio graph from its full data: the
// smallest value gives 0 and the largest 100.
void ComputeRadioScales(GraphRegistry &graphs);

}  // namespace dravik
