// "Экспорт" > "Всех знач. в Excel" of 16 graphs of 100,000 points each, the whole way a
// user takes it (the data collected, the workbook built in a temporary file, then saved
// under the chosen name), against libxlsxwriter alone writing the same cells with the
// same formats and widths straight to the target file. Goal: the export takes at most
// 1.3 times libxlsxwriter alone. The ratio is printed after the runs.
//
// Extra options: --points=N (default 100000) points a graph; --peak-memory exports once
// and prints the process's peak resident size, before and after, instead of timing
// anything.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <xlsxwriter.h>
#include "RatioReporter.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "app/ExportSpreadsheet.h"
#include "app/Workspace.h"
#include "chart/CurrentValues.h"
#include "common/ScriptedDialogs.h"
#include "support/GraphMaker.h"

namespace {

constexpr int graphCount = 16;
int pointCount = 100'000;

// The workspace with its graphs, and a folder for the workbooks.
struct Data {
    Data() {
        for (int g = 0; g < graphCount; ++g) {
            // A reading every ten seconds, values with a few decimals.
            workspace.graphs.append(dravik::test::makeFilledGraph(
                1, QStringLiteral("Logger %1").arg(g + 1), pointCount, 41085.0 + g / 24.0,
                10.0 / 86400, [g](int i) { return 20.0 + g + 5.0 * std::sin(i * 1e-3); }));
        }
        dravik::FillCurrentTable(workspace.graphs, workspace.ttemp, workspace.chartWindow);
    }
    dravik::ScriptedDialogs dialogs;
    dravik::Workspace workspace{dialogs};
    QTemporaryDir dir;
};

Data &data() {
    static Data instance;
    return instance;
}

// The same workbook written with libxlsxwriter alone: one sheet, the header texts, the
// numbers row by row from the graphs' own arrays.
bool writeDirectly(const QString &path) {
    const dravik::Workspace &workspace = data().workspace;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *workbook = workbook_new_opt(file.constData(), &options);
    lxw_format *timeFormat = workbook_add_format(workbook);
    lxw_format *valueFormat = workbook_add_format(workbook);
    format_set_num_format(timeFormat, "dd.mm.yy hh:mm:ss");
    format_set_num_format(valueFormat, "0.00");
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Лист1");
    for (lxw_col_t c = 0; c < 2 * graphCount; ++c)
        worksheet_set_column(sheet, c, c, 18, c % 2 == 0 ? timeFormat : valueFormat);
    for (int g = 0; g < graphCount; ++g) {
        const lxw_col_t c = lxw_col_t(2 * g);
        const QByteArray name = workspace.ttemp.text(g + 1, 1).toUtf8();
        const QByteArray label =
            (workspace.ttemp.text(g + 1, 2) + ", " + workspace.ttemp.text(g + 1, 4)).toUtf8();
        worksheet_write_string(sheet, 0, c, "Время измерения", nullptr);
        worksheet_write_string(sheet, 0, c + 1, name.constData(), nullptr);
        worksheet_write_string(sheet, 1, c + 1, label.constData(), nullptr);
    }
    for (int i = 0; i < pointCount; ++i) {
        const lxw_row_t row = lxw_row_t(i + 3);
        for (int g = 0; g < graphCount; ++g) {
            const dravik::LineSeries &points = *workspace.graphs.at(g).fullSeries;
            worksheet_write_number(sheet, row, lxw_col_t(2 * g), points.x(i), timeFormat);
            worksheet_write_number(sheet, row, lxw_col_t(2 * g + 1), points.y(i), valueFormat);
        }
    }
    return workbook_close(workbook) == LXW_NO_ERROR;
}

bool exportAll(const QString &path) {
    data().dialogs.fileAnswers.push_back(path);
    return dravik::exportAllValues(data().workspace).has_value();
}

void LibxlsxwriterAlone(benchmark::State &state) {
    const QString path = data().dir.filePath(QStringLiteral("direct.xlsx"));
    for (auto _ : state) {
        if (!writeDirectly(path))
            state.SkipWithError("libxlsxwriter failed");
    }
    state.counters["MB"] = double(QFile(path).size()) / 1e6;
}

void ExportAllValues(benchmark::State &state) {
    const QString path = data().dir.filePath(QStringLiteral("export.xlsx"));
    for (auto _ : state) {
        if (!exportAll(path))
            state.SkipWithError("the export failed");
    }
    state.counters["MB"] = double(QFile(path).size()) / 1e6;
}

long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int measurePeakMemory() {
    data();
    const double before = double(peakResidentKb()) * 1024;
    if (!exportAll(data().dir.filePath(QStringLiteral("export.xlsx"))))
        return 1;
    const double peak = double(peakResidentKb()) * 1024;
    const double points = double(graphCount) * pointCount;
    std::printf("Graphs: %d of %d points (%.1f MB of times and values)\n", graphCount, pointCount,
                points * 16 / 1e6);
    std::printf("peak resident size: %.1f MB with the graphs loaded, %.1f MB after the export\n",
                before / 1e6, peak / 1e6);
    std::printf("the export added %.1f MB\n", (peak - before) / 1e6);
    return 0;
}

}  // namespace

BENCHMARK(LibxlsxwriterAlone)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(ExportAllValues)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

int main(int argc, char **argv) {
    bool peakMemory = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--points=", 9) == 0)
            pointCount = std::atoi(argv[i] + 9);
        if (std::strcmp(argv[i], "--peak-memory") == 0)
            peakMemory = true;
    }
    if (peakMemory)
        return measurePeakMemory();

    benchmark::Initialize(&argc, argv);
    data();  // made before the clock runs
    dravik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ratio = reporter.ratio("ExportAllValues", "LibxlsxwriterAlone");
    std::printf("\nGraphs: %d of %d points\n", graphCount, pointCount);
    std::printf("export / libxlsxwriter alone: %.2f (goal <= 1.3)\n", ratio);
    return 0;
}
