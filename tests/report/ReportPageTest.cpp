/*
 * Checks the report table that reportCells builds from a workspace's graphs and its current-values
 * table. The first test fills the current-values table with FillCurrentTable and then overwrites
 * two scale cells. It then checks the order of the cells, their texts and fills, and the
 * rectangles of one row. The second test checks that an empty workspace yields no cells.
 */
#include "report/ReportPage.h"

#include <gtest/gtest.h>

#include "chart/CurrentValues.h"
#include "common/ScriptedDialogs.h"
#include "support/GraphMaker.h"

namespace dravik::test {
namespace {

TEST(ReportPage, TheTableListsTheShownGraphsByTheCellRule) {
    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
    addLoggerGraph(workspace, 1, 1, "Sklad", {{41085, 20}});
    addScaledGraph(workspace, "Ток", "мА", 4, 6.25f, {{41085, 12}});
    addLoggerGraph(workspace, 6, 2, "Pech", {{41085, 300}});
    addRadioGraph(workspace, "1", "1021", "T", "oC", {{41085, 21}});
    Graph &hidden = addLoggerGraph(workspace, 0, 1, "Hidden", {{41085, 5}});
    // Registry index 4 is added last, so hiding it leaves the indexes of the four shown graphs
    // unshifted.
    hidden.displaySeries->active = false;  // the graph filter hides it
    FillCurrentTable(workspace.graphs, workspace.ttemp, workspace.chartWindow);
    // Current-values row r+1 belongs to report row r, and its column 5 feeds report column 4: row
    // 1 lands in row 0 ("Sklad") and row 3 in row 2 ("Pech").
    workspace.ttemp.setText(1, 5, "1,43");  // as the chart title step writes it
    workspace.ttemp.setText(3, 5, "0,70");

    const std::vector<ReportCell> cells = reportCells(workspace.graphs, workspace.ttemp);
    // There are four shown graphs, five cells each, laid out row by row.
    ASSERT_EQ(cells.size(), 4u * 5);
    // Row keys are registry indexes, rows follow each other without gaps.
    EXPECT_EQ(cells[15].graph, 3);
    EXPECT_EQ(cells[15].row, 3);
    // Texts: the scale factor only for logger types 0, 1, 2, 3 and 6.
    const auto textOf = [&cells](int row, int column) {
        return cells[size_t(row * 5 + column)].text;
    };
    EXPECT_EQ(textOf(0, 1), "Sklad");
    EXPECT_EQ(textOf(0, 2), "Температура");
    EXPECT_EQ(textOf(0, 4), "1,43");
    EXPECT_EQ(textOf(1, 2), "Ток");
    // The unit text carries a leading blank.
    EXPECT_EQ(textOf(1, 3), " мА");
    EXPECT_EQ(textOf(1, 4), "");  // type 4
    EXPECT_EQ(textOf(2, 4), "0,70");
    EXPECT_EQ(textOf(3, 1), "1/1021");
    EXPECT_EQ(textOf(3, 4), "");  // radio
    // Column 0 is a swatch filled with the graph's colour and has no text.
    EXPECT_EQ(cells[0].fill, workspace.graphs.at(0).color);
    EXPECT_TRUE(cells[0].text.isEmpty());

    // The cell rule, on the second row.
    const double top = 75.59035591 + 22 + 61;
    const double left = 721.89023;
    const double w = 62.42517;
    const QRectF expected[] = {
        {left, top + 5, 15, 15},
        {left + w - 40, top, w + 20, 22},
        {left + 2 * w - 40 + 20, top, w + 30, 22},
        {left + 3 * w - 40 + 50, top, w, 22},
        {left + 4 * w - 40 + 50, top, w, 22},
    };
    // Each coordinate is compared separately, so a failure names the exact edge and the column.
    for (int column = 0; column < 5; ++column) {
        SCOPED_TRACE(column);
        const QRectF r = cells[size_t(5 + column)].rect;
        EXPECT_DOUBLE_EQ(r.left(), expected[column].left());
        EXPECT_DOUBLE_EQ(r.top(), expected[column].top());
        EXPECT_DOUBLE_EQ(r.width(), expected[column].width());
        EXPECT_DOUBLE_EQ(r.height(), expected[column].height());
    }
}

TEST(ReportPage, NoGraphShownMakesAnEmptyTable) {
    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
    EXPECT_TRUE(reportCells(workspace.graphs, workspace.ttemp).empty());
}

}  // namespace
}  // namespace dravik::test
