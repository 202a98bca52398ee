#include "StatsCommand.h"

#include <limits>

#include "Sources.h"
#include "TextOutput.h"
#include "app/Workspace.h"
#include "chart/CurrentValues.h"
#include "chart/StatisticsTable.h"
#include "common/RuFormat.h"
#include "common/ScriptedDialogs.h"
#include "data/Graphclass.h"

namespace dravik::cli {

namespace {

// A time typed to the second names the points shown with that time, although their
// stored times may lie a rounding error away: the ranges reach a millisecond further.
constexpr double millisecond = 1.0 / 86'400'000;

// --at: every graph shown, read at each moment as the current-value table reads it.
QByteArray valuesAt(const GraphRegistry &graphs, const QList<double> &moments) {
    QStringList headers = statisticsHeaders().mid(0, 4);
    for (const double moment : moments)
        headers.append(dateTimeText(moment));
    QByteArray text = tabbedRow(headers);
    for (int i = 0; i < graphs.count(); ++i) {
        const Graph &graph = graphs.at(i);
        if (!graph.displaySeries->active)
            continue;
        const RowLabels labels = rowLabels(graph);
        QStringList cells = {QString::number(i + 1), graph.tableName(), labels.parameter,
                             labels.unit.trimmed()};
        for (const double moment : moments) {
            const auto value = valueShownAt(*graph.fullSeries, moment - millisecond);
            cells.append(value ? fixedNumberText(*value, 6, 2) : QStringLiteral("no data"));
        }
        text += tabbedRow(cells);
    }
    return text;
}

}  // namespace

TableResult runStats(const CommandLine &line) {
    ScriptedDialogs dialogs;
    Workspace workspace(dialogs);
    TableResult result;
    result.allAdded = readSources(workspace, dialogs, line.sources);
    result.usageError = chooseSegments(workspace, line.segmentChoices);
    if (result.usageError)
        return result;
    if (!line.at.isEmpty()) {
        result.text = valuesAt(workspace.graphs, line.at);
        result.messages = dialogs.messages();
        return result;
    }
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const double from = line.from ? *line.from - millisecond : -infinity;
    const double to = line.to ? *line.to + millisecond : infinity;
    result.text = tabbedRow(statisticsHeaders());
    for (const GraphStatistics &row : shownGraphStatistics(workspace.graphs, from, to))
        result.text += tabbedRow(statisticsCells(workspace.graphs, row));
    result.messages = dialogs.messages();
    return result;
}

}  // namespace dravik::cli
