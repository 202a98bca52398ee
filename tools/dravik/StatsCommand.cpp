#include "StatsCommand.h"

#include <limits>

#include "Sources.h"
#include "TextOutput.h"
#include "app/Workspace.h"
#include "chart/StatisticsTable.h"
#include "common/ScriptedDialogs.h"

namespace dravik::cli {

namespace {

QByteArray tabbed(const QStringList &cells) {
    QStringList escaped;
    for (const QString &cell : cells)
        escaped.append(escapedText(cell));
    return escaped.join(QLatin1Char('\t')).toUtf8() + '\n';
}

}  // namespace

StatsResult runStats(const CommandLine &line) {
    ScriptedDialogs dialogs;
    Workspace workspace(dialogs);
    StatsResult result;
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
    result.text = tabbed(statisticsHeaders());
    for (const GraphStatistics &row : shownGraphStatistics(workspace.graphs, from, to))
        result.text += tabbed(statisticsCells(workspace.graphs, row));
    result.messages = dialogs.messages();
    return result;
}

}  // namespace dravik::cli
