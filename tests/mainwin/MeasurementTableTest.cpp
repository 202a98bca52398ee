/*
 * Checks the measurement table that FillMeasurementTable builds from the graph registry, the
 * current-value table ttemp and the chart's visible time range. It also checks the value and time
 * filter that runMeasurementFilter applies to the same table. Each test adds logger or radio
 * graphs through the GraphMaker helpers, sets the chart range or the filter fields of the main
 * window state, runs the function and compares whole rows as text. The fixture owns one Workspace
 * built on scripted dialogs, so any message shown during a run can be read back afterwards.
 */
#include "mainwin/MeasurementTable.h"

#include <gtest/gtest.h>

#include "common/ScriptedDialogs.h"
#include "support/GraphMaker.h"

namespace dravik {
namespace {

using test::addLoggerGraph;
using test::addRadioGraph;
using test::at;
using test::minutes;

// The base of every timestamp in these tests; cells render it as 25.06.2012.
const double day = at(2012, 6, 25);
// Time values count days, so one minute is 1/1440 of a day.
const double minute = 1.0 / 1440;

class MeasurementTableTest : public ::testing::Test {
protected:
    QString cell(int row, int column) const { return workspace.dataTable.text(row, column); }
    // Collects every column of a row, empty cells included, so a whole row compares in one
    // assertion.
    QStringList row(int r) const {
        QStringList texts;
        for (int c = 0; c < workspace.dataTable.columnCount(); ++c)
            texts << cell(r, c);
        return texts;
    }
    // The rows of the current-value table that row 1 of the table repeats.
    void labelGraph(int i, const QString &parameter, const QString &unit) {
        // Graph i sits on row i + 1 of ttemp; row 1 of the measurement table joins column 2 and
        // column 4 as "parameter,unit", e.g. "Температура,°C".
        workspace.ttemp.setText(i + 1, 2, parameter);
        workspace.ttemp.setText(i + 1, 4, unit);
    }

    ScriptedDialogs dialogs;
    // dialogs is declared first, so it already exists when workspace is constructed from it.
    Workspace workspace{dialogs};
};

// In the logger layout each graph takes a pair of columns, time then value, so two graphs give
// four columns. Row 0 holds the logger name, row 1 the label and row 2 stays blank; points start
// on row 3.
TEST_F(MeasurementTableTest, LoggerLayoutListsTimesAndValuesOfEveryGraph) {
    addLoggerGraph(workspace, 0, 1, "Log1", {{day + 9.5 / 24, 21.456}, {day + 1, -3.0}});
    // Four points a minute apart from day, valued 55 to 58, as rows 3 to 6 show.
    addLoggerGraph(workspace, 0, 2, "Log1", minutes(day, 4, 55));
    labelGraph(0, "Температура", "°C");
    // The unit's leading spaces survive into the label.
    labelGraph(1, "Влажность", "  %");
    workspace.chart.setTimeRange(day - 1, day + 2);
    FillMeasurementTable(workspace.graphs, workspace.ttemp, workspace.chart.timeAxis(),
                         workspace.dataTable);

    EXPECT_EQ(workspace.dataTable.columnCount(), 4);
    EXPECT_EQ(workspace.dataTable.fixedRows(), 2);
    EXPECT_EQ(row(0), (QStringList{"Время измерения", "Log1", "Время измерения", "Log1"}));
    EXPECT_EQ(row(1), (QStringList{"", "Температура,°C", "", "Влажность,  %"}));
    EXPECT_EQ(row(2), (QStringList{"", "", "", ""}));
    // 21.456 is rounded to two places with a decimal comma; a time exactly at midnight drops its
    // clock part.
    EXPECT_EQ(row(3), (QStringList{"25.06.2012 9:30:00", "21,46", "25.06.2012", "55,00"}));
    EXPECT_EQ(row(4), (QStringList{"26.06.2012", "-3,00", "25.06.2012 0:01:00", "56,00"}));
    EXPECT_EQ(row(6), (QStringList{"", "", "25.06.2012 0:03:00", "58,00"}));
    // Graph 0 sets the length, the longer graph 1 raises it.
    EXPECT_EQ(workspace.dataTable.rowCount(), 7);
    // In the logger layout every column is 128 wide.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(workspace.dataTable.columnWidth(c), 128);
}

// Of 12000 visible points only every third is listed, so values step by 3 from 100.
TEST_F(MeasurementTableTest, TwelveThousandVisiblePointsAreListedEveryThirdOne) {
    addLoggerGraph(workspace, 1, 1, "Big", minutes(day, 20000));
    // PointList 100 to 12099 are visible.
    workspace.chart.setTimeRange(day + 100 * minute - 1e-9, day + 12099 * minute + 1e-9);
    FillMeasurementTable(workspace.graphs, workspace.ttemp, workspace.chart.timeAxis(),
                         workspace.dataTable);
    // Points 100, 103, ... 12097 make 4000 rows, plus three header rows: 11999 / 3 + 4 = 4003.
    EXPECT_EQ(workspace.dataTable.rowCount(), 11999 / 3 + 4);
    EXPECT_EQ(cell(3, 1), "100,00");
    EXPECT_EQ(cell(4, 1), "103,00");
    EXPECT_EQ(cell(workspace.dataTable.rowCount() - 1, 0), "03.07.2012 9:37:00");  // point 12097
}

// A graph with no point in range keeps its pair of columns but leaves them blank, even in row 0;
// the graphs after it keep their places.
TEST_F(MeasurementTableTest, GraphOutsideTheVisibleRangeKeepsItsColumnsEmpty) {
    addLoggerGraph(workspace, 1, 1, "A", minutes(day, 3, 1));
    // Starts ten days later, outside the range day to day + 1.
    addLoggerGraph(workspace, 1, 1, "Later", minutes(day + 10, 3, 2));
    addLoggerGraph(workspace, 1, 1, "C", minutes(day, 2, 3));
    workspace.chart.setTimeRange(day, day + 1);
    FillMeasurementTable(workspace.graphs, workspace.ttemp, workspace.chart.timeAxis(),
                         workspace.dataTable);
    EXPECT_EQ(row(0), (QStringList{"Время измерения", "A", "", "", "Время измерения", "C"}));
    EXPECT_EQ(row(3), (QStringList{"25.06.2012", "1,00", "", "", "25.06.2012", "3,00"}));
    // Three header rows plus the three points of A, the longest visible graph.
    EXPECT_EQ(workspace.dataTable.rowCount(), 6);
}

// The radio layout has one shared time column, taken from graph 0, then one value column per
// graph. Row 0 names each graph as "index/sensor".
TEST_F(MeasurementTableTest, RadioLayoutSharesGraphZerosTimesAndSkipsPauseMarkers) {
    // Graph 0 has a pause marker at minute 1 and a stored 0 at minute 2.
    addRadioGraph(
        workspace, "1", "S1", "Т", "°C",
        {{day, 20}, {day + minute, pauseMarker}, {day + 2 * minute, 0}, {day + 3 * minute, 22}});
    addRadioGraph(workspace, "2", "S2", "В", "%",
                  {{day, pauseMarker}, {day + minute, 40}, {day + 2 * minute, 41}});
    labelGraph(0, "Т", "°C");
    labelGraph(1, "В", "%");
    workspace.chart.setTimeRange(day, day + 1);
    FillMeasurementTable(workspace.graphs, workspace.ttemp, workspace.chart.timeAxis(),
                         workspace.dataTable);

    EXPECT_EQ(workspace.dataTable.columnCount(), 3);
    EXPECT_EQ(row(0), (QStringList{"Время измерения", "1/S1", "2/S2"}));
    EXPECT_EQ(row(1), (QStringList{"", "Т,°C", "В,%"}));
    // Graph 1's leading pause marker is skipped, so its first listed value, 40, moves up to row 3.
    EXPECT_EQ(row(3), (QStringList{"25.06.2012", "20,00", "40,00"}));
    // A missing reading stored as 0 is listed; the pause marker is not.
    EXPECT_EQ(row(4), (QStringList{"25.06.2012 0:02:00", "0,00", "41,00"}));
    EXPECT_EQ(row(5), (QStringList{"25.06.2012 0:03:00", "22,00", ""}));
    EXPECT_EQ(workspace.dataTable.rowCount(), 6);
    // In the radio layout the time column is 128 wide and each value column 64.
    EXPECT_EQ(workspace.dataTable.columnWidth(0), 128);
    EXPECT_EQ(workspace.dataTable.columnWidth(1), 64);
}

// Unlike the radio layout, the logger layout lists a pause marker, showing it as 0,00.
TEST_F(MeasurementTableTest, LoggerLayoutListsThePauseMarkerValue) {
    addLoggerGraph(workspace, 1, 1, "A", {{day, pauseMarker}});
    // A zero-length range still includes a point lying exactly on it.
    workspace.chart.setTimeRange(day, day);
    FillMeasurementTable(workspace.graphs, workspace.ttemp, workspace.chart.timeAxis(),
                         workspace.dataTable);
    EXPECT_EQ(row(3), (QStringList{"25.06.2012", "0,00"}));
}

// With the range set to 0..0, a graph without points shows its name in row 0, and the table keeps
// only its three header rows.
TEST_F(MeasurementTableTest, GraphWithoutPointsShowsOnlyItsHeadersWhenZeroIsVisible) {
    addLoggerGraph(workspace, 1, 1, "Empty");
    workspace.chart.setTimeRange(0, 0);
    FillMeasurementTable(workspace.graphs, workspace.ttemp, workspace.chart.timeAxis(),
                         workspace.dataTable);
    EXPECT_EQ(row(0), (QStringList{"Время измерения", "Empty"}));
    EXPECT_EQ(workspace.dataTable.rowCount(), 3);
}

TEST_F(MeasurementTableTest, EmptyRegistryClearsTheTable) {
    addLoggerGraph(workspace, 1, 1, "A", minutes(day, 3));
    workspace.chart.setTimeRange(day, day + 1);
    FillMeasurementTable(workspace.graphs, workspace.ttemp, workspace.chart.timeAxis(),
                         workspace.dataTable);
    // Filling again with no graphs has to blank every cell left by the first fill.
    workspace.graphs.clear();
    FillMeasurementTable(workspace.graphs, workspace.ttemp, workspace.chart.timeAxis(),
                         workspace.dataTable);
    for (int r = 0; r < workspace.dataTable.rowCount(); ++r)
        EXPECT_EQ(row(r).join(QString()), QString()) << r;
}

// measurementCellStyle colours only header row 0, by the layout of graph 0.
TEST_F(MeasurementTableTest, RowZeroTakesTheColoursByTheLayoutOfGraphZero) {
    addLoggerGraph(workspace, 1, 1, "A");
    addLoggerGraph(workspace, 1, 1, "B");
    // In the logger layout, column 0 of row 0 carries graph 0's colour and column 3 carries graph
    // 1's. Column 4 lies past the last pair.
    EXPECT_EQ(measurementCellStyle(workspace.graphs, 0, 0).textColor, 255);
    EXPECT_EQ(measurementCellStyle(workspace.graphs, 0, 3).textColor, 32768);
    EXPECT_EQ(measurementCellStyle(workspace.graphs, 0, 4).textColor, std::nullopt);
    EXPECT_EQ(measurementCellStyle(workspace.graphs, 1, 1).textColor, std::nullopt);

    workspace.graphs.clear();
    addRadioGraph(workspace, "1", "S", "Т", "");
    addRadioGraph(workspace, "2", "S", "Т", "");
    // In the radio layout the shared time column gets no colour, and column k takes graph k - 1's
    // colour.
    EXPECT_EQ(measurementCellStyle(workspace.graphs, 0, 0).textColor, std::nullopt);
    EXPECT_EQ(measurementCellStyle(workspace.graphs, 0, 2).textColor, workspace.graphs.at(1).color);
    EXPECT_EQ(measurementCellStyle(workspace.graphs, 0, 3).textColor, std::nullopt);

    FillMeasurementTable(workspace.graphs, workspace.ttemp, workspace.chart.timeAxis(),
                         workspace.dataTable);  // installs the hook the views ask
    EXPECT_EQ(workspace.dataTable.style(0, 1).textColor, workspace.graphs.at(0).color);
}

// Sets the filter's date limits ten days either side of the test day, so by default every point
// falls inside the time window.
class MeasurementFilterTest : public MeasurementTableTest {
protected:
    void SetUp() override {
        panel.filterXMinDate = day - 10;
        panel.filterXMaxDate = day + 10;
    }
    // A short name for the workspace's main window state, which holds the filter inputs.
    MainWindowState &panel = workspace.mainWindow;
};

// Each refusal shows at most one message, leaves the table untouched and opens no progress.
TEST_F(MeasurementFilterTest, RefusalsAndTheirMessages) {
    struct Case {
        const char *what;
        bool withGraph;
        bool byValue;
        bool byTime;
        QString minText;
        QString maxText;
        double minTime;
        QString message;  // empty: none
    };
    // An unreadable value limit refuses silently and wins over a bad time limit, as the last case
    // shows. With valid values, a late minimum time still gives the limits message.
    const std::vector<Case> cases = {
        {"empty registry", false, true, true, "20", "100", day, noDataToFilterMessage},
        {"no filter ticked", true, false, false, "20", "100", day, chooseFilterMessage},
        {"max below min", true, true, false, "20", "10", day, wrongFilterLimitsMessage},
        {"late min time", true, false, true, "20", "100", day + 11, wrongFilterLimitsMessage},
        {"late min time, both", true, true, true, "20", "100", day + 11, wrongFilterLimitsMessage},
        {"minus sign only", true, true, false, "-", "100", day, ""},
        {"comma only", true, true, false, "20", ",", day, ""},
        {"unreadable value with time filter", true, true, true, "abc", "1", day + 11, ""},
    };
    for (const Case &c : cases) {
        // A fresh workspace per case, so no message, cell text or progress caption carries over.
        ScriptedDialogs caseDialogs;
        Workspace ws{caseDialogs};
        if (c.withGraph)
            addLoggerGraph(ws, 1, 1, "A", minutes(day, 3, 20));
        // A marker that the table must still hold after a refused run.
        ws.dataTable.setText(0, 0, "before");
        ws.mainWindow.filterValueCheck = c.byValue;
        ws.mainWindow.filterDataCheck = c.byTime;
        ws.mainWindow.filterYMinText = c.minText;
        ws.mainWindow.filterYMaxText = c.maxText;
        ws.mainWindow.filterXMinDate = c.minTime;
        ws.mainWindow.filterXMaxDate = day + 10;
        runMeasurementFilter(ws.graphs, ws.ttemp, ws.mainWindow, ws.dataTable, ws.progress,
                             ws.dialogs);
        EXPECT_EQ(caseDialogs.messages(),
                  c.message.isEmpty() ? QStringList{} : QStringList{c.message})
            << c.what;
        EXPECT_EQ(ws.dataTable.text(0, 0), "before") << c.what;
        EXPECT_TRUE(ws.progress.shownCaptions().isEmpty()) << c.what;
    }
}

// With only the time filter ticked, reversed value limits go unchecked and all three points match.
TEST_F(MeasurementFilterTest, ReversedValuesWithOnlyTheTimeFilterAreNoError) {
    addLoggerGraph(workspace, 1, 1, "A", minutes(day, 3, 20));
    panel.filterDataCheck = true;
    panel.filterYMinText = "20";
    panel.filterYMaxText = "10";
    runMeasurementFilter(workspace.graphs, workspace.ttemp, workspace.mainWindow,
                         workspace.dataTable, workspace.progress, workspace.dialogs);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(cell(2, 1), "Найдено 3 знч.");
}

// Limits that are equal as numbers, "20" and "20,0", keep only points exactly at 20. 19.99 and
// 20.01 drop out, leaving 3 header rows + 2 = 5.
TEST_F(MeasurementFilterTest, EqualValueLimitsListExactlyThatValue) {
    addLoggerGraph(
        workspace, 1, 1, "A",
        {{day, 19.99}, {day + minute, 20}, {day + 2 * minute, 20.01}, {day + 3 * minute, 20}});
    panel.filterValueCheck = true;
    panel.filterYMinText = "20";
    panel.filterYMaxText = "20,0";
    runMeasurementFilter(workspace.graphs, workspace.ttemp, workspace.mainWindow,
                         workspace.dataTable, workspace.progress, workspace.dialogs);
    EXPECT_EQ(row(2), (QStringList{"", "Найдено 2 знч."}));
    EXPECT_EQ(row(3), (QStringList{"25.06.2012 0:01:00", "20,00"}));
    EXPECT_EQ(row(4), (QStringList{"25.06.2012 0:03:00", "20,00"}));
    EXPECT_EQ(workspace.dataTable.rowCount(), 5);
    // The progress caption appears once, and the progress is closed when the run ends.
    EXPECT_EQ(workspace.progress.shownCaptions(), QStringList{"Поиск значений..."});
    EXPECT_FALSE(workspace.progress.isOpen());
}

// Each time limit takes its date from the date picker and its clock from the time picker. Here
// that gives 12:01:30 to 12:04:30, matching 12:02, 12:03 and 12:04, valued 3 to 5.
TEST_F(MeasurementFilterTest, TimeLimitsJoinDatePickersWithTimePickers) {
    addLoggerGraph(workspace, 1, 1, "A", minutes(day + 0.5, 10, 1));  // 12:00 .. 12:09
    panel.filterDataCheck = true;
    panel.filterXMinDate = day + 0.9;  // the date part only counts
    // Only the clock of the time picker counts, so its year-2000 date is ignored.
    panel.filterXMinTime = at(2000, 1, 1, 12, 1, 30);
    panel.filterXMaxDate = day;
    panel.filterXMaxTime = at(1990, 5, 5, 12, 4, 30);
    runMeasurementFilter(workspace.graphs, workspace.ttemp, workspace.mainWindow,
                         workspace.dataTable, workspace.progress, workspace.dialogs);
    EXPECT_EQ(cell(2, 1), "Найдено 3 знч.");
    EXPECT_EQ(cell(3, 1), "3,00");
    EXPECT_EQ(cell(5, 1), "5,00");
}

// One graph's listing stops at 5000 matches, giving 5000 + 3 header rows = 5003. The 5000th point
// is minute 4999 = 3 days 11:19, shown as 28.06.2012 11:19.
TEST_F(MeasurementFilterTest, AGraphStopsAtFiveThousandMatches) {
    addLoggerGraph(workspace, 1, 1, "Big", minutes(day, 7000, 20, 0));
    addLoggerGraph(workspace, 1, 1, "Small", minutes(day, 2, 20, 0));
    panel.filterValueCheck = true;
    runMeasurementFilter(workspace.graphs, workspace.ttemp, workspace.mainWindow,
                         workspace.dataTable, workspace.progress, workspace.dialogs);
    EXPECT_EQ(cell(2, 1), "Найдено 5000 знч.");
    EXPECT_EQ(cell(2, 3), "Найдено 2 знч.");
    EXPECT_EQ(workspace.dataTable.rowCount(), 5003);
    EXPECT_EQ(cell(5002, 0), "28.06.2012 11:19:00");
    // Small has only two matches, so its cells below row 4 stay empty.
    EXPECT_EQ(cell(5002, 2), "");
}

// The radio filter skips pause markers but keeps a real 0.
TEST_F(MeasurementFilterTest, RadioArchiveSkipsPauseMarkersButListsZeros) {
    addRadioGraph(workspace, "1", "S1", "Т", "",
                  {{day, pauseMarker}, {day + minute, 0}, {day + 2 * minute, 5}});
    addRadioGraph(workspace, "2", "S2", "Т", "", {{day, 7}, {day + 3 * minute, pauseMarker}});
    panel.filterValueCheck = true;
    panel.filterYMinText = "-1";
    panel.filterYMaxText = "10";
    runMeasurementFilter(workspace.graphs, workspace.ttemp, workspace.mainWindow,
                         workspace.dataTable, workspace.progress, workspace.dialogs);
    EXPECT_EQ(workspace.dataTable.columnCount(), 3);
    // Radio count cells read "N знч." without the "Найдено" prefix used in the logger layout.
    EXPECT_EQ(row(2), (QStringList{"", "2 знч.", "1 знч."}));
    EXPECT_EQ(row(3), (QStringList{"25.06.2012 0:01:00", "0,00", "7,00"}));
    EXPECT_EQ(row(4), (QStringList{"25.06.2012 0:02:00", "5,00", ""}));
}

// The logger filter drops the pause marker even though the plain listing shows it. 0.00002 passes
// the 0 to 1 limits and rounds to 0,00.
TEST_F(MeasurementFilterTest, LoggerGraphsLoseThePauseMarkerValueToo) {
    addLoggerGraph(workspace, 1, 1, "A", {{day, pauseMarker}, {day + minute, 0.00002}});
    panel.filterValueCheck = true;
    panel.filterYMinText = "0";
    panel.filterYMaxText = "1";
    runMeasurementFilter(workspace.graphs, workspace.ttemp, workspace.mainWindow,
                         workspace.dataTable, workspace.progress, workspace.dialogs);
    EXPECT_EQ(row(2), (QStringList{"", "Найдено 1 знч."}));
    EXPECT_EQ(row(3), (QStringList{"25.06.2012 0:01:00", "0,00"}));
}

// The cell remembered before the filter run is the one restore returns and makes current, not the
// one remembered after it.
TEST_F(MeasurementFilterTest, RestoreRefillsAndReturnsTheCellOfTheFilterPress) {
    addLoggerGraph(workspace, 1, 1, "A", minutes(day, 10, 20, 0));
    workspace.chart.setTimeRange(day, day + 1);
    rememberMeasurementCell(workspace.mainWindow, 1, 7);
    panel.filterValueCheck = true;
    runMeasurementFilter(workspace.graphs, workspace.ttemp, workspace.mainWindow,
                         workspace.dataTable, workspace.progress, workspace.dialogs);
    rememberMeasurementCell(workspace.mainWindow, 0, 4);
    EXPECT_EQ(restoreMeasurementTable(workspace.graphs, workspace.ttemp, workspace.chart.timeAxis(),
                                      workspace.mainWindow, workspace.dataTable),
              (GridCell{1, 7}));
    EXPECT_EQ(panel.currentCell, (GridCell{1, 7}));
    EXPECT_EQ(cell(2, 1), "");  // the unfiltered view
    // Restore refills the unfiltered view: 10 points + 3 header rows = 13.
    EXPECT_EQ(workspace.dataTable.rowCount(), 13);
}

}  // namespace
}  // namespace dravik
