/*
 * Tests the chart's axis functions. FitAll, FitGraph and FitSeries size the axes to the curves,
 * ApplyValueRange and ApplyTimeRange take ranges typed into the chart window, and ChooseTimeLabels
 * and RestartTableTimer are tested too. Each case fills display curves through the fixture and
 * calls one function on the chart and the chart window. It then checks the axes, the text and date
 * fields mirrored into the window, and the count of table-timer restarts from the fixture's hook.
 */
#include "chart/AxisRanges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart/ChartCoreFixture.h"
#include "common/RuFormat.h"

namespace dravik::test {
namespace {

class AxisRangesTest : public ChartCoreFixture {
protected:
    // A graph whose displayed curve holds `points` (the full data stays empty).
    Graph &shown(Points points, bool active = true) {
        // The display curve is filled directly, so the fits see exactly these points.
        Graph &graph = addLogger(1, 1);
        for (const auto &[time, value] : points)
            graph.displaySeries->add(time, value);
        graph.displaySeries->active = active;
        return graph;
    }
};

TEST_F(AxisRangesTest, FitAllWidensTheValueAxisToWholeNumbers) {
    struct Case {
        const char *name;
        std::vector<double> values;
        AxisRange expected;
        QString minText, maxText;
    };
    // The expected ranges run from one below the ceiling of the smallest value to one above the
    // floor of the largest. So 18.3 and 25 give 18 and 26, equal values of 20 give 19 and 21, and
    // a top value of -1 gives 0.
    const Case cases[] = {
        {"18.3 to 25", {18.3, 25.0}, {18, 26}, "18", "26"},
        {"all 20", {20.0, 20.0}, {19, 21}, "19", "21"},
        {"negative", {-3.5, -1.0}, {-4, 0}, "-4", "0"},
        {"fractions inside one unit", {0.25, 0.75}, {0, 1}, "0", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ws.graphs.clear();
        Graph &graph = addLogger(1, 1);
        for (size_t i = 0; i < c.values.size(); ++i)
            graph.displaySeries->add(100.0 + double(i), c.values[i]);
        FitAll(ws.chart, ws.chartWindow);
        EXPECT_EQ(ws.chart.valueAxis(), c.expected);
        EXPECT_EQ(ws.chartWindow.yMinText, c.minText);
        EXPECT_EQ(ws.chartWindow.yMaxText, c.maxText);
    }
}

TEST_F(AxisRangesTest, FitAllTakesTimesFromShownCurvesAndMirrorsThemIntoThePickers) {
    shown({{10.0, 1.0}, {12.5, 2.0}});
    shown({{11.0, 50.0}, {15.0, 60.0}}, false);  // hidden: does not count
    FitAll(ws.chart, ws.chartWindow);
    // Times come from the shown curve only. Its values 1 and 2 widen to 0 and 3.
    EXPECT_EQ(ws.chart.timeAxis(), (AxisRange{10.0, 12.5}));
    EXPECT_EQ(ws.chart.valueAxis(), (AxisRange{0, 3}));
    EXPECT_EQ(ws.chartWindow.xMinDate, 10.0);
    EXPECT_EQ(ws.chartWindow.xMinTime, 10.0);
    EXPECT_EQ(ws.chartWindow.xMaxDate, 12.5);
    EXPECT_EQ(ws.chartWindow.xMaxTime, 12.5);
    // A fit that sets the time axis restarts the table timer once.
    EXPECT_EQ(tableTimerRestarts, 1);
}

TEST_F(AxisRangesTest, FitAllUsesHiddenCurvesWhenNoneIsShown) {
    shown({{11.0, 50.0}, {15.0, 60.5}}, false);
    shown({}, true);  // shown but empty: does not count
    FitAll(ws.chart, ws.chartWindow);
    EXPECT_EQ(ws.chart.timeAxis(), (AxisRange{11.0, 15.0}));
    // Only the hidden curve has points, so it is used: 50 to 60.5 gives 49 to 61.
    EXPECT_EQ(ws.chart.valueAxis(), (AxisRange{49, 61}));
}

TEST_F(AxisRangesTest, FitAllWithoutPointsGivesTheOriginAndMinusOneToOne) {
    // The earlier time range is replaced, not kept, when no curve has a point.
    ws.chart.setTimeRange(5, 6);
    FitAll(ws.chart, ws.chartWindow);
    EXPECT_EQ(ws.chart.timeAxis(), (AxisRange{0, 0}));
    EXPECT_EQ(ws.chart.valueAxis(), (AxisRange{-1, 1}));
    EXPECT_EQ(ws.chartWindow.xMaxDate, 0.0);
    EXPECT_EQ(ws.chartWindow.yMinText, QStringLiteral("-1"));
    EXPECT_EQ(ws.chartWindow.yMaxText, QStringLiteral("1"));
}

TEST_F(AxisRangesTest, AutoZoomButtonLeavesTheCursorMarkAsItWas) {
    shown({{1.0, 5.0}});
    for (bool active : {true, false}) {
        ws.chart.mark().active = active;
        // Run with the mark both on and off; the fit must leave its state as it found it.
        fitAllIgnoringMark(ws.chart, ws.chartWindow);
        EXPECT_EQ(ws.chart.mark().active, active);
        EXPECT_EQ(ws.chart.valueAxis(), (AxisRange{4, 6}));
    }
}

TEST_F(AxisRangesTest, FitGraphWidensOnlyWhenAllValuesAreEqualAndWhole) {
    struct Case {
        double value;
        AxisRange expected;
    };
    // Two values of 5 are equal and whole, so the axis widens to 4..6. Two values of 5.5 give
    // 5..6, just the floor and the ceiling.
    for (const Case &c : {Case{5.0, {4, 6}}, Case{5.5, {5, 6}}}) {
        SCOPED_TRACE(c.value);
        ws.graphs.clear();
        shown({{1.0, 0.0}});  // another graph: FitGraph looks at the selected one only
        Graph &graph = shown({{2.0, c.value}, {3.0, c.value}});
        // Row 1 selects the second graph added; the first is the stray one at value 0.
        ws.chartWindow.selectedRow = 1;
        tableTimerRestarts = 0;
        FitGraph(ws.graphs, ws.chart, ws.chartWindow);
        EXPECT_EQ(ws.chart.valueAxis(), c.expected);
        EXPECT_EQ(ws.chart.timeAxis(), (AxisRange{2.0, 3.0}));
        EXPECT_EQ(ws.chartWindow.clickedSeries, graph.displaySeries.get());
        EXPECT_EQ(ws.chartWindow.yMinText, generalNumberText(c.expected.min));
        EXPECT_EQ(ws.chartWindow.xMaxTime, 3.0);
        EXPECT_EQ(tableTimerRestarts, 1);
    }
}

TEST_F(AxisRangesTest, FitSeriesDoesNotWidenNorWriteTheControls) {
    Graph &graph = shown({{2.0, 5.0}, {4.0, 5.0}});
    ws.chartWindow.clickedSeries = graph.displaySeries.get();
    FitSeries(ws.chart, ws.chartWindow);
    EXPECT_EQ(ws.chart.valueAxis(), (AxisRange{5, 5}));
    EXPECT_EQ(ws.chart.timeAxis(), (AxisRange{2.0, 4.0}));
    // The field keeps the text it had before, so FitSeries writes no controls and restarts no
    // timer.
    EXPECT_EQ(ws.chartWindow.yMaxText, QStringLiteral("100"));
    EXPECT_EQ(tableTimerRestarts, 0);
}

TEST_F(AxisRangesTest, FitSeriesIgnoresACurveNoLongerOnTheChart) {
    Graph &graph = shown({{2.0, 5.0}});
    ws.chartWindow.clickedSeries = graph.displaySeries.get();
    ws.chart.setValueRange(0, 1);
    // The clicked pointer still names the removed curve; FitSeries must ignore it and leave the
    // axis at 0..1.
    ws.chart.removeSeries(graph.displaySeries.get());
    FitSeries(ws.chart, ws.chartWindow);
    EXPECT_EQ(ws.chart.valueAxis(), (AxisRange{0, 1}));
}

TEST_F(AxisRangesTest, ApplyValueRangeTakesValidTextsInEitherSetterOrder) {
    struct Case {
        const char *name;
        AxisRange before;
        QString maxText, minText;
        AxisRange after;
    };
    // The first two cases move the range wholly above and wholly below the old one, so whichever
    // end is set first, the result must be 10..20. Numbers need a decimal comma. A point, a lone
    // minus or empty text leaves the old range, and so does a maximum below the minimum; equal
    // ends are taken.
    const Case cases[] = {
        {"above the old range", {0, 5}, "20", "10", {10, 20}},
        {"below the old range", {50, 60}, "20", "10", {10, 20}},
        {"decimal comma", {0, 5}, "20,5", "-3,25", {-3.25, 20.5}},
        {"only a minus sign", {0, 5}, "-", "1", {0, 5}},
        {"empty", {0, 5}, "", "1", {0, 5}},
        {"empty minimum", {0, 5}, "7", "", {0, 5}},
        {"point instead of comma", {0, 5}, "7.5", "1", {0, 5}},
        {"maximum below minimum", {0, 5}, "5", "10", {0, 5}},
        {"equal", {0, 5}, "8", "8", {8, 8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ws.chart.setValueRange(c.before.min, c.before.max);
        ws.chartWindow.yMaxText = c.maxText;
        ws.chartWindow.yMinText = c.minText;
        EXPECT_NO_THROW(ApplyValueRange(ws.chart, ws.chartWindow));
        EXPECT_EQ(ws.chart.valueAxis(), c.after);
    }
    EXPECT_EQ(tableTimerRestarts, 0);
}

TEST_F(AxisRangesTest, ApplyTimeRangeJoinsDatesAndTimesOfDay) {
    struct Case {
        const char *name;
        AxisRange before;
        double maxDate, maxTime, minDate, minTime;
        AxisRange after;
    };
    // The date's whole part and the time's fractional part are joined: 45001.9 and 0.5 give
    // 45001.5, and 45000.2 with 45123.25 give 45000.25. Before the origin the time moves away from
    // zero: -2 and 0.25 give -2.25. A maximum before the minimum leaves the old range.
    const Case cases[] = {
        {"later range", {10, 11}, 45001.9, 0.5, 45000.2, 45123.25, {45000.25, 45001.5}},
        {"earlier range", {50000, 50001}, 45001, 0.5, 45000, 0.25, {45000.25, 45001.5}},
        {"before the origin", {0, 1}, -1.0, 0.5, -2.0, 0.25, {-2.25, -1.5}},
        {"maximum before minimum", {10, 11}, 45000, 0.25, 45000, 0.5, {10, 11}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tableTimerRestarts = 0;
        ws.chart.setTimeRange(c.before.min, c.before.max);
        ws.chartWindow.xMaxDate = c.maxDate;
        ws.chartWindow.xMaxTime = c.maxTime;
        ws.chartWindow.xMinDate = c.minDate;
        ws.chartWindow.xMinTime = c.minTime;
        EXPECT_NO_THROW(ApplyTimeRange(ws.chart, ws.chartWindow));
        EXPECT_EQ(ws.chart.timeAxis(), c.after);
        // The timer restarts only when the range changed.
        EXPECT_EQ(tableTimerRestarts, c.after == c.before ? 0 : 1);
    }
}

TEST_F(AxisRangesTest, TimeLabelsFollowTheVisibleSpan) {
    struct Case {
        const char *name;
        double min, max;
        QString format;
        double step;
    };
    const int d = 45000;
    // Spans under 15 minutes label seconds, and from 15 minutes they label minutes. From 6 hours
    // they label hours, with the date added once the span ends on a later day. From 5 days they
    // label days only. An empty span gets the finest labels.
    const Case cases[] = {
        {"one minute", dayAt(d, 10), dayAt(d, 10 + 1.0 / 60), "hh:mm:ss", 1.0 / 86400},
        {"exactly 15 minutes", dayAt(d, 10), dayAt(d, 10.25), "hh:mm", 1.0 / 1440},
        // 02:00 to 02:15 comes out a few microseconds short of 15 minutes in doubles.
        {"exactly 15 minutes, rounded down", dayAt(d, 2), dayAt(d, 2.25), "hh:mm", 1.0 / 1440},
        {"exactly 15 minutes from 0", 0, 1.0 / 96, "hh:mm", 1.0 / 1440},
        {"two hours", dayAt(d, 10), dayAt(d, 12), "hh:mm", 1.0 / 1440},
        {"exactly 6 hours, one day", dayAt(d, 6), dayAt(d, 12), "hh ч", 1.0 / 24},
        {"exactly 6 hours, two days", dayAt(d, 21), dayAt(d + 1, 3), "dd-mmm hh ч", 1.0 / 24},
        {"06:00 to 18:00", dayAt(d, 6), dayAt(d, 18), "hh ч", 1.0 / 24},
        {"22:00 to 10:00", dayAt(d, 22), dayAt(d + 1, 10), "dd-mmm hh ч", 1.0 / 24},
        {"exactly one day", dayAt(d, 0), dayAt(d + 1, 0), "dd-mmm hh ч", 1.0 / 24},
        {"three days", dayAt(d, 5), dayAt(d + 3, 5), "dd-mmm hh ч", 1.0 / 24},
        {"exactly 5 days", dayAt(d, 7), dayAt(d + 5, 7), "dd-mmm", 1},
        {"a month", dayAt(d, 0), dayAt(d + 31, 0), "dd-mmm", 1},
        {"nothing visible", 0, 0, "hh:mm:ss", 1.0 / 86400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ws.chart.setTimeRange(c.min, c.max);
        ChooseTimeLabels(ws.chart);
        EXPECT_EQ(ws.chart.timeLabelFormat(), c.format);
        EXPECT_DOUBLE_EQ(ws.chart.timeLabelStep(), c.step);
    }
}

// Times and values that are not finite numbers (a damaged file) never reach the axes,
// and a curve of huge equal values keeps an axis of some height.
TEST_F(AxisRangesTest, FitAllKeepsTheAxesFiniteAndOfSomeHeight) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *name;
        Points points;
        AxisRange time;
    };
    // Non-finite points are left out of both axes, so the first two cases get a time axis of
    // 10..14 from the finite points alone. Huge equal values and the extreme doubles must still
    // give a finite value axis whose bottom is below its top.
    const Case cases[] = {
        {"infinite and NaN values", {{10, 5}, {11, inf}, {12, nan}, {13, -inf}, {14, 6}}, {10, 14}},
        {"infinite and NaN times", {{-inf, 1}, {10, 5}, {14, 6}, {inf, 7}, {nan, 8}}, {10, 14}},
        {"huge equal values", {{10, 1e20}, {14, 1e20}}, {10, 14}},
        {"huge negative values", {{10, -3e25}, {14, -3e25}}, {10, 14}},
        {"the largest double", {{10, 1.7976931348623157e308}}, {10, 10}},
        {"the most negative double", {{10, -1.797692431330046e308}}, {10, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ws.graphs.clear();
        shown(c.points);
        FitAll(ws.chart, ws.chartWindow);
        const AxisRange value = ws.chart.valueAxis();
        EXPECT_EQ(ws.chart.timeAxis(), c.time);
        EXPECT_TRUE(std::isfinite(value.min) && std::isfinite(value.max));
        EXPECT_LT(value.min, value.max);
        // Row 0 is the only graph, so FitGraph sees the same points as FitAll.
        ws.chartWindow.selectedRow = 0;
        FitGraph(ws.graphs, ws.chart, ws.chartWindow);
        EXPECT_EQ(ws.chart.timeAxis(), c.time);
        EXPECT_LT(ws.chart.valueAxis().min, ws.chart.valueAxis().max);
    }
}

TEST_F(AxisRangesTest, RestartTableTimerWorksWithAndWithoutAWindow) {
    RestartTableTimer(ws.chartWindow);
    EXPECT_EQ(tableTimerRestarts, 1);
    // With no hook set, restarting the timer must not throw.
    ws.chartWindow.restartTableTimer = nullptr;
    EXPECT_NO_THROW(RestartTableTimer(ws.chartWindow));
}

}  // namespace
}  // namespace dravik::test
