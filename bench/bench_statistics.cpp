// Statistics of the visible range at full size: 16 graphs of 1,000,000 points each.
//
//   whole range, summaries built   goal <= 5 ms for all 16 graphs
//   a range that cuts blocks       goal <= 5 ms
//   first call after a change      builds the summaries: goal <= 2x the plain pass
//   plain pass over every value    baseline: what the summaries spare

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

#include "RandomGraphs.h"
#include "RatioReporter.h"
#include "chart/StatisticsTable.h"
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

void BM_Statistics_WholeRange(benchmark::State &state) {
    GraphRegistry &graphs = loaded();
    shownGraphStatistics(graphs, -1e9, 1e9);  // summaries built once
    for (auto _ : state)
        benchmark::DoNotOptimize(shownGraphStatistics(graphs, -1e9, 1e9));
}
BENCHMARK(BM_Statistics_WholeRange)->Unit(benchmark::kMillisecond);

void BM_Statistics_RangeCuttingBlocks(benchmark::State &state) {
    GraphRegistry &graphs = loaded();
    const double from = firstTime + 123457.3 * spacing;
    const double to = firstTime + 876543.7 * spacing;
    shownGraphStatistics(graphs, from, to);
    for (auto _ : state)
        benchmark::DoNotOptimize(shownGraphStatistics(graphs, from, to));
}
BENCHMARK(BM_Statistics_RangeCuttingBlocks)->Unit(benchmark::kMillisecond);

void BM_Statistics_FirstCallAfterAChange(benchmark::State &state) {
    GraphRegistry &graphs = loaded();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < graphs.count(); ++i)
            graphs.at(i).fullSeries->mutableYs();  // marks every series changed
        state.ResumeTiming();
        benchmark::DoNotOptimize(shownGraphStatistics(graphs, -1e9, 1e9));
    }
}
BENCHMARK(BM_Statistics_FirstCallAfterAChange)->Unit(benchmark::kMillisecond);

void BM_PlainPassOverEveryValue(benchmark::State &state) {
    GraphRegistry &graphs = loaded();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < graphs.count(); ++i)
            for (double v : graphs.at(i).fullSeries->ys())
                sum += v;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainPassOverEveryValue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dravik

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    dravik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf(
        "\nfirst call after a change / plain pass: %.2f (goal <= 2)\n",
        reporter.ratio("BM_Statistics_FirstCallAfterAChange", "BM_PlainPassOverEveryValue"));
    return 0;
}
