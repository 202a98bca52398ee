// Logger data files as they come from outside: any bytes through the reader, into the
// file's graphs, onto the chart with the relative-units rebuild and a fit of both axes,
// as adding a file in the viewer does.

#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

#include "FuzzCheck.h"
#include "chart/AxisRanges.h"
#include "chart/ChartModel.h"
#include "chart/ChartWindowState.h"
#include "chart/RelativeUnits.h"
#include "common/ProgressState.h"
#include "common/RuFormat.h"
#include "data/GraphRegistry.h"
#include "data/LoggerFile.h"
#include "data/LoggerLayout.h"

namespace {

using namespace dravik;
using fuzz::exact;
using fuzz::sameBits;

// The records as the file holds them, one array per field.
struct Records {
    std::vector<double> times;
    std::vector<double> values1;
    std::vector<double> values2;
};

Records recordsAt(const uint8_t *data, size_t count) {
    Records records;
    for (size_t i = 0; i < count; ++i) {
        double r[3];
        std::memcpy(r, data + i * recordSize, sizeof r);
        records.times.push_back(r[0]);
        records.values1.push_back(r[1]);
        records.values2.push_back(r[2]);
    }
    return records;
}

// The order points take when added one by one to a series: by time, a later record after
// every earlier one of the same time.
std::vector<size_t> timeOrder(const std::vector<double> &times) {
    std::vector<size_t> order(times.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return timeLess(times[a], times[b]); });
    return order;
}

void checkPoints(const LineSeries &series, const std::vector<double> &times,
                 const std::vector<double> &values, const std::vector<size_t> &order,
                 const char *what) {
    FUZZ_CHECK(series.count() == int(order.size()), what);
    const std::vector<double> &xs = series.xs();
    const std::vector<double> &ys = series.ys();
    for (size_t i = 0; i < order.size(); ++i) {
        FUZZ_CHECK(sameBits(xs[i], times[order[i]]), std::string(what) + ": time of point " +
                                                         std::to_string(i) + " is " + exact(xs[i]) +
                                                         ", expected " + exact(times[order[i]]));
        FUZZ_CHECK(sameBits(ys[i], values[order[i]]),
                   std::string(what) + ": value of point " + std::to_string(i));
        if (i > 0)
            FUZZ_CHECK(!timeLess(xs[i], xs[i - 1]), what);
    }
}

void checkSameSeries(const LineSeries &a, const LineSeries &b, const char *what) {
    FUZZ_CHECK(a.count() == b.count(), what);
    for (int i = 0; i < a.count(); ++i) {
        FUZZ_CHECK(sameBits(a.x(i), b.x(i)), what);
        FUZZ_CHECK(sameBits(a.y(i), b.y(i)), what);
    }
}

// Whether the reader must refuse the file, and why not when it reads it: shorter than
// the header, the radio type, or shorter than the header and the type's descriptor.
bool mustRefuse(size_t size, int type) {
    return size < size_t(headerSize) || type == radioLoggerType ||
           size < size_t(headerSize + descriptorSize(type));
}

// The fitted value range is finite, has height, and holds every finite value drawn at a
// finite time; the texts mirrored into the "Ось Y" edits read back as the range when it
// has whole ends that a text of 15 digits holds exactly.
void checkFittedValues(const ChartModel &chart, const ChartWindowState &window) {
    const AxisRange value = chart.valueAxis();
    FUZZ_CHECK(std::isfinite(value.min) && std::isfinite(value.max) && value.min < value.max,
               "value axis " + exact(value.min) + ".." + exact(value.max));
    bool anyShown = false;
    double smallest = 0;
    double largest = 0;
    for (int i = 1; i < chart.seriesCount(); ++i) {
        const LineSeries &series = *chart.seriesAt(i);
        if (!series.active)
            continue;
        for (int k = 0; k < series.count(); ++k) {
            const double y = series.y(k);
            if (!std::isfinite(series.x(k)) || !std::isfinite(y))
                continue;
            FUZZ_CHECK(
                value.min <= y && y <= value.max,
                "value " + exact(y) + " outside " + exact(value.min) + ".." + exact(value.max));
            smallest = anyShown ? std::min(smallest, y) : y;
            largest = anyShown ? std::max(largest, y) : y;
            anyShown = true;
        }
    }
    // Below 2^52 adding or taking 1 is exact, so the range has room on both sides.
    constexpr double exactWhole = 4503599627370496.0;
    if (anyShown && std::fabs(smallest) < exactWhole && std::fabs(largest) < exactWhole) {
        FUZZ_CHECK(value.min < smallest && largest < value.max);
        FUZZ_CHECK(value.min == std::floor(value.min) && value.max == std::floor(value.max));
    }
    constexpr double exactText = 1e15;  // whole numbers of at most 15 digits
    if (value.min == std::floor(value.min) && value.max == std::floor(value.max) &&
        std::fabs(value.min) < exactText && std::fabs(value.max) < exactText) {
        const std::optional<double> minText = parseNumber(window.yMinText);
        const std::optional<double> maxText = parseNumber(window.yMaxText);
        FUZZ_CHECK(minText && *minText == value.min, fuzz::quoted(window.yMinText));
        FUZZ_CHECK(maxText && *maxText == value.max, fuzz::quoted(window.yMaxText));
    }
}

// Every data curve shares the file's times, so the fitted time range runs from the
// first to the last finite one of them; without any it stays at 0. Times that are not
// finite numbers never reach the axis.
void checkFittedTimes(const ChartModel &chart, const ChartWindowState &window,
                      const std::vector<double> &times) {
    const AxisRange time = chart.timeAxis();
    std::optional<double> first;
    std::optional<double> last;
    for (double t : times) {
        if (!std::isfinite(t))
            continue;
        first = first ? std::min(*first, t) : t;
        last = last ? std::max(*last, t) : t;
    }
    FUZZ_CHECK(time.min == first.value_or(0) && time.max == last.value_or(0),
               "time axis " + exact(time.min) + ".." + exact(time.max));
    FUZZ_CHECK(sameBits(window.xMinDate, time.min) && sameBits(window.xMinTime, time.min));
    FUZZ_CHECK(sameBits(window.xMaxDate, time.max) && sameBits(window.xMaxTime, time.max));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString name = QStringLiteral("fuzz.dat");
    const int type = size >= size_t(headerSize) ? data[loggerTypeAt] : -1;
    const bool refused = mustRefuse(size, type);

    std::optional<LoggerFile> file;
    try {
        file.emplace(readLoggerBytes(bytes, name));
    } catch (const FileError &error) {
        FUZZ_CHECK(refused, "refused: " + error.text().toStdString());
        FUZZ_CHECK(error.text().contains(name));
        return 0;
    }
    FUZZ_CHECK(!refused);

    // The records follow the header and descriptor; a trailing piece is ignored.
    const size_t start = size_t(headerSize + descriptorSize(type));
    const size_t count = (size - start) / recordSize;
    const Records records = recordsAt(data + start, count);
    FUZZ_CHECK(file->loggerType() == type);
    FUZZ_CHECK(file->recordCount() == int(count));
    FUZZ_CHECK(std::memcmp(file->header().data(), data, headerSize) == 0);
    FUZZ_CHECK(file->descriptor() == bytes.sliced(headerSize, descriptorSize(type)).toByteArray());
    for (size_t i = 0; i < count; ++i) {
        const LoggerRecord r = file->record(int(i));
        FUZZ_CHECK(sameBits(r.time, records.times[i]) && sameBits(r.value1, records.values1[i]) &&
                   sameBits(r.value2, records.values2[i]));
    }

    // Both ways of making the graphs give the same graphs: the channel-1 graph, then the
    // channel-2 graph of two-channel types, each with every record in time order.
    const std::vector<std::unique_ptr<Graph>> copied = file->makeGraphs(name);
    std::vector<std::unique_ptr<Graph>> made = std::move(*file).makeGraphs(name);
    const size_t channels = size_t(channelCount(type));
    FUZZ_CHECK(made.size() == channels && copied.size() == channels);
    const std::vector<size_t> order = timeOrder(records.times);
    for (size_t k = 0; k < channels; ++k) {
        const Graph &graph = *made[k];
        FUZZ_CHECK(graph.loggerType() == type && graph.channel == int(k) + 1);
        FUZZ_CHECK(graph.fileName == name && !graph.isRelative && graph.displaySeries->isEmpty());
        checkPoints(*graph.fullSeries, records.times, k == 0 ? records.values1 : records.values2,
                    order, k == 0 ? "channel 1" : "channel 2");
        checkSameSeries(*graph.fullSeries, *copied[k]->fullSeries, "copied graph");
        FUZZ_CHECK(graph.paramName == copied[k]->paramName && graph.unit == copied[k]->unit);
    }

    // On the chart as the viewer adds a file: the chart outlives the registry.
    ChartModel chart;
    ChartWindowState window;
    ProgressState progress;
    GraphRegistry graphs(&chart);
    for (auto &graph : made)
        graphs.append(std::move(graph));
    FUZZ_CHECK(chart.seriesCount() == 1 + graphs.count());

    RebuildRelativeUnits(graphs, chart, progress);
    const bool mixed = graphs.count() == 2 && graphs.at(0).paramName != graphs.at(1).paramName;
    for (const auto &graph : graphs) {
        FUZZ_CHECK(graph->isRelative == mixed);
        FUZZ_CHECK(chart.contains(graph->displaySeries.get()));
        const LineSeries &shown = *graph->displaySeries;
        const LineSeries &full = *graph->fullSeries;
        FUZZ_CHECK(shown.count() == full.count());
        for (int i = 0; i < shown.count(); ++i)
            FUZZ_CHECK(sameBits(shown.x(i), full.x(i)));
        if (!mixed)
            checkSameSeries(shown, full, "curve in the graph's own unit");
    }
    FUZZ_CHECK(!progress.isOpen() && chart.autoRepaint());

    FitAll(chart, window);
    checkFittedTimes(chart, window, records.times);
    checkFittedValues(chart, window);

    // With one graph left the chart goes back to the graph's own unit.
    if (graphs.count() == 2) {
        graphs.erase(1);
        FUZZ_CHECK(chart.seriesCount() == 2);
        RebuildRelativeUnits(graphs, chart, progress);
        const Graph &left = graphs.at(0);
        FUZZ_CHECK(!left.isRelative);
        FUZZ_CHECK(left.displaySeries->count() == left.fullSeries->count());
        FitAll(chart, window);
        checkFittedTimes(chart, window, records.times);
        checkFittedValues(chart, window);
    }
    return 0;
}
