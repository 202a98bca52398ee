// Drawing the chart with 16 graphs of 1,000,000 points each at 1600 x 900, offscreen.
// The chart view draws only the reduced points of the visible range; the baseline is
// plain QCustomPlot holding every point (with its own adaptive sampling), drawn at the
// same size in the same run.
//
//   goals: a replot of the chart view <= 16 ms; after a range change >= 12x faster than
//   plain QCustomPlot after the same change (the last line prints that ratio of medians)

#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "RatioReporter.h"
#include "app/Workspace.h"
#include "chart/M4Reduction.h"
#include "chart/RelativeUnits.h"
#include "chart/ui/ChartView.h"
#include "common/ScriptedDialogs.h"
#include "data/Graphclass.h"
#include "support/GraphMaker.h"

namespace dravik {
namespace {

constexpr int graphCount = 16;
constexpr int pointCount = 1'000'000;
constexpr double firstTime = 41000.0;
constexpr double spacing = 1.0 / 86400.0;  // one point a second
constexpr int width = 1600;
constexpr int height = 900;

// A daily cycle with noise, different for every graph.
double valueAt(int graph, int i, std::mt19937 &generator) {
    std::normal_distribution<double> noise(0.0, 0.4);
    return 20.0 + graph + 5.0 * std::sin(i * spacing * 2 * M_PI) + noise(generator);
}

struct Scene {
    Scene() {
        for (int g = 0; g < graphCount; ++g) {
            std::mt19937 generator{unsigned(g)};
            workspace.graphs.append(
                test::makeFilledGraph(1, QString(), pointCount, firstTime, spacing,
                                      [&](int i) { return valueAt(g, i, generator); }));
        }
        RebuildRelativeUnits(workspace.graphs, workspace.chart,
                             workspace.progress);  // fills the displayed curves
        workspace.chart.setTimeRange(firstTime, firstTime + pointCount * spacing);
        workspace.chart.setValueRange(10, 45);

        view = std::make_unique<ChartView>(workspace.chart);
        view->resize(width, height);
        view->show();
        view->refreshNow();

        plain = std::make_unique<QCustomPlot>();
        plain->resize(width, height);
        for (const auto &graph : workspace.graphs) {
            QVector<QCPGraphData> points(pointCount);
            const LineSeries &series = *graph->displaySeries;
            for (int i = 0; i < pointCount; ++i)
                points[i] = {series.x(i), series.y(i)};
            QCPGraph *curve = plain->addGraph();
            curve->data()->set(points, true);
            curve->setPen(QPen(QColor::fromRgb(graph->color & 0xFF, (graph->color >> 8) & 0xFF,
                                               (graph->color >> 16) & 0xFF)));
        }
        plain->xAxis->setRange(firstTime, firstTime + pointCount * spacing);
        plain->yAxis->setRange(10, 45);
        plain->show();
        plain->replot(QCustomPlot::rpImmediateRefresh);
    }

    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
    std::unique_ptr<ChartView> view;
    std::unique_ptr<QCustomPlot> plain;
};

// Built on first use, destroyed before the application object goes.
std::unique_ptr<Scene> sharedScene;

Scene &scene() {
    if (!sharedScene)
        sharedScene = std::make_unique<Scene>();
    return *sharedScene;
}

// Two visible ranges to switch between, so that every replot must reduce again.
QCPRange rangeFor(int iteration) {
    const double span = pointCount * spacing;
    return iteration % 2 == 0 ? QCPRange(firstTime, firstTime + span)
                              : QCPRange(firstTime + span * 0.05, firstTime + span * 0.95);
}

void BM_ChartView_Replot(benchmark::State &state) {
    Scene &s = scene();
    for (auto _ : state)
        s.view->refreshNow();
}

void BM_ChartView_ReplotAfterRangeChange(benchmark::State &state) {
    Scene &s = scene();
    int iteration = 0;
    for (auto _ : state) {
        const QCPRange range = rangeFor(iteration++);
        s.workspace.chart.setTimeRange(range.lower, range.upper);
        s.view->refreshNow();
    }
}

// The reduction alone, every curve, switching between the two ranges.
void BM_ReduceM4_AllCurves(benchmark::State &state) {
    Scene &s = scene();
    std::vector<const LineSeries *> curves;
    std::vector<M4Index> indices;
    for (const auto &graph : s.workspace.graphs) {
        curves.push_back(graph->displaySeries.get());
        indices.emplace_back(curves.back()->xs(), curves.back()->ys());
    }
    std::vector<int> kept;
    int iteration = 0;
    for (auto _ : state) {
        const QCPRange range = rangeFor(iteration++);
        for (size_t g = 0; g < curves.size(); ++g) {
            reduceM4(curves[g]->xs(), curves[g]->ys(), range.lower, range.upper, width, kept,
                     &indices[g]);
            benchmark::DoNotOptimize(kept.data());
        }
    }
}

void BM_PlainQCustomPlot_Replot(benchmark::State &state) {
    Scene &s = scene();
    for (auto _ : state)
        s.plain->replot(QCustomPlot::rpImmediateRefresh);
}

void BM_PlainQCustomPlot_ReplotAfterRangeChange(benchmark::State &state) {
    Scene &s = scene();
    int iteration = 0;
    for (auto _ : state) {
        s.plain->xAxis->setRange(rangeFor(iteration++));
        s.plain->replot(QCustomPlot::rpImmediateRefresh);
    }
}

BENCHMARK(BM_ChartView_Replot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartView_ReplotAfterRangeChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReduceM4_AllCurves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQCustomPlot_Replot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQCustomPlot_ReplotAfterRangeChange)->Unit(benchmark::kMillisecond);

}  // namespace

void releaseScene() {
    sharedScene.reset();
}

}  // namespace dravik

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    dravik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    dravik::releaseScene();
    const double chart = reporter.median("BM_ChartView_ReplotAfterRangeChange");
    const double plain = reporter.median("BM_PlainQCustomPlot_ReplotAfterRangeChange");
    std::printf("\nafter a range change: %.1f ms against plain QCustomPlot %.1f ms = %.1f\n", chart,
                plain, plain / chart);
    return 0;
}
