#include "chart/GraphFilter.h"

#include <cmath>
#include <optional>

#include "chart/RelativeUnits.h"

namespace dravik {

namespace {

struct Extremes {
    double min = 0;
    double max = 0;
};

// The extremes of the points of `series` inside the time window and the value band.
// Kept apart from the marker value, so that a reading of exactly 0.55155 still counts.
std::optional<Extremes> visibleExtremes(const LineSeries &series, AxisRange window, double low,
                                        double high) {
    const auto &ys = series.ys();
    const int from = series.firstIndexAtOrAfter(window.min);
    const int to = series.lastIndexAtOrBefore(window.max);
    std::optional<Extremes> found;
    for (int i = from; i <= to; ++i) {
        const double y = ys[static_cast<size_t>(i)];
        if (!(low <= y && y <= high))
            continue;
        if (!found) {
            found = Extremes{y, y};
        } else {
            found->min = std::min(found->min, y);
            found->max = std::max(found->max, y);
        }
    }
    return found;
}

// The chart window's parts the filter works on.
struct FilterScope {
    GraphRegistry &graphs;
    ChartModel &chart;
    ChartWindowState &window;
    ProgressState &progress;
};

std::optional<Extremes> visibleExtremes(const FilterScope &scope, const Graph &graph, double low,
                                        double high) {
    return visibleExtremes(*graph.fullSeries, scope.chart.timeAxis(), low, high);
}

// Sets the value axis as the chart control would: ends that came out reversed (a
// negative scale) are swapped, and a range that is no number leaves the axis as it was.
void setValueAxis(ChartModel &chart, double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b))
        return;
    if (a > b)
        std::swap(a, b);
    chart.setValueRange(a, b);
}

double toReal(const Graph &graph, double relative) {
    return graph.offset + relative / static_cast<double>(graph.coeff);
}

double toRelative(const Graph &graph, double real) {
    return (real - graph.offset) * static_cast<double>(graph.coeff);
}

// Turns a graph's displayed points back into its own unit.
void showInRealUnits(ProgressState &progress, Graph &graph) {
    progress.setCaption(QStringLiteral("Перестройка графика"));
    progress.show();
    graph.isRelative = false;
    const double coeff = static_cast<double>(graph.coeff);
    const bool withOffset = graph.loggerType() >= 4 && graph.loggerType() <= radioLoggerType;
    for (double &y : graph.displaySeries->mutableYs())
        y = withOffset ? graph.offset + y / coeff : y / coeff;
    progress.close();
}

void showAll(const FilterScope &scope) {
    ChartWindowState &state = scope.window;
    for (const auto &graph : scope.graphs)
        graph->displaySeries->active = true;
    RebuildRelativeUnits(scope.graphs, scope.chart, scope.progress);
    if (!state.savedValueRange)
        return;
    // The user changed the axis while one parameter was shown: fit the relative range
    // to what the visible time window holds, ignoring values outside [-100, 100].
    std::optional<Extremes> relative;
    for (const auto &graph : scope.graphs) {
        const auto found = visibleExtremes(scope, *graph, -100, 100);
        if (!found)
            continue;
        const double low = toRelative(*graph, found->min);
        const double high = toRelative(*graph, found->max);
        if (!relative) {
            relative = Extremes{low, high};
        } else {
            relative->min = std::min(relative->min, low);
            relative->max = std::max(relative->max, high);
        }
    }
    if (relative)
        setValueAxis(scope.chart, relative->min, relative->max);
}

void showOneParameter(const FilterScope &scope, const QString &parameter) {
    ChartWindowState &state = scope.window;
    const AxisRange axis = scope.chart.valueAxis();
    std::optional<double> highest;  // P
    std::optional<double> lowest;   // Q
    state.minGraph = 0;
    state.maxGraph = 0;
    for (int r = 0; r < scope.graphs.count(); ++r) {
        Graph &graph = scope.graphs.at(r);
        if (graph.paramName != parameter) {
            graph.displaySeries->active = false;
            continue;
        }
        double low;
        double high;
        if (state.savedValueRange) {
            low = graph.fullSeries->minY() - 0.1;
            high = graph.fullSeries->maxY() + 0.1;
        } else {  // the relative range now shown, in this graph's own unit
            low = toReal(graph, axis.min);
            high = toReal(graph, axis.max);
        }
        if (const auto found = visibleExtremes(scope, graph, low, high)) {
            // Ties go to the larger scale for the top and the smaller for the bottom,
            // and to the later graph when the scales are equal too.
            const float coeff = graph.coeff;
            if (!highest || found->max > *highest ||
                (found->max == *highest && coeff >= scope.graphs.at(state.maxGraph).coeff)) {
                highest = found->max;
                state.maxGraph = r;
            }
            if (!lowest || found->min < *lowest ||
                (found->min == *lowest && coeff <= scope.graphs.at(state.minGraph).coeff)) {
                lowest = found->min;
                state.minGraph = r;
            }
        }
        if (graph.isRelative)
            showInRealUnits(scope.progress, graph);
        graph.displaySeries->active = true;
    }

    if (!state.savedValueRange) {
        setValueAxis(scope.chart, toReal(scope.graphs.at(state.minGraph), axis.min),
                     toReal(scope.graphs.at(state.maxGraph), axis.max));
    } else if (highest && lowest) {
        setValueAxis(scope.chart, *lowest, *highest);
    }
    if (!highest && !lowest && state.savedValueRange)
        state.savedValueRange->min -= 0.001;  // no longer equal to the axis
    else
        state.savedValueRange = scope.chart.valueAxis();
}

}  // namespace

void FillGraphFilter(const GraphRegistry &graphs, ChartWindowState &window,
                     const QString &keepSelected) {
    ChartWindowState &state = window;
    state.graphFilterItems = QStringList{showAllGraphsItem};
    state.graphFilterIndex = 0;
    for (const auto &graph : graphs)
        if (!state.graphFilterItems.contains(graph->paramName))
            state.graphFilterItems.append(graph->paramName);
    if (!keepSelected.isEmpty()) {
        const int i = static_cast<int>(state.graphFilterItems.indexOf(keepSelected));
        if (i >= 0)
            state.graphFilterIndex = i;
    }
    state.notifyControls();
}

void rememberFilterGraph(const GraphRegistry &graphs, ChartWindowState &window) {
    ChartWindowState &state = window;
    state.previousFilterGraph = -1;
    const int selected = state.graphFilterIndex;
    if (selected < 0 || selected >= state.graphFilterItems.size())
        return;
    const QString &text = state.graphFilterItems.at(selected);
    for (int i = 0; i < graphs.count(); ++i) {
        if (graphs.at(i).paramName == text) {
            state.previousFilterGraph = i;
            return;
        }
    }
}

void applyGraphFilter(GraphRegistry &graphs, ChartModel &chart, ChartWindowState &window,
                      TextGrid &currentTable, ProgressState &progress) {
    const FilterScope scope{graphs, chart, window, progress};
    ChartWindowState &state = window;
    const int selected = state.graphFilterIndex;
    const int items = static_cast<int>(state.graphFilterItems.size());
    if (selected < 0 || selected >= items || items <= 2)
        return;

    // Coming back from a one-parameter view whose axis the user left alone: turn the
    // axis back into the relative range it was converted from.
    if (state.previousFilterGraph == -1) {
        state.savedValueRange.reset();
    } else if (state.savedValueRange && *state.savedValueRange == chart.valueAxis()) {
        // Graphs deleted since then may have taken the scales along: no conversion.
        if (graphs.contains(state.minGraph) && graphs.contains(state.maxGraph)) {
            const AxisRange axis = chart.valueAxis();
            setValueAxis(chart, toRelative(graphs.at(state.minGraph), axis.min),
                         toRelative(graphs.at(state.maxGraph), axis.max));
        }
        state.savedValueRange.reset();
    }

    if (selected == 0) {
        if (!graphs.isEmpty())
            showAll(scope);
    } else if (!graphs.isEmpty()) {
        showOneParameter(scope, state.graphFilterItems.at(selected));
    }
    SetChartTitle(graphs, currentTable, chart);
    chart.repaint();
}

double VisibleMax(const GraphRegistry &graphs, AxisRange visible, int graph, double low,
                  double high) {
    if (!graphs.contains(graph))
        return noVisibleValue;
    const auto found = visibleExtremes(*graphs.at(graph).fullSeries, visible, low, high);
    return found ? found->max : noVisibleValue;
}

double VisibleMin(const GraphRegistry &graphs, AxisRange visible, int graph, double low,
                  double high) {
    if (!graphs.contains(graph))
        return noVisibleValue;
    const auto found = visibleExtremes(*graphs.at(graph).fullSeries, visible, low, high);
    return found ? found->min : noVisibleValue;
}

}  // namespace dravik
