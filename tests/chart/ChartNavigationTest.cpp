/*
 * Tests the chart's navigation functions that act on ChartModel and ChartWindowState without a
 * window: wheel zoom, area zoom, panning, drag bookkeeping and series clicks. Each test sets
 * ranges on ws.chart, calls one function, then checks the axes, the date, time and text mirrors in
 * chartWindow, any dialog messages and the fixture's count of table-timer restarts. Area zoom
 * takes several calls: toggleAreaZoom switches the mode on, finishAreaZoom checks the corners,
 * writes them into the controls and switches the mode off, and ApplyAreaZoom then moves the axes.
 */
#include "chart/ChartNavigation.h"

#include <gtest/gtest.h>

#include "chart/ChartCoreFixture.h"
#include "common/RuFormat.h"

namespace dravik::test {
namespace {

class ChartNavigationTest : public ChartCoreFixture {
protected:
    QString timeText(double t) const { return longTimeText(t); }
};

TEST_F(ChartNavigationTest, WheelZoomsAboutTheCentreByOneFortySecond) {
    struct Case {
        const char *name;
        void (*wheel)(ChartModel &, ChartWindowState &);
        QString min, max;
    };
    // The 10:00 to 17:00 window is 420 minutes. One forty-second of it is 10 minutes, taken off or
    // added at each end: zooming in gives 10:10 to 16:50, zooming out gives 9:50 to 17:10.
    const Case cases[] = {
        {"in", WheelZoomIn, "10:10:00", "16:50:00"},
        {"out", WheelZoomOut, "9:50:00", "17:10:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture persists across loop iterations, so the counter is reset for each case.
        tableTimerRestarts = 0;
        ws.chart.setTimeRange(dayAt(45000, 10), dayAt(45000, 17));
        ws.chart.setValueRange(3, 4);
        c.wheel(ws.chart, ws.chartWindow);
        const AxisRange axis = ws.chart.timeAxis();
        EXPECT_EQ(timeText(axis.min), c.min);
        EXPECT_EQ(timeText(axis.max), c.max);
        EXPECT_EQ(ws.chart.valueAxis(), (AxisRange{3, 4}));
        EXPECT_EQ(ws.chartWindow.xMinDate, axis.min);
        // Both the date and the time mirrors of each end receive the same full date-time number.
        EXPECT_EQ(ws.chartWindow.xMinTime, axis.min);
        EXPECT_EQ(ws.chartWindow.xMaxDate, axis.max);
        EXPECT_EQ(ws.chartWindow.xMaxTime, axis.max);
        EXPECT_EQ(ws.chart.timeLabelFormat(), QStringLiteral("hh ч"));  // over 6 hours
        EXPECT_EQ(tableTimerRestarts, 1);
    }
}

TEST_F(ChartNavigationTest, WheelOutNeverGoesBeforeTheOrigin) {
    // Widening 0.01 to 1.0 by 0.99/42 (about 0.0236) at each end would put the start near -0.0136,
    // below zero. The zoom is refused and the axis keeps its range.
    ws.chart.setTimeRange(0.01, 1.0);
    WheelZoomOut(ws.chart, ws.chartWindow);
    EXPECT_EQ(ws.chart.timeAxis(), (AxisRange{0.01, 1.0}));
    EXPECT_EQ(ws.chartWindow.xMinDate, 0.0);                              // pickers untouched
    EXPECT_EQ(ws.chart.timeLabelFormat(), QStringLiteral("dd.MM.yyyy"));  // not re-chosen
    EXPECT_EQ(tableTimerRestarts, 1);                                     // the restart comes first
}

TEST_F(ChartNavigationTest, ReversedAreaIsRefusedWithAMessage) {
    struct Case {
        const char *name;
        AreaZoomCorners corners;
    };
    // As the cases show, the corners are start time, end time, top value and bottom value. The
    // area is refused when the start time exceeds the end time or the top value is below the
    // bottom one.
    const Case cases[] = {
        {"right to left", {20.0, 10.0, 30.0, 5.0}},
        {"bottom to top", {10.0, 20.0, 5.0, 30.0}},
        {"lower right to upper left", {20.0, 10.0, 5.0, 30.0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        tableTimerRestarts = 0;
        ws.chart.setTimeRange(0, 100);
        ws.chart.setValueRange(0, 100);
        // Set beforehand so the test can show that a refused area leaves the text control
        // untouched.
        ws.chartWindow.yMaxText = QStringLiteral("100");
        // The mode must be on first, or finishAreaZoom returns without doing anything.
        EXPECT_TRUE(toggleAreaZoom(ws.chart, ws.chartWindow.mouse));
        EXPECT_FALSE(finishAreaZoom(ws.chart, ws.chartWindow, ws.dialogs, c.corners));
        // The mode is switched off even when the area is refused.
        EXPECT_FALSE(ws.chartWindow.mouse.areaZoomMode);
        EXPECT_EQ(dialogs.messages(),
                  QStringList{QStringLiteral("Неверно заданы границы области!")});
        EXPECT_EQ(ws.chart.timeAxis(), (AxisRange{0, 100}));
        EXPECT_EQ(ws.chart.valueAxis(), (AxisRange{0, 100}));
        EXPECT_EQ(ws.chartWindow.yMaxText, QStringLiteral("100"));
        EXPECT_EQ(tableTimerRestarts, 0);
    }
}

TEST_F(ChartNavigationTest, GoodAreaIsWrittenIntoTheControlsWithTwoDecimals) {
    toggleAreaZoom(ws.chart, ws.chartWindow.mouse);
    // The values are written with a decimal comma and two decimals: 21.5 becomes "21,50" and
    // 3.14159 becomes "3,14". The time pickers get the times unrounded.
    const AreaZoomCorners corners{45000.25, 45000.5, 21.5, 3.14159};
    ASSERT_TRUE(finishAreaZoom(ws.chart, ws.chartWindow, ws.dialogs, corners));
    EXPECT_FALSE(ws.chartWindow.mouse.areaZoomMode);
    EXPECT_EQ(ws.chartWindow.xMinDate, 45000.25);
    EXPECT_EQ(ws.chartWindow.xMinTime, 45000.25);
    EXPECT_EQ(ws.chartWindow.xMaxDate, 45000.5);
    EXPECT_EQ(ws.chartWindow.yMaxText, QStringLiteral("21,50"));
    EXPECT_EQ(ws.chartWindow.yMinText, QStringLiteral("3,14"));
    EXPECT_EQ(tableTimerRestarts, 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // The axes change only here, and they receive the unrounded corners, so the bottom is 3.14159
    // rather than 3.14.
    ApplyAreaZoom(ws.chart, corners);
    EXPECT_EQ(ws.chart.timeAxis(), (AxisRange{45000.25, 45000.5}));
    EXPECT_EQ(ws.chart.valueAxis(), (AxisRange{3.14159, 21.5}));
}

TEST_F(ChartNavigationTest, ClickOutsideTheZoomModeDoesNothing) {
    // With the mode off the refusal shows no message. yMaxText still holds "100" although this
    // test never set it.
    EXPECT_FALSE(finishAreaZoom(ws.chart, ws.chartWindow, ws.dialogs, {20.0, 10.0, 5.0, 30.0}));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(ws.chartWindow.yMaxText, QStringLiteral("100"));
    // Switching the mode on and off again changes no axis.
    ws.chart.setTimeRange(1, 2);
    EXPECT_TRUE(toggleAreaZoom(ws.chart, ws.chartWindow.mouse));
    EXPECT_FALSE(toggleAreaZoom(ws.chart, ws.chartWindow.mouse));
    EXPECT_EQ(ws.chart.timeAxis(), (AxisRange{1, 2}));
}

TEST_F(ChartNavigationTest, PanningMovesBothAxesAndMirrorsThemAsFixedText) {
    ws.chart.setTimeRange(10, 12);
    ws.chart.setValueRange(20, 30);
    // The offsets are added to both ends of each axis: time 10..12 shifted by -0.5 gives
    // 9.5..11.5, and value 20..30 shifted by 1.25 gives 21.25..31.25.
    PanChart(ws.chart, ws.chartWindow, -0.5, 1.25);
    EXPECT_EQ(ws.chart.timeAxis(), (AxisRange{9.5, 11.5}));
    EXPECT_EQ(ws.chart.valueAxis(), (AxisRange{21.25, 31.25}));
    EXPECT_EQ(ws.chartWindow.xMinDate, 9.5);
    EXPECT_EQ(ws.chartWindow.xMaxTime, 11.5);
    EXPECT_EQ(ws.chartWindow.yMinText, QStringLiteral("21,25"));
    EXPECT_EQ(ws.chartWindow.yMaxText, QStringLiteral("31,25"));
    EXPECT_EQ(tableTimerRestarts, 0);  // the release restarts it
}

TEST_F(ChartNavigationTest, DragBookkeeping) {
    ws.chart.setTimeRange(0, 10);
    // A press that is not the left button changes nothing.
    beginChartDrag(ws.chart, ws.chartWindow.mouse, false);
    EXPECT_FALSE(ws.chartWindow.mouse.leftButtonHeld);

    // A left press stops automatic repainting and holds back the current-values updates while
    // dragging.
    beginChartDrag(ws.chart, ws.chartWindow.mouse, true);
    EXPECT_TRUE(ws.chartWindow.mouse.leftButtonHeld);
    EXPECT_FALSE(ws.chart.autoRepaint());
    EXPECT_TRUE(ws.chartWindow.mouse.suppressesCurrentValues());
    endChartDrag(ws.chart, ws.chartWindow, false);  // not the left button: still held
    EXPECT_TRUE(ws.chartWindow.mouse.leftButtonHeld);
    // The left release restores repainting, re-chooses the label format for the 10-day range and
    // restarts the table timer once.
    endChartDrag(ws.chart, ws.chartWindow, true);
    EXPECT_FALSE(ws.chartWindow.mouse.leftButtonHeld);
    EXPECT_TRUE(ws.chart.autoRepaint());
    EXPECT_EQ(ws.chart.timeLabelFormat(), QStringLiteral("dd-mmm"));
    EXPECT_EQ(tableTimerRestarts, 1);

    // Narrows the range to one minute so that a format refresh would change the label. The
    // unchanged "dd-mmm" below shows that leaveChart releases the drag without any refresh.
    ws.chart.setTimeRange(0, 1.0 / 1440);
    beginChartDrag(ws.chart, ws.chartWindow.mouse, true);
    leaveChart(ws.chart, ws.chartWindow.mouse);
    EXPECT_FALSE(ws.chartWindow.mouse.leftButtonHeld);
    EXPECT_TRUE(ws.chart.autoRepaint());
    EXPECT_EQ(ws.chart.timeLabelFormat(), QStringLiteral("dd-mmm"));  // no refresh
    EXPECT_EQ(tableTimerRestarts, 1);
}

TEST_F(ChartNavigationTest, SecondPressOnAnySeriesOpensTheMenuForThatSeries) {
    Graph &first = addLogger(1, 1);
    Graph &second = addLogger(1, 1);
    // These are indices in the chart's series list, where index 0 is taken by the cursor mark.
    const int firstIndex = ws.chart.indexOf(first.displaySeries.get());
    const int secondIndex = ws.chart.indexOf(second.displaySeries.get());
    int throttleStops = 0;
    ws.chartWindow.mouse.stopThrottleTimer = [&] { ++throttleStops; };

    // A press with false is ignored even on a real series.
    EXPECT_EQ(pressSeries(ws.chart, ws.chartWindow, firstIndex, false), SeriesClick::Ignored);
    EXPECT_EQ(pressSeries(ws.chart, ws.chartWindow, 0, true),
              SeriesClick::Ignored);  // the cursor mark
    // The first press only arms and starts the throttle. The next press, on any series, opens the
    // menu for that second series and stops the throttle once through the hook.
    EXPECT_EQ(pressSeries(ws.chart, ws.chartWindow, firstIndex, true), SeriesClick::Armed);
    EXPECT_TRUE(ws.chartWindow.mouse.throttleRunning);  // the current values pause
    EXPECT_EQ(pressSeries(ws.chart, ws.chartWindow, secondIndex, true), SeriesClick::OpenMenu);
    EXPECT_EQ(ws.chartWindow.clickedSeries, second.displaySeries.get());
    EXPECT_FALSE(ws.chartWindow.mouse.throttleRunning);
    EXPECT_EQ(throttleStops, 1);

    // Showing the window starts over; so does the area-zoom mode hide presses.
    EXPECT_EQ(pressSeries(ws.chart, ws.chartWindow, firstIndex, true), SeriesClick::Armed);
    // Disarming makes the next press arm again instead of opening the menu.
    disarmSeriesClick(ws.chartWindow.mouse);
    EXPECT_EQ(pressSeries(ws.chart, ws.chartWindow, firstIndex, true), SeriesClick::Armed);
    toggleAreaZoom(ws.chart, ws.chartWindow.mouse);
    // While area-zoom mode is on, presses are ignored without disarming. After the mode is
    // switched off, the press armed earlier still turns the next press into OpenMenu.
    EXPECT_EQ(pressSeries(ws.chart, ws.chartWindow, secondIndex, true), SeriesClick::Ignored);
    toggleAreaZoom(ws.chart, ws.chartWindow.mouse);
    EXPECT_EQ(pressSeries(ws.chart, ws.chartWindow, secondIndex, true), SeriesClick::OpenMenu);
}

TEST_F(ChartNavigationTest, ChartMenuRemembersWhereItOpened) {
    // The point is stored exactly as given, with no conversion.
    rememberMenuPoint(ws.chartWindow.mouse, QPoint(120, 45));
    EXPECT_EQ(ws.chartWindow.mouse.menuPoint, QPoint(120, 45));
}

}  // namespace
}  // namespace dravik::test
