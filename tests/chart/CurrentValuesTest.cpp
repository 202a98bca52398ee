/*
 * Tests the current-values table ws.ttemp. FillCurrentTable writes the header row and one row per
 * graph. UpdateCurrentValues writes each graph's value at a pointer time and, for some graph
 * types, its scale factor. followPointer decides whether a pointer move gets through to an update.
 * Row 0 holds the headers and row i+1 belongs to graph i; column 3 holds the value and column 5
 * the factor, which is what the value and factor helpers read. Numbers use a decimal comma, and a
 * graph with no point for the time shows noData.
 */
#include "chart/CurrentValues.h"

#include <gtest/gtest.h>

#include "chart/ChartCoreFixture.h"
#include "chart/RelativeUnits.h"

namespace dravik::test {
namespace {

// The exact text a cell must hold for a graph that has no value at the pointer time.
const QString noData = QStringLiteral("no data");

class CurrentValuesTest : public ChartCoreFixture {
protected:
    QString value(int row) const { return ws.ttemp.text(row, 3); }
    QString factor(int row) const { return ws.ttemp.text(row, 5); }
};

TEST_F(CurrentValuesTest, ShowsTheFirstPointAtOrAfterThePointerTime) {
    addLogger(1, 1, {{1.0, 10.0}, {2.0, 20.0}, {3.0, 21.456}});
    struct Case {
        const char *name;
        double time;
        QString text;
    };
    // At 1.5 the first point at or after that time is (2, 20), shown as "20,00", and 21.456 rounds
    // to "21,46". At 0.5 the point (1, 10) lies after the pointer, yet the cell shows no data: a
    // time outside the graph's first-to-last span has no value.
    const Case cases[] = {
        {"equal to the first point", 1.0, "10,00"}, {"between two points", 1.5, "20,00"},
        {"equal to a middle point", 2.0, "20,00"},  {"equal to the last point", 3.0, "21,46"},
        {"before the first point", 0.5, noData},    {"after the last point", 3.5, noData},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UpdateCurrentValues(ws.graphs, ws.ttemp, ws.chartWindow, c.time);
        EXPECT_EQ(value(1), c.text);
        // The pointer time is stored even when the graph has no data for it.
        EXPECT_EQ(ws.chartWindow.pointerTime, c.time);
    }
}

TEST_F(CurrentValuesTest, GraphWithoutPointsHasNoData) {
    addLogger(1, 1);
    UpdateCurrentValues(ws.graphs, ws.ttemp, ws.chartWindow, 1.0);
    EXPECT_EQ(value(1), noData);
}

TEST_F(CurrentValuesTest, EqualTimesShowTheFirstOfThem) {
    // Two points share time 2; the first of them, 20, wins over 25.
    addLogger(1, 1, {{1.0, 10.0}, {2.0, 20.0}, {2.0, 25.0}, {3.0, 30.0}});
    UpdateCurrentValues(ws.graphs, ws.ttemp, ws.chartWindow, 1.5);
    EXPECT_EQ(value(1), QStringLiteral("20,00"));
}

TEST_F(CurrentValuesTest, TimePanelShowsThePointerTime) {
    UpdateCurrentValues(ws.graphs, ws.ttemp, ws.chartWindow, dayAt(41085, 9.5));
    EXPECT_EQ(ws.chartWindow.timePanelText, QStringLiteral("25.06.2012 9:30:00"));
    // A whole-day number shows only the date, with no time part.
    UpdateCurrentValues(ws.graphs, ws.ttemp, ws.chartWindow, 41085);
    EXPECT_EQ(ws.chartWindow.timePanelText, QStringLiteral("25.06.2012"));
}

TEST_F(CurrentValuesTest, ScaleFactorColumnFollowsThePointerForSomeTypesOnly) {
    // Relative units: the first two graphs have a second parameter beside them.
    Graph &type4 = addType4("P", "kPa", 0, 50, {{1, 3.0}, {2, 0.0}, {3, 5.0}});  // coeff 2
    Graph &radio = addRadio("CO2", "ppm", -1.5, 0.5f, {{1, 2.5}, {2, -1.5}});
    Graph &type0 = addLogger(0, 1, {{1, 21.0}});
    Graph &type6second = addType6(2, "", "", 0, 0, {{1, 21.0}});
    // Order matters: the rebuild switches the graphs to relative units, the fill writes the rows,
    // and the title step writes the type 0 and type 6 factors that the loop below expects to stay
    // unchanged.
    RebuildRelativeUnits(ws.graphs, ws.chart, ws.progress);
    FillCurrentTable(ws.graphs, ws.ttemp, ws.chartWindow);
    SetChartTitle(ws.graphs, ws.ttemp, ws.chart);
    ASSERT_TRUE(type4.isRelative && radio.isRelative && type0.isRelative && type6second.isRelative);
    ASSERT_EQ(factor(3), QStringLiteral("0,70"));

    struct Case {
        double time;
        QString type4, radio;
    };
    const Case cases[] = {
        {1.0, "0,5000", "1,2500"},
        {2.0, "+0,000", "-1,500"},  // displayed value 0: the offset with its sign
        {3.0, "0,5000", "-1,500"},  // radio: no data, column 5 kept
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time);
        UpdateCurrentValues(ws.graphs, ws.ttemp, ws.chartWindow, c.time);
        EXPECT_EQ(factor(1), c.type4);
        EXPECT_EQ(factor(2), c.radio);
        EXPECT_EQ(factor(3), QStringLiteral("0,70"));  // type 0: what the title step wrote
        EXPECT_EQ(factor(4), QStringLiteral("0,70"));  // type 6, second channel: likewise
    }
    // The radio graph's points end at time 2, so at time 3 it has no value.
    EXPECT_EQ(value(2), noData);
}

TEST_F(CurrentValuesTest, GraphsInTheirOwnUnitShowOne) {
    addType4("P", "kPa", 4, 20, {{1, 12.0}});
    // No rebuild is run, so neither graph is relative and both types show a factor of 1.
    addType6(1, "Q", "l", 0, 10, {{1, 5.0}});
    addLogger(1, 1, {{1, 5.0}});
    // Graph 3 is a type 1 logger; its factor cell must survive the update untouched.
    ws.ttemp.setText(3, 5, QStringLiteral("kept"));
    UpdateCurrentValues(ws.graphs, ws.ttemp, ws.chartWindow, 1.0);
    EXPECT_EQ(factor(1), QStringLiteral("1,00"));
    EXPECT_EQ(factor(2), QStringLiteral("1,00"));
    EXPECT_EQ(factor(3), QStringLiteral("kept"));
}

TEST_F(CurrentValuesTest, ShortDisplayedCurveKeepsTheScaleFactor) {
    Graph &graph = addType4("P", "kPa", 0, 50, {{1, 3.0}, {2, 4.0}});
    graph.isRelative = true;
    // The displayed curve is made to differ from the graph's points. Time 2 still gets its value 4
    // from the points, but the shorter displayed curve gives no counterpart at that time, so the
    // factor cell is left alone.
    graph.displaySeries->add(1, 6.0);
    ws.ttemp.setText(1, 5, QStringLiteral("kept"));
    UpdateCurrentValues(ws.graphs, ws.ttemp, ws.chartWindow, 2.0);
    EXPECT_EQ(value(1), QStringLiteral("4,00"));
    EXPECT_EQ(factor(1), QStringLiteral("kept"));
}

TEST_F(CurrentValuesTest, FillWritesHeadersAndTheRowOfEveryType) {
    struct Row {
        QString parameter, unit;
    };
    addLogger(0, 1);
    addLogger(0, 2);
    addLogger(1, 1);
    addLogger(2, 1);
    addLogger(2, 2);
    addLogger(3, 1);
    addLogger(3, 2);
    addType4("Pressure", "kPa", 0, 1);
    addType5("Flow", "m3/h", 0, 1);
    addType6(1, "Level", "m", 0, 1);
    addType4("Volt", "V", 0, 1, {}, 7);
    Graph &radio = addRadio("CO2", "ppm", 0, 1);
    radio.radioChannel = QStringLiteral("3");
    radio.sensorId = QStringLiteral("A17");
    // Type 9 is unknown and gets an empty parameter and unit.
    addLogger(9, 1);
    // Each type maps to a fixed parameter and unit. The leading spaces in the units are part of
    // the expected text and must match exactly.
    const Row rows[] = {
        {"Температура", "°C"},
        {"Влажность", "  %"},
        {"Температура", "  °C"},
        {"Температура 1", " °C"},
        {"Температура 2", " °C"},
        {"Температура рс", "°C"},
        {"Температура хс", "°C"},
        {"Pressure", " kPa"},
        {"Flow", " m3/h"},
        {"Level", " m"},
        {"Volt", " V"},
        {"CO2", "ppm"},
        {"", ""},
    };
    // Row 15 lies past the 13 graph rows; the fill must clear it.
    ws.ttemp.setText(15, 3, QStringLiteral("stale"));
    FillCurrentTable(ws.graphs, ws.ttemp, ws.chartWindow);

    const QStringList headers = {"№", "Имя", "Параметр", "Тек. знач.", "Ед. изм.", "М. коэфф."};
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(ws.ttemp.text(0, column), headers[column]);
    for (int i = 0; i < int(std::size(rows)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ws.ttemp.text(i + 1, 0), QString::number(i + 1));
        EXPECT_EQ(ws.ttemp.text(i + 1, 2), rows[i].parameter);
        EXPECT_EQ(ws.ttemp.text(i + 1, 4), rows[i].unit);
    }
    EXPECT_EQ(ws.ttemp.text(1, 1), QStringLiteral("Logger"));
    // A radio graph's name cell joins radioChannel and sensorId with a slash.
    EXPECT_EQ(ws.ttemp.text(12, 1), QStringLiteral("3/A17"));
    EXPECT_EQ(ws.ttemp.text(15, 3), QString());  // cleared
    // 13 graphs plus the header need only 14 rows, yet the table keeps 17. Together with the next
    // test this shows a row count of the larger of 17 and graphs plus one.
    EXPECT_EQ(ws.ttemp.rowCount(), 17);
}

// Adding a two-channel file to 15 graphs makes 17; each keeps its row.
TEST_F(CurrentValuesTest, SeventeenGraphsGetSeventeenRows) {
    // Graph i holds the single value i at time 1, so row 17 (graph 16) shows 16,00.
    for (int i = 0; i < 17; ++i)
        addLogger(1, 1, {{1, double(i)}});
    ws.chartWindow.pointerTime = 1;
    FillCurrentTable(ws.graphs, ws.ttemp, ws.chartWindow);
    // 17 graphs plus the header exceed the 17-row floor, so the table grows to 18 rows.
    EXPECT_EQ(ws.ttemp.rowCount(), 18);
    EXPECT_EQ(ws.ttemp.text(17, 0), QStringLiteral("17"));
    EXPECT_EQ(ws.ttemp.text(17, 3), QStringLiteral("16,00"));
    ws.graphs.erase(16);
    FillCurrentTable(ws.graphs, ws.ttemp, ws.chartWindow);
    EXPECT_EQ(ws.ttemp.rowCount(), 17);
}

TEST_F(CurrentValuesTest, FillReadsAtThePointerAsItIsNow) {
    addLogger(1, 1, {{1, 10.0}, {2, 20.0}});
    ws.chartWindow.pointerTime = 1;
    FillCurrentTable(ws.graphs, ws.ttemp, ws.chartWindow);
    EXPECT_EQ(value(1), QStringLiteral("10,00"));
    // Once the hook is set, the fill asks it for the time, reads the values there and stores that
    // time in pointerTime.
    ws.chartWindow.timeUnderPointer = [] { return 2.0; };
    FillCurrentTable(ws.graphs, ws.ttemp, ws.chartWindow);
    EXPECT_EQ(value(1), QStringLiteral("20,00"));
    EXPECT_EQ(ws.chartWindow.pointerTime, 2.0);
}

TEST_F(CurrentValuesTest, CellLookMarksValuesAndSegmentLists) {
    Graph &plain = addRadio("CO2", "ppm", 0, 1);
    Graph &segmented = addRadio("CO2", "ppm", 0, 1);
    segmented.segmentCount = 2;
    FillCurrentTable(ws.graphs, ws.ttemp, ws.chartWindow);

    // Value cells get the script font at 16 pixels in the graph's colour. Parameter cells are
    // styled only for a graph with segments, and then get size and colour but no font name.
    const CellStyle valueStyle = ws.ttemp.style(1, 3);
    EXPECT_EQ(valueStyle.fontName, QStringLiteral("Segoe Script"));
    EXPECT_EQ(valueStyle.fontPixelSize, 16);
    EXPECT_EQ(valueStyle.textColor, plain.color);
    EXPECT_EQ(ws.ttemp.style(1, 2), CellStyle{});  // no segments: default look
    const CellStyle parameterStyle = ws.ttemp.style(2, 2);
    EXPECT_EQ(parameterStyle.fontPixelSize, 16);
    EXPECT_EQ(parameterStyle.textColor, segmented.color);
    EXPECT_FALSE(parameterStyle.fontName.has_value());
    EXPECT_EQ(ws.ttemp.style(3, 3), CellStyle{});  // no graph in that row
    EXPECT_EQ(ws.ttemp.style(1, 4), CellStyle{});
    EXPECT_EQ(ws.ttemp.style(0, 1).bold, true);
    EXPECT_EQ(ws.ttemp.columnWidth(1), 93);

    // The look follows the graph's colour without a refill.
    plain.color = 255;
    EXPECT_EQ(ws.ttemp.style(1, 3).textColor, 255);
}

TEST_F(CurrentValuesTest, PointerMovesAreDroppedWhileSuppressed) {
    addLogger(1, 1, {{1, 10.0}, {2, 20.0}});
    int throttleStarts = 0;
    ws.chartWindow.mouse.startThrottleTimer = [&] { ++throttleStarts; };

    // The first move goes through and starts the throttle. A move during the throttle is dropped
    // until stopUpdateThrottle ends it.
    EXPECT_TRUE(followPointer(ws.graphs, ws.ttemp, ws.chartWindow, 1.0));
    EXPECT_EQ(throttleStarts, 1);
    EXPECT_FALSE(followPointer(ws.graphs, ws.ttemp, ws.chartWindow, 2.0));  // within the 20 ms
    EXPECT_EQ(value(1), QStringLiteral("10,00"));
    stopUpdateThrottle(ws.chartWindow.mouse);

    // A held left button and area-zoom mode each drop moves as well.
    ws.chartWindow.mouse.leftButtonHeld = true;
    EXPECT_FALSE(followPointer(ws.graphs, ws.ttemp, ws.chartWindow, 2.0));
    ws.chartWindow.mouse.leftButtonHeld = false;
    ws.chartWindow.mouse.areaZoomMode = true;
    EXPECT_FALSE(followPointer(ws.graphs, ws.ttemp, ws.chartWindow, 2.0));
    ws.chartWindow.mouse.areaZoomMode = false;
    EXPECT_TRUE(followPointer(ws.graphs, ws.ttemp, ws.chartWindow, 2.0));
    EXPECT_EQ(value(1), QStringLiteral("20,00"));
}

}  // namespace
}  // namespace dravik::test
