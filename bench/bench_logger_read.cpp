// Reading a two-channel logger file of 1,000,000 records into its graphs, against a
// plain read of the same bytes into memory. Goals: records in time order take at most
// 3 times the plain read; records in reverse time order at most 1.5 times the in-order
// read. The ratios are printed after the runs.
//
// Extra option: --records=N (default 1000000) to run on a smaller file, e.g. under
// valgrind --tool=callgrind.

#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "data/LoggerFile.h"
#include "support/LoggerFileBuilder.h"

namespace {

int recordCount = 1'000'000;

struct Files {
    QTemporaryDir dir;
    QString inOrder;
    QString reversed;
};

QByteArray loggerFileBytes(int records, bool reverse) {
    dravik::test::LoggerFileBuilder file(0);  // temperature and humidity
    file.name(QStringLiteral("Bench"));
    for (int k = 0; k < records; ++k) {
        const int i = reverse ? records - 1 - k : k;
        file.record(41086.0 + i / 86400.0, 20.0 + 5.0 * std::sin(i * 1e-4),
                    50.0 + 10.0 * std::cos(i * 1e-4));
    }
    return file.bytes();
}

QByteArray readAll(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

// Written once; each file is read once before timing, so every run reads from the cache.
const Files &files() {
    static const Files *written = [] {
        auto *f = new Files;
        f->inOrder = f->dir.filePath("in-order.dat");
        f->reversed = f->dir.filePath("reversed.dat");
        for (const auto &[path, reverse] : {std::pair{f->inOrder, false}, {f->reversed, true}}) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(loggerFileBytes(recordCount, reverse)) < 0)
                std::abort();
            file.close();
            benchmark::DoNotOptimize(readAll(path).size());
        }
        return f;
    }();
    return *written;
}

void PlainRead(benchmark::State &state) {
    const QString path = files().inOrder;
    for (auto _ : state) {
        QByteArray bytes = readAll(path);
        benchmark::DoNotOptimize(bytes.data());
        state.PauseTiming();  // freeing is not part of reading
        bytes = QByteArray();
        state.ResumeTiming();
    }
}

void readIntoGraphs(benchmark::State &state, const QString &path) {
    for (auto _ : state) {
        auto graphs = dravik::readLoggerFile(path).makeGraphs("bench.dat");
        // The series are put in order when first read; the viewer reads them at once.
        for (const auto &graph : graphs)
            benchmark::DoNotOptimize(graph->fullSeries->lastX());
        state.PauseTiming();
        if (graphs.size() != 2 || graphs[0]->fullSeries->count() != recordCount ||
            graphs[1]->fullSeries->x(0) > graphs[1]->fullSeries->x(1))
            state.SkipWithError("the file was not read in full and in order");
        graphs.clear();
        state.ResumeTiming();
    }
}

void ReadInOrder(benchmark::State &state) {
    readIntoGraphs(state, files().inOrder);
}
void ReadReversed(benchmark::State &state) {
    readIntoGraphs(state, files().reversed);
}

}  // namespace

BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadInOrder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadReversed)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--records=", 10) == 0)
            recordCount = std::atoi(argv[i] + 10);
    }
    dravik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ratio = [&reporter](const char *a, const char *b) { return reporter.ratio(a, b); };
    std::printf("\nRecords: %d\n", recordCount);
    std::printf("in order / plain read: %.2f (goal <= 3)\n", ratio("ReadInOrder", "PlainRead"));
    std::printf("reversed / in order:   %.2f (goal <= 1.5)\n",
                ratio("ReadReversed", "ReadInOrder"));
    return 0;
}
