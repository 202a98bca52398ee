// Radio receiver archives as they come from outside: any bytes split into lines, a
// header block read on its own, then the whole import as "Добавить" > "Архив RF" does it
// and the relative-units scales of the graphs it made.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "chart/ChartModel.h"
#include "common/ProgressState.h"
#include "common/RuFormat.h"
#include "data/GraphRegistry.h"
#include "data/RadioFormat.h"
#include "data/RadioLines.h"
#include "data/SegmentMap.h"
#include "radio/RadioImport.h"

namespace {

using namespace dravik;
using fuzz::exact;

// The lines as plainly as they can be found: CR LF, a lone CR and a lone LF each end a
// line, and a break at the very end adds no empty line. Each line is [start, end).
std::vector<std::pair<size_t, size_t>> plainLines(const char *data, size_t size) {
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < size) {
        if (data[i] == '\r') {
            lines.emplace_back(start, i);
            i += i + 1 < size && data[i + 1] == '\n' ? 2 : 1;
            start = i;
        } else if (data[i] == '\n') {
            lines.emplace_back(start, i);
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < size)
        lines.emplace_back(start, size);
    return lines;
}

void checkLines(const RadioLines &lines, const char *data, size_t size) {
    const auto expected = plainLines(data, size);
    FUZZ_CHECK(
        lines.count() == int(expected.size()),
        std::to_string(lines.count()) + " lines, expected " + std::to_string(expected.size()));
    for (int i = 0; i < lines.count(); ++i) {
        const auto [start, end] = expected[size_t(i)];
        FUZZ_CHECK(lines.contains(i));
        FUZZ_CHECK(lines.bytes(i) == QByteArrayView(data + start, qsizetype(end - start)),
                   "line " + std::to_string(i));
    }
    FUZZ_CHECK(!lines.contains(-1) && !lines.contains(lines.count()));
}

// A header block read with nothing to create or assign leaves the registry alone,
// and a block that reads has its 16 lines and three values for every channel.
HeaderBlock checkHeaderBlock(const RadioLines &lines) {
    GraphRegistry untouched;
    HeaderBlock block = ReadHeaderBlock(lines, 0, false, false, untouched);
    FUZZ_CHECK(untouched.isEmpty());
    const HeaderBlock assigning = ReadHeaderBlock(lines, 0, true, false, untouched);
    FUZZ_CHECK(untouched.isEmpty());
    FUZZ_CHECK(assigning.ok == block.ok && assigning.position == block.position &&
               assigning.headerValues == block.headerValues);
    if (block.ok) {
        FUZZ_CHECK(block.position == headerBlockLines);
        FUZZ_CHECK(block.sensorCount >= 0 && block.sensorCount <= maxSensors);
        FUZZ_CHECK(block.headerValues.size() == 3 * block.sensorCount);
    } else {
        FUZZ_CHECK(block.position >= 0 && block.position < headerBlockLines);
    }
    return block;
}

void checkSeries(const LineSeries &series, double startDate, const char *what) {
    for (int i = 0; i < series.count(); ++i) {
        FUZZ_CHECK(std::isfinite(series.x(i)) && std::isfinite(series.y(i)), what);
        FUZZ_CHECK(series.x(i) >= startDate, std::string(what) + ": time " + exact(series.x(i)));
        if (i > 0)
            FUZZ_CHECK(series.x(i - 1) <= series.x(i), what);
    }
}

// What an import that succeeded must have made: one graph per channel at its own
// position, and segments numbered from 1 without gaps in every graph that has any.
void checkImported(const GraphRegistry &graphs, const SegmentMap &segments,
                   const HeaderBlock &first, const RadioLines &lines) {
    FUZZ_CHECK(first.ok);
    FUZZ_CHECK(graphs.count() >= first.sensorCount);
    // Every time counts from the archive's start date on line 3.
    const QStringList startLine = SplitTokens(lines.text(3));
    const std::optional<double> startDate = parseDate(startLine.value(2));
    FUZZ_CHECK(startDate.has_value());

    int segmentTotal = 0;
    for (int i = 0; i < graphs.count(); ++i) {
        const Graph &graph = graphs.at(i);
        FUZZ_CHECK(graph.radioIndex == i, "graph " + std::to_string(i) + " has radio index " +
                                              std::to_string(graph.radioIndex));
        FUZZ_CHECK(graph.isRadio() && !graph.isNew);
        FUZZ_CHECK(graph.segmentCount >= 0);
        segmentTotal += graph.segmentCount;
        checkSeries(*graph.fullSeries, *startDate, "full data");
        if (graph.segmentCount == 0) {
            FUZZ_CHECK(graph.lastSegmentSeries == nullptr);
            continue;
        }
        for (int k = 1; k <= graph.segmentCount; ++k)
            FUZZ_CHECK(segments.find(i, k) != nullptr,
                       "graph " + std::to_string(i) + " lacks segment " + std::to_string(k));
        FUZZ_CHECK(graph.lastSegmentSeries == segments.find(i, graph.segmentCount)->series.get());
    }
    FUZZ_CHECK(segments.count() == segmentTotal);
    for (const auto &[key, segment] : segments) {
        FUZZ_CHECK(key.graphIndex == segment->graphIndex && key.number == segment->number);
        FUZZ_CHECK(graphs.contains(segment->graphIndex),
                   "segment of graph " + std::to_string(segment->graphIndex));
        FUZZ_CHECK(
            segment->number >= 1 && segment->number <= graphs.at(segment->graphIndex).segmentCount,
            "segment " + std::to_string(segment->number));
        checkSeries(*segment->series, *startDate, "segment");
    }
}

double ulpAt(double x) {
    x = std::fabs(x);
    return std::nextafter(x, std::numeric_limits<double>::infinity()) - x;
}

// The smallest value of a radio graph gives 0 in relative units and the largest 100;
// a graph of one value other than 0 shows it at 100. Only radio graphs are scaled here.
void checkScales(const GraphRegistry &graphs) {
    for (const auto &graph : graphs) {
        const LineSeries &full = *graph->fullSeries;
        if (!graph->isRadio() || full.isEmpty())
            continue;
        const double lowest = full.minY();
        const double highest = full.maxY();
        const double range = highest - lowest;
        // A scale that is no finite number would make every relative value NaN or
        // infinite.
        FUZZ_CHECK(std::isfinite(graph->coeff) && std::isfinite(graph->offset),
                   "scale " + exact(graph->coeff) + ", offset " + exact(graph->offset) +
                       " for values " + exact(lowest) + ".." + exact(highest));
        const auto relative = [&](double y) { return double(graph->coeff) * (y - graph->offset); };
        if (range == 0) {
            // value - (value - 100) is 100 up to the rounding of the two subtractions,
            // which is all of it for values of 1e16 and more.
            const double rounding = 2 * ulpAt(std::max(std::fabs(lowest), 100.0));
            if (lowest != 0)
                FUZZ_CHECK(std::fabs(relative(lowest) - 100) <= rounding,
                           "relative " + exact(relative(lowest)) + " for " + exact(lowest));
            continue;
        }
        FUZZ_CHECK(relative(lowest) == 0);
        // Where the scale fits a float with its full precision, the top lands at 100.
        const double scale = 100.0 / range;
        if (std::isfinite(range) && scale >= double(std::numeric_limits<float>::min()) &&
            scale <= double(std::numeric_limits<float>::max())) {
            FUZZ_CHECK(std::fabs(relative(highest) - 100) <= 1e-4,
                       "relative top " + exact(relative(highest)));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const char *chars = reinterpret_cast<const char *>(data);
    const RadioLines lines(QByteArray(chars, qsizetype(size)));
    checkLines(lines, chars, size);
    const HeaderBlock first = checkHeaderBlock(lines);

    ChartModel chart;
    GraphRegistry graphs(&chart);
    SegmentMap segments;
    ProgressState progress;
    const RadioImportResult result = importRadioLines(lines, graphs, segments, progress);
    FUZZ_CHECK(graphs.count() <= GraphRegistry::limit, std::to_string(graphs.count()) + " graphs");
    FUZZ_CHECK(!progress.isOpen());
    FUZZ_CHECK(result.ok == result.message.isEmpty(), fuzz::quoted(result.message));
    if (result.ok)
        checkImported(graphs, segments, first, lines);

    ComputeRadioScales(graphs);
    checkScales(graphs);
    return 0;
}
