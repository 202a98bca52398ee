#include "StatsCommand.h"

#include <limits>

#include "Sources.h"
#include "TextOutput.h"
#include "app/Workspace.h"
#include "chart/StatisticsTable.h"
#include "common/ScriptedDialogs.h"

namespace dravik::cli {

TableResult runStats(const CommandLine &line) {
    ScriptedDialogs dialogs;
    Workspace workspace(dialogs);
    TableResult result;
    result.allAdded = readSources(workspace, dialogs, line.sources);
    result.usageError = chooseSegments(workspace, line.segmentChoices);
    if (result.usageError)
        return result;
    // A time typed to the second names the points shown with that time, although their
    // stored times may lie a rounding error away: the range reaches a millisecond further.
    constexpr double infinity = std::numeric_limits<double>::infinity();
    constexpr double millisecond = 1.0 / 86'400'000;
    const double from = line.from ? *line.from - millisecond : -infinity;
    const double to = line.to ? *line.to + millisecond : infinity;
    result.text = tabbedRow(statisticsHeaders());
    for (const GraphStatistics &row : shownGraphStatistics(workspace.graphs, from, to))
        result.text += tabbedRow(statisticsCells(workspace.graphs, row));
    result.messages = dialogs.messages();
    return result;
}

}  // namespace dravik::cli
