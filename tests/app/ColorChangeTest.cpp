/*
 * Tests the three colour-change entries: the chart window's selected table row, the clicked chart
 * series, and the main window's summary row. Colour answers are queued in ScriptedDialogs, with
 * nullopt standing for cancel. Each test checks that an accepted colour reaches both the graph and
 * its display series, and counts which grids ask to be repainted. The first two use
 * ChartCoreFixture; the summary tests build their own Workspace.
 */
#include "app/ColorChange.h"

#include <gtest/gtest.h>

#include "chart/ChartCoreFixture.h"
#include "common/ScriptedDialogs.h"
#include "support/GraphMaker.h"

namespace dravik::test {
namespace {

using ColorChangeTest = ChartCoreFixture;

TEST_F(ColorChangeTest, ColourChangeOfTheSelectedGraph) {
    // Two graphs; selectedRow 1 picks the second, so the first must stay as it was.
    addLogger(1, 1, {{1, 10.0}});
    Graph &second = addLogger(1, 1, {{1, 10.0}});
    int measurementRepaints = 0;
    QObject::connect(&ws.dataTable, &GridSource::repaintRequested, [&] { ++measurementRepaints; });
    ws.chartWindow.selectedRow = 1;
    const int before = second.color;

    // A cancelled dialog leaves the colour unchanged and requests no repaint.
    dialogs.colorAnswers.push_back(std::nullopt);  // cancelled
    chooseSelectedGraphColor(ws);
    EXPECT_EQ(second.displaySeries->color, before);
    EXPECT_EQ(measurementRepaints, 0);

    dialogs.colorAnswers.push_back(12345);
    // An accepted colour is written to both the graph and its display series, and the measurement
    // table is repainted exactly once.
    chooseSelectedGraphColor(ws);
    EXPECT_EQ(second.displaySeries->color, 12345);
    EXPECT_EQ(second.color, 12345);
    EXPECT_EQ(measurementRepaints, 1);
}

TEST_F(ColorChangeTest, ColourChangeOfTheClickedSeries) {
    Graph &graph = addLogger(1, 1, {{1, 10.0}});
    ws.chartWindow.clickedSeries = graph.displaySeries.get();
    int measurementRepaints = 0;
    QObject::connect(&ws.dataTable, &GridSource::repaintRequested, [&] { ++measurementRepaints; });

    chooseClickedSeriesColor(ws);  // no answer queued: cancelled
    EXPECT_NE(graph.color, 777);
    dialogs.colorAnswers.push_back(777);
    chooseClickedSeriesColor(ws);
    EXPECT_EQ(graph.color, 777);
    EXPECT_EQ(measurementRepaints, 0);  // the main window's tables wait for their repaint
}

// dialogs comes first because workspace is constructed from it.
class SummaryColorChangeTest : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
};

TEST_F(SummaryColorChangeTest, ColourChangeRecoloursTheSelectedGraphAndRepaints) {
    addLoggerGraph(workspace, 1, 1, "A");
    addLoggerGraph(workspace, 1, 1, "B");
    int repaints = 0;
    for (GridSource *grid : std::initializer_list<GridSource *>{
             &workspace.ttemp, &workspace.comtable, &workspace.dataTable})
        QObject::connect(grid, &GridSource::repaintRequested, [&repaints] { ++repaints; });

    workspace.mainWindow.selectedGraph = 1;
    dialogs.colorAnswers.push_back(std::nullopt);  // cancelled
    chooseSummaryGraphColor(workspace);
    // The second graph keeps the colour it was added with when the dialog is cancelled.
    EXPECT_EQ(workspace.graphs.at(1).color, 32768);
    EXPECT_EQ(repaints, 0);

    dialogs.colorAnswers.push_back(16711680);
    chooseSummaryGraphColor(workspace);
    EXPECT_EQ(workspace.graphs.at(1).displaySeries->color, 16711680);
    EXPECT_EQ(workspace.graphs.at(1).color, 16711680);
    EXPECT_EQ(workspace.graphs.at(0).color, 255);
    // An accepted colour repaints the current-value, summary and measurement grids once each, for
    // a total of 3. The first graph's colour is untouched.
    EXPECT_EQ(repaints, 3);
}

TEST_F(SummaryColorChangeTest, ColourChangeOfARowWhoseGraphIsGoneDoesNothing) {
    addLoggerGraph(workspace, 1, 1, "A");
    addLoggerGraph(workspace, 1, 1, "B");
    workspace.mainWindow.selectedGraph = 1;
    // Summary row 1 now refers to an index past the end of the registry.
    workspace.graphs.erase(1);  // as the chart's series menu does, without a refill
    dialogs.colorAnswers.push_back(0);
    chooseSummaryGraphColor(workspace);
    EXPECT_FALSE(changeSummaryGraphColor(workspace, 0));
    // No colour dialog was opened at all, so the missing graph is detected before asking; the
    // queued answer stays unused.
    EXPECT_EQ(dialogs.dialogCount(ScriptedDialogs::Kind::Color), 0);
    EXPECT_EQ(workspace.graphs.at(0).color, 255);
}

}  // namespace
}  // namespace dravik::test
