// Importing a 16-channel radio archive of 1,000,000 measurement lines, against a plain
// pass over the same file that reads it, splits it into lines and tokens and converts
// every token with std::from_chars. Goal: the import takes at most twice the plain pass.
// The ratio is printed after the runs.
//
// Extra options: --lines=N (default 1000000) for a smaller file; --peak-memory imports
// the file once and prints the process's peak resident size against the goal of twice
// the file size plus 16 bytes a point, instead of timing anything.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include "RatioReporter.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "LargeRadioArchive.h"
#include "common/ProgressState.h"
#include "data/GraphRegistry.h"
#include "data/RadioLines.h"
#include "data/SegmentMap.h"
#include "radio/RadioImport.h"

namespace {

using dravik::bench::Archive;
using dravik::bench::channels;
using dravik::bench::lineCount;

Archive &archive() {
    static Archive instance;
    return instance;
}

QByteArray readAll(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

// Reads the file, splits it into lines and tokens and converts every token; the sum
// keeps the compiler from skipping the work.
void PlainPass(benchmark::State &state) {
    for (auto _ : state) {
        const QByteArray bytes = readAll(archive().path);
        const char *p = bytes.constData();
        const char *end = p + bytes.size();
        double sum = 0;
        long tokens = 0;
        while (p < end) {
            const char *lineEnd = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
            if (!lineEnd)
                lineEnd = end;
            const char *q = p;
            while (q < lineEnd) {
                while (q < lineEnd && (*q == ' ' || *q == '\t' || *q == '\r'))
                    ++q;
                const char *start = q;
                while (q < lineEnd && *q != ' ' && *q != '\t' && *q != '\r')
                    ++q;
                if (q > start) {
                    double value = 0;
                    std::from_chars(start, q, value);
                    sum += value;
                    ++tokens;
                }
            }
            p = lineEnd + 1;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(tokens);
    }
    state.counters["MB"] = double(archive().size) / 1e6;
}

void Import(benchmark::State &state) {
    for (auto _ : state) {
        dravik::GraphRegistry graphs;
        dravik::SegmentMap segments;
        dravik::ProgressState progress;
        const dravik::RadioLines lines(readAll(archive().path));
        const dravik::RadioImportResult result =
            dravik::importRadioLines(lines, graphs, segments, progress);
        if (!result.ok || graphs.count() != channels ||
            graphs.at(channels - 1).fullSeries->count() != lineCount)
            state.SkipWithError("the archive was not imported in full");
        state.PauseTiming();
        graphs.clear();
        state.ResumeTiming();
    }
}

long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int measurePeakMemory() {
    const qint64 fileSize = archive().size;
    const long before = peakResidentKb();
    dravik::GraphRegistry graphs;
    dravik::SegmentMap segments;
    dravik::ProgressState progress;
    {
        const dravik::RadioLines lines(readAll(archive().path));
        if (!dravik::importRadioLines(lines, graphs, segments, progress).ok)
            return 1;
    }
    const double points = double(channels) * lineCount;
    const double peak = double(peakResidentKb()) * 1024;
    const double goal = 2.0 * double(fileSize) + 16 * points;
    std::printf("Lines: %d, file: %.1f MB, points: %.0f\n", lineCount, fileSize / 1e6, points);
    std::printf("peak resident size: %.1f MB (%.1f MB before the import)\n", peak / 1e6,
                before * 1024 / 1e6);
    std::printf("goal: %.1f MB (twice the file plus 16 bytes a point): %s\n", goal / 1e6,
                peak <= goal ? "met" : "missed");
    return 0;
}

}  // namespace

BENCHMARK(PlainPass)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Import)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv) {
    bool peakMemory = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--lines=", 8) == 0)
            lineCount = std::atoi(argv[i] + 8);
        if (std::strcmp(argv[i], "--peak-memory") == 0)
            peakMemory = true;
    }
    if (peakMemory)
        return measurePeakMemory();

    benchmark::Initialize(&argc, argv);
    archive();  // made before the clock runs
    dravik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ratio = reporter.ratio("Import", "PlainPass");
    std::printf("\nLines: %d of %d channels\n", lineCount, channels);
    std::printf("import / plain pass: %.2f (goal <= 2)\n", ratio);
    return 0;
}
