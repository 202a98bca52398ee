// Saving and loading a graph archive of 16 graphs x 100,000 points, each against a plain
// write or read of the same number of bytes in the same run. Goal: each at most twice
// the plain operation. The ratios are printed after the runs.

#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <unistd.h>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "archive/GraphArchive.h"
#include "common/SafeWrite.h"
#include "data/GraphRegistry.h"
#include "support/GraphMaker.h"

namespace {

constexpr int graphCount = 16;
constexpr int pointCount = 100'000;

struct Set {
    Set() {
        for (int g = 0; g < graphCount; ++g)
            graphs.append(dravik::test::makeFilledGraph(
                1, QStringLiteral("g%1").arg(g), pointCount, 41085.0, 1.0 / 86400,
                [g](int i) { return 20.0 + g + std::sin(i * 1e-3); }));
        path = dir.filePath(QStringLiteral("set.dvk"));
        plainPath = dir.filePath(QStringLiteral("plain.bin"));
        bytes = dravik::graphArchiveBytes(graphs);
        dravik::writeFileSafely(path, bytes);
    }
    dravik::GraphRegistry graphs;
    QTemporaryDir dir;
    QString path;
    QString plainPath;
    QByteArray bytes;
};

Set &set() {
    static Set instance;
    return instance;
}

void PlainWrite(benchmark::State &state) {
    const QByteArray bytes(set().bytes.size(), 'x');
    for (auto _ : state) {
        QFile file(set().plainPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            state.SkipWithError("cannot write");
    }
    state.counters["MB"] = double(bytes.size()) / 1e6;
}

// The same, synced to disk as a safe save must be before it may say it saved.
void PlainWriteSynced(benchmark::State &state) {
    const QByteArray bytes(set().bytes.size(), 'x');
    for (auto _ : state) {
        QFile file(set().plainPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.flush() || ::fsync(file.handle()) != 0)
            state.SkipWithError("cannot write");
    }
}

void Save(benchmark::State &state) {
    for (auto _ : state) {
        if (dravik::writeFileSafely(set().path, dravik::graphArchiveBytes(set().graphs)))
            state.SkipWithError("cannot save");
    }
}

void PlainRead(benchmark::State &state) {
    for (auto _ : state) {
        QFile file(set().path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read");
        benchmark::DoNotOptimize(file.readAll());
    }
}

void Load(benchmark::State &state) {
    for (auto _ : state) {
        dravik::GraphRegistry graphs;
        QFile file(set().path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read");
        const dravik::ArchiveLoad load = dravik::readGraphArchive(file.readAll(), graphs);
        // Loaded graphs are read in time order at once by the refresh that follows.
        benchmark::DoNotOptimize(graphs.at(graphCount - 1).fullSeries->lastX());
        if (load.added != graphCount)
            state.SkipWithError("the archive did not load whole");
        state.PauseTiming();
        graphs.clear();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainWriteSynced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Save)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Load)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    set();  // made before the clock runs
    dravik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto ratio = [&reporter](const char *a, const char *b) { return reporter.ratio(a, b); };
    std::printf("\nGraphs: %d x %d points\n", graphCount, pointCount);
    std::printf("save / plain write: %.2f (goal <= 2)\n", ratio("Save", "PlainWrite"));
    std::printf("save / plain write synced to disk: %.2f\n", ratio("Save", "PlainWriteSynced"));
    std::printf("load / plain read:  %.2f (goal <= 2)\n", ratio("Load", "PlainRead"));
    return 0;
}
