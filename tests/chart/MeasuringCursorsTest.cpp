// The measuring cursors: where they are placed and moved, and the table of the two
// moments on a small fixture whose answers are worked out by hand.

#include "chart/MeasuringCursors.h"

#include <gtest/gtest.h>

#include "chart/ChartCoreFixture.h"
#include "radio/RadioImport.h"

namespace dravik::test {
namespace {

const QString noData = QStringLiteral("no data");

// 25.06.2012 at hh:mm.
double clock(int hour, int minute) {
    return 41085 + hour / 24.0 + minute / 1440.0;
}

class MeasuringCursorsTest : public ChartCoreFixture {
protected:
    MeasuringCursorsTest() {
        // A logger graph ten minutes a point: 1, 4, 2, 7 from 10:00 to 10:30.
        addLogger(1, 1,
                  {{clock(10, 0), 1}, {clock(10, 10), 4}, {clock(10, 20), 2}, {clock(10, 30), 7}});
        // A radio graph with a pause from 10:10 to 10:20, its edges marked.
        addRadio(QStringLiteral("Давление"), QStringLiteral("кПа"), 0, 1,
                 {{clock(10, 0), 5},
                  {clock(10, 10), pauseMarkerValue},
                  {clock(10, 20), pauseMarkerValue},
                  {clock(10, 30), 8}});
        // A graph the graph filter hides.
        addLogger(1, 1, {{clock(10, 0), 100}}).displaySeries->active = false;
    }

    // The texts of the cursor table's data rows from column 4 (A) on.
    std::vector<QStringList> figures(double a, double b) {
        MeasuringCursors cursors;
        cursors.on = true;
        cursors.a = a;
        cursors.b = b;
        TextGrid table(1, 1);
        setUpCursorTable(table);
        FillCursorTable(ws.graphs, cursors, table);
        std::vector<QStringList> rows;
        for (int r = 1; r < table.rowCount(); ++r) {
            QStringList cells;
            for (int c = 4; c < table.columnCount(); ++c)
                cells.append(table.text(r, c));
            rows.push_back(cells);
        }
        return rows;
    }
};

TEST_F(MeasuringCursorsTest, ReadsBothMomentsOfEveryShownGraph) {
    struct Case {
        const char *name;
        double a, b;
        QStringList logger, radio;
    };
    const Case cases[] = {
        // Between points the later point counts; 2 and 4 lie between 10:05 and 10:25.
        {"between points",
         clock(10, 5),
         clock(10, 25),
         {"4,00", "7,00", "3,00", "0:20:00", "9,0000", "2", "4", "3,000"},
         {"0,00", "8,00", "8,00", "0:20:00", "24,0000", "1E-5", "1E-5", "0,000"}},
        // A on the marker at the start of the pause reads the marker.
        {"on a pause marker",
         clock(10, 10),
         clock(10, 30),
         {"4,00", "7,00", "3,00", "0:20:00", "9,0000", "2", "7", "4,333"},
         {"0,00", "8,00", "8,00", "0:20:00", "24,0000", "1E-5", "8", "2,667"}},
        // Outside the data: no values, but the range still has its figures.
        {"before the first and after the last point",
         clock(9, 0),
         clock(11, 0),
         {noData, noData, "", "2:00:00", "", "1", "7", "3,500"},
         {noData, noData, "", "2:00:00", "", "1E-5", "8", "3,250"}},
        // A after B: the change and the time are negative, the slope is not.
        {"A after B",
         clock(10, 25),
         clock(10, 5),
         {"7,00", "4,00", "-3,00", "-0:20:00", "9,0000", "2", "4", "3,000"},
         {"8,00", "0,00", "-8,00", "-0:20:00", "24,0000", "1E-5", "1E-5", "0,000"}},
        // Both on one moment: no time between them, so no slope.
        {"both at one time",
         clock(10, 20),
         clock(10, 20),
         {"2,00", "2,00", "0,00", "0:00:00", "", "2", "2", "2,000"},
         {"0,00", "0,00", "0,00", "0:00:00", "", "1E-5", "1E-5", "0,000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = figures(c.a, c.b);
        ASSERT_EQ(rows.size(), 2u);  // the hidden graph is left out
        EXPECT_EQ(rows[0], c.logger);
        EXPECT_EQ(rows[1], c.radio);
    }
}

TEST_F(MeasuringCursorsTest, RowsNameTheGraphsAsTheCurrentValueTableDoes) {
    MeasuringCursors cursors;
    cursors.on = true;
    TextGrid table(1, 1);
    setUpCursorTable(table);
    FillCursorTable(ws.graphs, cursors, table);
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.text(0, 4), QStringLiteral("A"));
    EXPECT_EQ(table.text(1, 0), QStringLiteral("1"));
    EXPECT_EQ(table.text(1, 2), QStringLiteral("Температура"));
    EXPECT_EQ(table.text(1, 3), QStringLiteral("°C"));
    EXPECT_EQ(table.text(2, 0), QStringLiteral("2"));
    EXPECT_EQ(table.text(2, 2), QStringLiteral("Давление"));
    EXPECT_EQ(table.text(2, 3), QStringLiteral("кПа"));

    // Switched off, the table keeps its headers only.
    cursors.on = false;
    FillCursorTable(ws.graphs, cursors, table);
    EXPECT_EQ(table.rowCount(), 1);
}

TEST(MeasuringCursors, DurationTextAddsDaysAndSign) {
    const double second = 1.0 / 86400;
    struct Case {
        double days;
        const char *text;
    };
    const Case cases[] = {
        {0, "0:00:00"},
        {59.6 * second, "0:01:00"},  // rounded to the second
        {(23 * 3600 + 59 * 60 + 59) * second, "23:59:59"},
        {1, "1 д 0:00:00"},
        {3 + (4 * 3600 + 5 * 60 + 6) * second, "3 д 4:05:06"},
        {-second, "-0:00:01"},
        {-1.5, "-1 д 12:00:00"},
        {-0.4 * second, "0:00:00"},  // rounds to nothing: no sign
    };
    for (const Case &c : cases)
        EXPECT_EQ(durationText(c.days), QString::fromUtf8(c.text)) << c.days;
}

TEST(MeasuringCursors, PlacedAtThirdsAndBroughtBackIntoView) {
    MeasuringCursors cursors;
    EXPECT_TRUE(toggleCursors(cursors, {30, 60}));
    EXPECT_EQ(cursors.a, 40);
    EXPECT_EQ(cursors.b, 50);
    EXPECT_FALSE(toggleCursors(cursors, {30, 60}));

    // Switched on again in another view: placed anew.
    toggleCursors(cursors, {0, 3});
    EXPECT_EQ(cursors.a, 1);
    EXPECT_EQ(cursors.b, 2);

    // After panning only the cursor that left the view comes back, to its own third.
    EXPECT_EQ(cursorSide(cursors.a, {1.5, 4.5}), CursorSide::Before);
    EXPECT_EQ(cursorSide(cursors.b, {1.5, 4.5}), CursorSide::Inside);
    EXPECT_EQ(cursorSide(5, {1.5, 4.5}), CursorSide::After);
    bringCursorsIntoView(cursors, {1.5, 4.5});
    EXPECT_EQ(cursors.a, 2.5);
    EXPECT_EQ(cursors.b, 2);

    // Brought into view while off: switched on at the thirds.
    cursors.on = false;
    bringCursorsIntoView(cursors, {0, 30});
    EXPECT_TRUE(cursors.on);
    EXPECT_EQ(cursors.a, 10);
    EXPECT_EQ(cursors.b, 20);
}

TEST(MeasuringCursors, ArrowKeysMoveTheLastDraggedCursorByPixels) {
    MeasuringCursors cursors;
    cursors.on = true;
    cursors.a = 10;
    cursors.b = 20;
    // 100 days over 400 pixels: a quarter of a day a pixel.
    cursors.lastDragged = CursorId::A;
    nudgeCursor(cursors, {0, 100}, 400, 1);
    EXPECT_DOUBLE_EQ(cursors.a, 10.25);
    EXPECT_EQ(cursors.b, 20);
    cursors.lastDragged = CursorId::B;
    nudgeCursor(cursors, {0, 100}, 400, -10);
    EXPECT_DOUBLE_EQ(cursors.b, 17.5);
    EXPECT_DOUBLE_EQ(cursors.a, 10.25);
}

}  // namespace
}  // namespace dravik::test
