// The measuring cursors' table at full size: 16 graphs of 1,000,000 points each. Moving a
// cursor refills it, so a fill must fit well inside one frame.
//
//   fill with the cursors far apart    goal <= 1 ms for all 16 graphs
//   fill with the cursors close        goal <= 1 ms
//   fill while a cursor moves          goal <= 1 ms (a new range at every fill)

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "RandomGraphs.h"
#include "RatioReporter.h"
#include "chart/MeasuringCursors.h"
#include "data/GraphRegistry.h"
#include "data/Graphclass.h"

namespace dravik {
namespace {

using bench::firstTime;
using bench::pointCount;
using bench::spacing;

GraphRegistry &loaded() {
    return bench::randomGraphs();
}

MeasuringCursors cursorsAt(double a, double b) {
    MeasuringCursors cursors;
    cursors.on = true;
    cursors.a = firstTime + a * spacing;
    cursors.b = firstTime + b * spacing;
    return cursors;
}

void fillFor(benchmark::State &state, const MeasuringCursors &cursors) {
    GraphRegistry &graphs = loaded();
    TextGrid table(1, 1);
    setUpCursorTable(table);
    FillCursorTable(graphs, cursors, table);  // block summaries built once
    for (auto _ : state)
        FillCursorTable(graphs, cursors, table);
}

void BM_CursorTable_FarApart(benchmark::State &state) {
    fillFor(state, cursorsAt(12'345.3, 987'654.7));
}
BENCHMARK(BM_CursorTable_FarApart)->Unit(benchmark::kMillisecond);

void BM_CursorTable_Close(benchmark::State &state) {
    fillFor(state, cursorsAt(500'000.5, 500'900.5));
}
BENCHMARK(BM_CursorTable_Close)->Unit(benchmark::kMillisecond);

void BM_CursorTable_WhileMoving(benchmark::State &state) {
    GraphRegistry &graphs = loaded();
    TextGrid table(1, 1);
    setUpCursorTable(table);
    MeasuringCursors cursors = cursorsAt(100'000.5, 900'000.5);
    FillCursorTable(graphs, cursors, table);
    for (auto _ : state) {
        // One pixel of a 1000-pixel plot showing the whole range.
        cursors.b += 1000 * spacing;
        if (cursors.b > firstTime + pointCount * spacing)
            cursors.b = firstTime + 500'000.5 * spacing;
        FillCursorTable(graphs, cursors, table);
    }
}
BENCHMARK(BM_CursorTable_WhileMoving)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dravik

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    dravik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\ncursor table fill while moving: %.3f ms (goal <= 1 ms)\n",
                reporter.median("BM_CursorTable_WhileMoving"));
    return 0;
}
