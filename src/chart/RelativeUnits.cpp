#include "chart/RelativeUnits.h"

#include <cmath>

#include "common/RuFormat.h"

namespace dravik {

namespace {

const QString rebuildCaption = QStringLiteral("Перестройка графика...");

// Types whose relative value is measured from a lower bound (`offset`); the older
// temperature and humidity loggers scale from zero.
bool scalesFromOffset(int loggerType) {
    return loggerType >= 4 && loggerType <= 8;
}

// Types whose scale factor the current-value update writes at the pointer time.
bool factorFollowsPointer(int loggerType) {
    return loggerType == 4 || loggerType == 5 || loggerType == 7 || loggerType == 8;
}

// A scale of 0 (or one that is not a number) cannot be undone by division.
bool isReversible(float coeff) {
    return coeff != 0.0f && std::isfinite(coeff);
}

void convertToRelative(Graph &graph) {
    const double coeff = graph.coeff;
    const double offset = scalesFromOffset(graph.loggerType()) ? graph.offset : 0.0;
    for (double &y : graph.displaySeries->mutableYs())
        y = coeff * (y - offset);
}

void convertToOwnUnit(Graph &graph) {
    LineSeries &shown = *graph.displaySeries;
    if (!isReversible(graph.coeff)) {
        // Every relative value of such a graph collapsed to one number, so the way back
        // cannot divide. The displayed curve is a copy of the full data, which is never
        // converted: take the values from there. A curve that is not such a copy keeps
        // its values rather than turn into infinities.
        if (shown.count() == graph.fullSeries->count())
            shown.copyFrom(*graph.fullSeries);
        return;
    }
    const double coeff = graph.coeff;
    const double offset = scalesFromOffset(graph.loggerType()) ? graph.offset : 0.0;
    for (double &y : shown.mutableYs())
        y = y / coeff + offset;
}

// Neighbours are compared, not every pair: A, A, B is mixed through its last pair.
bool isMixed(const GraphRegistry &graphs) {
    for (int i = 0; i + 1 < graphs.count(); ++i) {
        if (graphs.at(i).paramName != graphs.at(i + 1).paramName)
            return true;
    }
    return false;
}

int firstShownGraph(const GraphRegistry &graphs) {
    for (int i = 0; i < graphs.count(); ++i) {
        if (graphs.at(i).displaySeries->active)
            return i;
    }
    return -1;
}

}  // namespace

void RebuildRelativeUnits(GraphRegistry &graphs, ChartModel &chart, ProgressState &progress) {
    RepaintPause pause(chart);

    for (const auto &graph : graphs) {
        if (graph->displaySeries->isEmpty())
            graph->displaySeries->copyFrom(*graph->fullSeries);
    }

    if (graphs.count() >= 2) {
        if (isMixed(graphs)) {
            for (const auto &graph : graphs) {
                if (graph->isRelative)
                    continue;
                graph->isRelative = true;
                progress.setCaption(rebuildCaption);
                progress.show();
                convertToRelative(*graph);
                progress.close();
            }
        } else {
            for (const auto &graph : graphs) {
                if (!graph->isRelative)
                    continue;
                graph->isRelative = false;
                convertToOwnUnit(*graph);
            }
        }
    } else if (graphs.count() == 1 && graphs.at(0).isRelative) {
        Graph &graph = graphs.at(0);
        progress.setCaption(rebuildCaption);
        graph.isRelative = false;
        progress.show();
        convertToOwnUnit(graph);
        progress.close();
    }
}

void SetChartTitle(const GraphRegistry &graphs, TextGrid &currentTable, ChartModel &chart) {
    TextGrid &table = currentTable;
    if (graphs.isEmpty()) {
        chart.setTitle(QString());
        return;
    }

    bool relativeSeen = false;
    int firstShown = -1;
    for (int i = 0; i < graphs.count(); ++i) {
        const Graph &graph = graphs.at(i);
        const int row = i + 1;
        if (graph.isRelative) {
            // The factor by which a relative value is multiplied to give the real one.
            // Without a usable scale there is none: the cell keeps its text.
            if (!factorFollowsPointer(graph.loggerType()) && isReversible(graph.coeff)) {
                table.setText(row, 5, fixedNumberText(1.0 / double(graph.coeff), 4, 2));
            }
            relativeSeen = true;
        } else if (graph.loggerType() != radioLoggerType) {
            table.setText(row, 5, QStringLiteral("1"));
        }
        // The search for a shown graph starts only when a hidden one is met.
        if (!graph.displaySeries->active && firstShown < 0)
            firstShown = firstShownGraph(graphs);
    }

    QString title;
    if (firstShown >= 0) {
        title =
            graphs.at(firstShown).paramName + QStringLiteral(", ") + table.text(firstShown + 1, 4);
    } else if (relativeSeen) {
        title = QStringLiteral("Отн. ед.");
    } else {
        title = graphs.at(0).paramName + QStringLiteral(", ") + table.text(1, 4);
    }
    chart.setTitle(title);
    table.repaint();
}

}  // namespace dravik
