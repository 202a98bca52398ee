/*
 * Checks the summary table that FillSummaryTable writes into comtable: a header row, then one row
 * per graph. Each graph row gives its number, name, parameter, unit, first and last measurement
 * times and point count. Tests build graphs through the GraphMaker helpers, fill the table and
 * compare rows as text. A radio graph with segments takes its times and count from its segments in
 * the segment map. The table keeps 17 rows until more graphs need more, and selectSummaryGraph
 * maps a clicked row back to a graph index in the main window state.
 */
#include "mainwin/SummaryTable.h"

#include <gtest/gtest.h>

#include "common/ScriptedDialogs.h"
#include "support/GraphMaker.h"

namespace dravik {
namespace {

using test::addLoggerGraph;
using test::addRadioGraph;
using test::addScaledGraph;
using test::at;

class SummaryTableTest : public ::testing::Test {
protected:
    QStringList row(int r) const {
        QStringList texts;
        for (int c = 0; c < workspace.comtable.columnCount(); ++c)
            texts << workspace.comtable.text(r, c);
        return texts;
    }

    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
};

TEST_F(SummaryTableTest, EmptyRegistryShowsOnlyTheHeaders) {
    // Stale text that the fill must clear.
    workspace.comtable.setText(3, 3, QStringLiteral("old"));
    FillSummaryTable(workspace.graphs, workspace.segments, workspace.comtable);
    EXPECT_EQ(row(0), (QStringList{"№", "Имя", "Изм. параметр", "Ед. изм.", "Начало измерений",
                                   "Конец измерений", "Кол-во изм."}));
    // The header row plus 16 blank rows, even with no graphs.
    EXPECT_EQ(workspace.comtable.rowCount(), 17);
    EXPECT_EQ(workspace.comtable.columnCount(), 7);
    for (int r = 1; r < 17; ++r)
        EXPECT_EQ(row(r).join(QString()), QString()) << r;
    EXPECT_EQ(workspace.comtable.columnWidth(0), 31);
    EXPECT_EQ(workspace.comtable.columnWidth(6), 83);
}

// Logger type and channel pick the parameter and unit; the unknown type 9 leaves both cells empty.
TEST_F(SummaryTableTest, ParameterAndUnitFollowTheLoggerType) {
    struct Case {
        int type;
        int channel;
        QString parameter;
        QString unit;
    };
    const std::vector<Case> cases = {
        {0, 1, "Температура", "°C"},    {0, 2, "Влажность", "%"},
        {1, 1, "Температура", "°C"},    {2, 1, "Температура 1", "°C"},
        {2, 2, "Температура 2", "°C"},  {3, 1, "Температура РС", "°C"},
        {3, 2, "Температура ХС", "°C"}, {9, 1, "", ""},
    };
    for (const Case &c : cases)
        addLoggerGraph(workspace, c.type, c.channel, "Log");
    // A scaled graph shows the parameter and unit it was given, leading space included.
    Graph &scaled = addScaledGraph(workspace, "Давление", " кПа", 4, 6.25f);
    addRadioGraph(workspace, "3", "A17", "Ток", "мА");
    FillSummaryTable(workspace.graphs, workspace.segments, workspace.comtable);

    for (size_t i = 0; i < cases.size(); ++i) {
        // Row 0 holds the headers, so case i sits on row i + 1, and column 0 numbers the row.
        const int r = static_cast<int>(i) + 1;
        EXPECT_EQ(row(r).mid(0, 4),
                  (QStringList{QString::number(r), "Log", cases[i].parameter, cases[i].unit}))
            << "type " << cases[i].type << " channel " << cases[i].channel;
    }
    EXPECT_EQ(row(9).mid(1, 3), (QStringList{scaled.loggerName(), "Давление", " кПа"}));
    // A radio graph is named "index/sensor".
    EXPECT_EQ(row(10).mid(0, 4), (QStringList{"10", "3/A17", "Ток", "мА"}));
}

// Start and end come from the earliest and latest times, not from point order. The 12:00 point
// comes last in the list but changes neither.
TEST_F(SummaryTableTest, TimesAndCountsOfTheFullData) {
    addLoggerGraph(
        workspace, 1, 1, "A",
        {{at(2012, 6, 25, 9, 30), 20.0}, {at(2012, 6, 26), 21.0}, {at(2012, 6, 25, 12), 1}});
    addLoggerGraph(workspace, 1, 1, "Empty");
    FillSummaryTable(workspace.graphs, workspace.segments, workspace.comtable);
    EXPECT_EQ(row(1).mid(4), (QStringList{"25.06.2012 9:30:00", "26.06.2012", "3"}));
    // No points: the time and count cells stay empty.
    EXPECT_EQ(row(2).mid(4), (QStringList{"", "", ""}));
}

// For a radio graph with segments, the times span all of its segments and the count sums their
// points: 2 + 1 + 3 = 6. The start is segment 1's 8:00, not the full series' midnight.
TEST_F(SummaryTableTest, RadioGraphWithSegmentsSpansAllOfThem) {
    addLoggerGraph(workspace, 1, 1, "First");
    Graph &radio =
        addRadioGraph(workspace, "2", "S5", "Т", "°C", {{at(2020, 1, 1), 1}, {at(2020, 1, 5), 2}});
    const std::vector<test::PointList> pieces = {
        {{at(2020, 1, 1, 8), 1}, {at(2020, 1, 2), 2}},
        {{at(2020, 1, 3), 3}},
        {{at(2020, 1, 4), 4}, {at(2020, 1, 4, 6), 5}, {at(2020, 1, 4, 23, 59, 59), 6}},
    };
    for (size_t k = 0; k < pieces.size(); ++k) {
        auto segment =
            std::make_unique<Segment>(radio.radioIndex, static_cast<int>(k) + 1, "Т", "°C");
        for (const auto &[t, v] : pieces[k])
            segment->series->add(t, v);
        workspace.segments.insert(std::move(segment));
    }
    // The segment count bounds which segment numbers belong to this graph.
    radio.segmentCount = 3;
    // A segment of another graph under a neighbouring key takes no part.
    workspace.segments.insert(std::make_unique<Segment>(radio.radioIndex + 1, 1, "x", "y"));
    FillSummaryTable(workspace.graphs, workspace.segments, workspace.comtable);
    EXPECT_EQ(row(2).mid(4), (QStringList{"01.01.2020 8:00:00", "04.01.2020 23:59:59", "6"}));

    radio.fullSeries->clear();  // no measurement: nothing to show, segments or not
    FillSummaryTable(workspace.graphs, workspace.segments, workspace.comtable);
    EXPECT_EQ(row(2).mid(4), (QStringList{"", "", ""}));
}

// Seventeen graphs need 18 rows; removing one shrinks the table back to 17.
TEST_F(SummaryTableTest, SeventeenGraphsGrowTheTableByOneRow) {
    for (int i = 0; i < 17; ++i)
        addLoggerGraph(workspace, 1, 1, QStringLiteral("L%1").arg(i));
    FillSummaryTable(workspace.graphs, workspace.segments, workspace.comtable);
    EXPECT_EQ(workspace.comtable.rowCount(), 18);
    EXPECT_EQ(row(17).mid(0, 2), (QStringList{"17", "L16"}));

    workspace.graphs.erase(16);
    FillSummaryTable(workspace.graphs, workspace.segments, workspace.comtable);
    EXPECT_EQ(workspace.comtable.rowCount(), 17);
}

// Only the name cells of graph rows take the graph's colour; headers, empty rows and other columns
// keep the default style.
TEST_F(SummaryTableTest, NameColumnTakesTheGraphColour) {
    addLoggerGraph(workspace, 1, 1, "A");
    addLoggerGraph(workspace, 1, 1, "B");
    FillSummaryTable(workspace.graphs, workspace.segments, workspace.comtable);
    const GridSource &grid = workspace.comtable;
    EXPECT_EQ(grid.style(1, 1).textColor, 255);    // red
    EXPECT_EQ(grid.style(2, 1).textColor, 32768);  // green
    EXPECT_EQ(grid.style(0, 1), CellStyle{});
    EXPECT_EQ(grid.style(3, 1), CellStyle{});
    EXPECT_EQ(grid.style(1, 2), CellStyle{});
}

// Rows 1 to 4 map to graphs 0 to 3. The header row and a row with no graph return false and leave
// the selection alone.
TEST_F(SummaryTableTest, RightClickSelectsOnlyGraphRows) {
    for (int i = 0; i < 4; ++i)
        addLoggerGraph(workspace, 1, 1, "A");
    FillSummaryTable(workspace.graphs, workspace.segments, workspace.comtable);
    workspace.mainWindow.selectedGraph = 2;
    EXPECT_FALSE(selectSummaryGraph(workspace.graphs, workspace.mainWindow, 5));
    EXPECT_FALSE(selectSummaryGraph(workspace.graphs, workspace.mainWindow, 0));
    EXPECT_EQ(workspace.mainWindow.selectedGraph, 2);
    EXPECT_TRUE(selectSummaryGraph(workspace.graphs, workspace.mainWindow, 4));
    EXPECT_EQ(workspace.mainWindow.selectedGraph, 3);
}

}  // namespace
}  // namespace dravik
