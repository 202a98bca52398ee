// Following a 16-channel radio archive: the cost of taking 1,000 appended lines, for an
// archive of 10,000 lines and one of 1,000,000. Only the appended bytes are read, so the
// two times should be equal within noise.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "data/GraphRegistry.h"
#include "data/SegmentMap.h"
#include "radio/RadioFollower.h"
#include "support/RadioArchiveBuilder.h"

namespace {

// Sixteen channels, matching the sixteen one-letter symbols A to P written into the header; each
// measurement line carries one value pair per channel.
constexpr int channels = 16;
constexpr int appended = 1000;

// Measurement lines `from` to `from + count - 1`, a second apart.
QByteArray lines(int from, int count) {
    // Line i gets the time of day i % 86400 seconds and one " value,digit" pair per channel; for
    // example, i = 3661 starts "1:01:01", and channel 0 gives " 3621 % 400 - 40,25627 % 10", which
    // is " 181,7".
    QByteArray piece;
    // The longest piece written is "23:59:59" or " 359,9", so 32 characters are enough.
    char text[32];
    for (int i = from; i < from + count; ++i) {
        const int second = i % 86400;
        std::snprintf(text, sizeof text, "%d:%02d:%02d", second / 3600, second / 60 % 60,
                      second % 60);
        piece += text;
        for (int c = 0; c < channels; ++c) {
            std::snprintf(text, sizeof text, " %d,%d", (i + c) % 400 - 40, (i * 7 + c) % 10);
            piece += text;
        }
        piece += "\r\n";
    }
    return piece;
}

// Everything before the loop is setup and is not timed; each timed step covers only the follower
// taking 1,000 freshly appended lines.
void AppendThousandLines(benchmark::State &state) {
    const int existing = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("arhiv.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        QStringList symbols;
        for (int c = 0; c < channels; ++c)
            symbols << QString(QChar(u'A' + c));
        dravik::test::RadioArchiveBuilder header;
        header.block(dravik::test::radioChannels(symbols));
        file.write(header.bytes());
        // The existing lines are written in pieces of 10,000 so that only one piece is in memory
        // at a time; 1,000,000 lines give 100 pieces.
        for (int from = 0; from < existing; from += 10000)
            file.write(lines(from, std::min(10000, existing - from)));
    }
    dravik::GraphRegistry graphs;
    dravik::SegmentMap segments;
    dravik::RadioFollower follower(path, graphs, segments);
    // This first check takes the whole existing archive, so the checks in the loop find only the
    // bytes appended after it.
    follower.check();
    QFile file(path);
    if (!file.open(QIODevice::Append))
        std::abort();
    int next = existing;
    for (auto _ : state) {
        state.PauseTiming();
        // Numbering continues from `next`, so the appended lines carry later times than the
        // existing ones.
        file.write(lines(next, appended));
        // The flush puts the bytes in the file before the follower looks, and it stays outside the
        // timing with the write.
        file.flush();
        next += appended;
        state.ResumeTiming();
        const dravik::RadioFollower::Update update = follower.check();
        if (update.lines != appended)
            state.SkipWithError("the appended lines were not all taken");
    }
    // The counter shows the archive size, which tells the two runs apart in the report.
    state.counters["lines"] = existing;
}

}  // namespace

BENCHMARK(AppendThousandLines)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

BENCHMARK_MAIN();
