// The main window's measurement table at full size: 16 graphs of 1,000,000 points,
// all of them inside the chart's visible time range.
//
//   FillMeasurementTable   goal <= 30 ms per fill
//   reading every cell     what a view scrolling the whole table from top to bottom
//                          asks for; shown per cell and for the whole table
//   FormatOnly (baseline)  the same number of date-time and value texts written
//                          straight from an array, without the table

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>

#include "app/Workspace.h"
#include "common/RuFormat.h"
#include "common/ScriptedDialogs.h"
#include "data/Graphclass.h"
#include "mainwin/MeasurementTable.h"
#include "support/GraphMaker.h"

namespace dravik {
namespace {

constexpr int graphCount = 16;
constexpr int pointCount = 1'000'000;
constexpr double firstTime = 45000.0;
constexpr double spacing = 1.0 / 86400.0;  // one point a second

std::unique_ptr<Graph> makeGraph(int index) {
    std::mt19937 generator{unsigned(index)};
    std::uniform_real_distribution<double> value(-40.0, 60.0);
    return test::makeFilledGraph(1, QStringLiteral("Bench"), pointCount, firstTime, spacing,
                                 [&](int) { return value(generator); });
}

struct LoadedWorkspace {
    LoadedWorkspace() {
        for (int i = 0; i < graphCount; ++i)
            workspace.graphs.append(makeGraph(i));
        workspace.chart.setTimeRange(firstTime, firstTime + (pointCount - 1) * spacing);
    }
    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
};

LoadedWorkspace &loaded() {
    static LoadedWorkspace instance;
    return instance;
}

void BM_FillMeasurementTable(benchmark::State &state) {
    Workspace &workspace = loaded().workspace;
    for (auto _ : state) {
        FillMeasurementTable(workspace.graphs, workspace.ttemp, workspace.chart.timeAxis(),
                             workspace.dataTable);
        benchmark::DoNotOptimize(workspace.dataTable.rowCount());
    }
    state.counters["rows"] = workspace.dataTable.rowCount();
    state.counters["columns"] = workspace.dataTable.columnCount();
}
BENCHMARK(BM_FillMeasurementTable)->Unit(benchmark::kMillisecond);

void BM_ReadEveryCell(benchmark::State &state) {
    Workspace &workspace = loaded().workspace;
    FillMeasurementTable(workspace.graphs, workspace.ttemp, workspace.chart.timeAxis(),
                         workspace.dataTable);
    const MeasurementGrid &table = workspace.dataTable;
    qint64 cells = 0;
    for (auto _ : state) {
        qsizetype characters = 0;
        for (int r = 0; r < table.rowCount(); ++r)
            for (int c = 0; c < table.columnCount(); ++c)
                characters += table.text(r, c).size();
        benchmark::DoNotOptimize(characters);
        cells += qint64(table.rowCount()) * table.columnCount();
    }
    state.counters["cells"] = double(table.rowCount()) * table.columnCount();
    state.counters["per cell"] = benchmark::Counter(
        double(cells), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadEveryCell)->Unit(benchmark::kMillisecond);

// Baseline: the same texts written from plain arrays.
void BM_FormatOnly(benchmark::State &state) {
    Workspace &workspace = loaded().workspace;
    FillMeasurementTable(workspace.graphs, workspace.ttemp, workspace.chart.timeAxis(),
                         workspace.dataTable);
    const int rows = workspace.dataTable.rowCount() - MeasurementGrid::firstDataRow;
    const LineSeries &series = *workspace.graphs.at(0).fullSeries;
    for (auto _ : state) {
        qsizetype characters = 0;
        for (int g = 0; g < graphCount; ++g) {
            for (int r = 0; r < rows; ++r) {
                characters += dateTimeText(series.x(r * 200)).size();
                characters += fixedNumberText(series.y(r * 200), 4, 2).size();
            }
        }
        benchmark::DoNotOptimize(characters);
    }
}
BENCHMARK(BM_FormatOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dravik

BENCHMARK_MAIN();
