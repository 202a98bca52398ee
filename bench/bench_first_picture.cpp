// The viewer's first picture of a 16-channel radio archive of 1,000,000 lines, offscreen:
// from the windows made and the archive named ("--radio FILE") to the chart window shown
// and its chart painted, as a user waits for it. Goal: 1.2 s on the project's 2-core
// machine. The archive is written before the clock runs; each run starts from new windows.
//
// Extra option: --lines=N (default 1000000) for a smaller archive.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "LargeRadioArchive.h"
#include "RatioReporter.h"
#include "app/RadioArchive.h"
#include "app/Workspace.h"
#include "app/ui/Windows.h"
#include "chart/ui/ChartView.h"
#include "chart/ui/GraphicForm.h"
#include "common/ScriptedDialogs.h"
#include "data/GraphRegistry.h"
#include "mainwin/ui/MainForm.h"

namespace {

dravik::bench::Archive &archive() {
    static dravik::bench::Archive instance;
    return instance;
}

void FirstPicture(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto dialogs = std::make_unique<dravik::ScriptedDialogs>();
        auto workspace = std::make_unique<dravik::Workspace>(*dialogs);
        auto windows = std::make_unique<dravik::Windows>(dravik::createWindows(*workspace));
        windows->MainForm->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        if (!dravik::importRadioArchiveFile(*workspace, archive().path))
            state.SkipWithError("the archive was not imported");
        windows->GForm->show();
        // Painted as the window system asks for it: the whole chart window, now.
        windows->GForm->repaint();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(windows->GForm->Fullchart->toPixmap(1, 1));

        state.PauseTiming();
        if (workspace->graphs.count() != dravik::bench::channels)
            state.SkipWithError("not every channel became a graph");
        windows.reset();
        workspace.reset();
        dialogs.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstPicture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--lines=", 8) == 0)
            dravik::bench::lineCount = std::atoi(argv[i] + 8);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    archive();  // written before the clock runs
    dravik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\nfirst picture of %d lines of %d channels: %.0f ms (goal <= 1200 ms)\n",
                dravik::bench::lineCount, dravik::bench::channels, reporter.median("FirstPicture"));
    return 0;
}
