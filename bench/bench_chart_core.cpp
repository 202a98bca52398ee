// The chart window's two heavy window-free operations at full size: 16 graphs of
// 1,000,000 points each.
//
//   UpdateCurrentValues  goal <= 20 microseconds per call
//   RebuildRelativeUnits goal <= 50 ms per direction

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "app/Workspace.h"
#include "chart/CurrentValues.h"
#include "chart/RelativeUnits.h"
#include "common/ScriptedDialogs.h"
#include "data/Graphclass.h"
#include "support/GraphMaker.h"

namespace dravik {
namespace {

constexpr int graphCount = 16;
constexpr int pointCount = 1'000'000;
constexpr double firstTime = 45000.0;
constexpr double spacing = 1.0 / 86400.0;  // one point a second

// Half the graphs are type 4 (their scale factor follows the pointer), half type 1.
std::unique_ptr<Graph> makeGraph(int index) {
    const bool type4 = index % 2 == 0;
    std::mt19937 generator{unsigned(index)};
    std::uniform_real_distribution<double> value(4.0, 20.0);
    auto graph = test::makeFilledGraph(
        type4 ? 4 : 1, QStringLiteral("Bench"), pointCount, firstTime, spacing,
        [&](int) { return value(generator); },
        type4 ? test::channelOneDescriptor("P", "", 4.0f, 20.0f) : Descriptor47{});
    graph->paramName = QStringLiteral("A");  // one parameter: own units
    return graph;
}

struct LoadedWorkspace {
    LoadedWorkspace() {
        for (int i = 0; i < graphCount; ++i)
            workspace.graphs.append(makeGraph(i));
        RebuildRelativeUnits(workspace.graphs, workspace.chart,
                             workspace.progress);  // fills the displayed curves
    }
    void setMixed(bool mixed) {
        workspace.graphs.at(graphCount - 1).paramName =
            mixed ? QStringLiteral("B") : QStringLiteral("A");
    }
    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
};

LoadedWorkspace &loaded() {
    static LoadedWorkspace instance;
    return instance;
}

// Pointer times that wander like a mouse over a part of the data, and times spread at
// random over all of it (a cold search every time).
std::vector<double> pointerTimes(bool wandering) {
    std::mt19937 generator{7};
    std::vector<double> times(4096);
    const double span = pointCount * spacing;
    double t = firstTime + span / 2;
    std::uniform_real_distribution<double> anywhere(firstTime, firstTime + span);
    std::uniform_real_distribution<double> nudge(-60 * spacing, 60 * spacing);
    for (double &time : times) {
        t = wandering ? t + nudge(generator) : anywhere(generator);
        time = t;
    }
    return times;
}

void updateCurrentValues(benchmark::State &state, bool mixed, bool wandering) {
    LoadedWorkspace &data = loaded();
    data.setMixed(mixed);
    RebuildRelativeUnits(data.workspace.graphs, data.workspace.chart, data.workspace.progress);
    FillCurrentTable(data.workspace.graphs, data.workspace.ttemp, data.workspace.chartWindow);
    const std::vector<double> times = pointerTimes(wandering);
    size_t i = 0;
    for (auto _ : state) {
        UpdateCurrentValues(data.workspace.graphs, data.workspace.ttemp, data.workspace.chartWindow,
                            times[i++ % times.size()]);
        benchmark::ClobberMemory();
    }
    data.setMixed(false);
    RebuildRelativeUnits(data.workspace.graphs, data.workspace.chart, data.workspace.progress);
}

void BM_UpdateCurrentValues_OwnUnits_Wandering(benchmark::State &state) {
    updateCurrentValues(state, false, true);
}
void BM_UpdateCurrentValues_Relative_Wandering(benchmark::State &state) {
    updateCurrentValues(state, true, true);
}
void BM_UpdateCurrentValues_Relative_Anywhere(benchmark::State &state) {
    updateCurrentValues(state, true, false);
}
BENCHMARK(BM_UpdateCurrentValues_OwnUnits_Wandering)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateCurrentValues_Relative_Wandering)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateCurrentValues_Relative_Anywhere)->Unit(benchmark::kMicrosecond);

// Each iteration times one direction; the other direction runs untimed in between so
// that every timed rebuild really converts all 16 graphs.
void rebuild(benchmark::State &state, bool toRelative) {
    LoadedWorkspace &data = loaded();
    for (auto _ : state) {
        state.PauseTiming();
        data.setMixed(!toRelative);
        RebuildRelativeUnits(data.workspace.graphs, data.workspace.chart, data.workspace.progress);
        data.setMixed(toRelative);
        state.ResumeTiming();
        RebuildRelativeUnits(data.workspace.graphs, data.workspace.chart, data.workspace.progress);
    }
    data.setMixed(false);
    RebuildRelativeUnits(data.workspace.graphs, data.workspace.chart, data.workspace.progress);
    state.counters["points"] = double(graphCount) * pointCount;
}

void BM_RebuildRelativeUnits_ToRelative(benchmark::State &state) {
    rebuild(state, true);
}
void BM_RebuildRelativeUnits_BackToOwnUnits(benchmark::State &state) {
    rebuild(state, false);
}
BENCHMARK(BM_RebuildRelativeUnits_ToRelative)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildRelativeUnits_BackToOwnUnits)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dravik

BENCHMARK_MAIN();
