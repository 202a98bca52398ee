#include "chart/AxisRanges.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "common/RuFormat.h"

namespace dravik {

namespace {

struct Extremes {
    double tmin = 0;
    double tmax = 0;
    double vmin = 0;
    double vmax = 0;
};

// Extremes over the data curves on the chart (series 0 is the cursor mark) that hold
// points and, when `shownOnly`, are shown. Nothing when no curve qualifies.
std::optional<Extremes> chartExtremes(const ChartModel &chart, bool shownOnly) {
    std::optional<Extremes> result;
    for (int i = 1; i < chart.seriesCount(); ++i) {
        const LineSeries &series = *chart.seriesAt(i);
        if (series.isEmpty() || (shownOnly && !series.active))
            continue;
        // Times and values that are not finite numbers stay off the axes.
        const auto times = series.finiteTimeRange();
        if (!times)
            continue;
        if (!result) {
            result = Extremes{times->first, times->second, series.minY(), series.maxY()};
            continue;
        }
        result->tmin = std::min(result->tmin, times->first);
        result->tmax = std::max(result->tmax, times->second);
        result->vmin = std::min(result->vmin, series.minY());
        result->vmax = std::max(result->vmax, series.maxY());
    }
    return result;
}

// Writes both ranges into the axis controls: the edits as general number text, the
// pickers the whole date-times.
void mirrorFittedRanges(ChartWindowState &window, AxisRange time, AxisRange value) {
    window.yMinText = generalNumberText(value.min);
    window.yMaxText = generalNumberText(value.max);
    window.xMaxDate = window.xMaxTime = time.max;
    window.xMinDate = window.xMinTime = time.min;
    window.notifyControls();
}

// The series chosen for the series menu, if it is still on the chart.
const LineSeries *clickedSeriesOnChart(const ChartModel &chart, const ChartWindowState &window) {
    const LineSeries *series = window.clickedSeries;
    return series && chart.indexOf(series) > 0 ? series : nullptr;
}

// Values of 1e16 and more have no room for a unit between neighbouring doubles, so
// widening by one leaves an axis of no height: widen by a millionth of the value instead.
void keepHeight(double &lo, double &hi) {
    if (hi > lo)
        return;
    const double pad = std::max(std::abs(lo), std::abs(hi)) * 1e-6;
    // Next to the largest double the widening would overflow: the ends stay finite.
    constexpr double largest = std::numeric_limits<double>::max();
    lo = std::max(lo - pad, -largest);
    hi = std::min(hi + pad, largest);
}

// Boundaries of the label table are met "exactly" within half a millisecond, so that
// a span of 15 minutes read from whole-second times is not lost to rounding.
constexpr double boundaryTolerance = 0.0005 / 86400.0;

bool atMost(double span, double bound) {
    return span <= bound + boundaryTolerance;
}
bool atLeast(double span, double bound) {
    return span >= bound - boundaryTolerance;
}

}  // namespace

void FitAll(ChartModel &chart, ChartWindowState &window) {
    std::optional<Extremes> found = chartExtremes(chart, true);
    if (!found)
        found = chartExtremes(chart, false);
    const Extremes e = found.value_or(Extremes{});

    double lo = std::floor(e.vmin);
    if (e.vmin == lo)
        lo -= 1;
    double hi = std::ceil(e.vmax);
    if (e.vmax == hi)
        hi += 1;
    keepHeight(lo, hi);

    chart.setTimeRange(e.tmin, e.tmax);
    chart.setValueRange(lo, hi);
    mirrorFittedRanges(window, {e.tmin, e.tmax}, {lo, hi});
    RestartTableTimer(window);
}

void fitAllIgnoringMark(ChartModel &chart, ChartWindowState &window) {
    LineSeries &mark = chart.mark();
    if (!mark.active) {
        FitAll(chart, window);
        return;
    }
    mark.active = false;
    try {
        FitAll(chart, window);
    } catch (...) {
        mark.active = true;
        throw;
    }
    mark.active = true;
}

void FitSeries(ChartModel &chart, const ChartWindowState &window) {
    const LineSeries *series = clickedSeriesOnChart(chart, window);
    if (!series)
        return;
    const auto times = series->finiteTimeRange();
    chart.setTimeRange(times ? times->first : 0, times ? times->second : 0);
    chart.setValueRange(std::floor(series->minY()), std::ceil(series->maxY()));
}

void FitGraph(const GraphRegistry &graphs, ChartModel &chart, ChartWindowState &window) {
    if (!graphs.contains(window.selectedRow))
        return;
    LineSeries *series = graphs.at(window.selectedRow).displaySeries.get();
    window.clickedSeries = series;

    const auto times = series->finiteTimeRange();
    const AxisRange time{times ? times->first : 0, times ? times->second : 0};
    AxisRange value{std::floor(series->minY()), std::ceil(series->maxY())};
    if (value.max == value.min) {  // all values equal and whole
        value.max += 1;
        value.min -= 1;
    }
    keepHeight(value.min, value.max);
    chart.setTimeRange(time.min, time.max);
    chart.setValueRange(value.min, value.max);
    mirrorFittedRanges(window, time, value);
    RestartTableTimer(window);
}

void ApplyValueRange(ChartModel &chart, const ChartWindowState &window) {
    const std::optional<double> max = parseNumber(window.yMaxText);
    const std::optional<double> min = parseNumber(window.yMinText);
    if (!max || !min || *max < *min)
        return;
    // The order keeps the axis minimum at or below its maximum at every moment.
    if (chart.valueAxis().min > *max) {
        chart.setValueMin(*min);
        chart.setValueMax(*max);
    } else {
        chart.setValueMax(*max);
        chart.setValueMin(*min);
    }
}

void ApplyTimeRange(ChartModel &chart, const ChartWindowState &window) {
    const double newMax = combineDateAndTime(window.xMaxDate, window.xMaxTime);
    const double newMin = combineDateAndTime(window.xMinDate, window.xMinTime);
    if (newMax < newMin)
        return;
    if (newMax >= chart.timeAxis().min) {
        chart.setTimeMax(newMax);
        chart.setTimeMin(newMin);
    } else {
        chart.setTimeMin(newMin);
        chart.setTimeMax(newMax);
    }
    RestartTableTimer(window);
}

void ChooseTimeLabels(ChartModel &chart) {
    const AxisRange axis = chart.timeAxis();
    const double span = axis.max - axis.min;
    QString format;
    double step = 0;
    // Every row that holds overwrites the one before, so a later row wins at a shared
    // boundary.
    if (atMost(span, 1.0 / 96)) {
        format = QStringLiteral("hh:mm:ss");
        step = 1.0 / 86400;
    }
    if (atLeast(span, 1.0 / 96) && atMost(span, 0.25)) {
        format = QStringLiteral("hh:mm");
        step = 1.0 / 1440;
    }
    if (atLeast(span, 0.25) && atMost(span, 1)) {
        const bool sameDay = std::trunc(axis.max) == std::trunc(axis.min);
        format = sameDay ? QStringLiteral("hh ч") : QStringLiteral("dd-mmm hh ч");
        step = 1.0 / 24;
    }
    if (atLeast(span, 1) && atMost(span, 5)) {
        format = QStringLiteral("dd-mmm hh ч");
        step = 1.0 / 24;
    }
    if (atLeast(span, 5)) {
        format = QStringLiteral("dd-mmm");
        step = 1;
    }
    if (format.isEmpty())
        return;  // a span that is not a number keeps the labels
    chart.setTimeLabels(format, step);
}

void RestartTableTimer(const ChartWindowState &window) {
    if (window.restartTableTimer)
        window.restartTableTimer();
}

}  // namespace dravik
