/*
 * Tests the chart's parameter filter. FillGraphFilter builds the drop-down list and picks an
 * index, rememberFilterGraph records the first graph of the current choice, and applyGraphFilter
 * either shows only the chosen parameter's graphs in real units on a converted value axis or
 * brings all graphs back in relative units. choose() follows the order the window uses: remember
 * first, then set the index, then apply. VisibleMax and VisibleMin give one graph's extremes
 * inside the time axis and a value band, or noVisibleValue when there are none.
 */
#include "chart/GraphFilter.h"

#include <gtest/gtest.h>

#include "common/ScriptedDialogs.h"
#include "support/GraphMaker.h"

namespace dravik {
namespace {

using test::addScaledGraph;
using test::PointList;

const QString temperature = QStringLiteral("Температура");
const QString humidity = QStringLiteral("Влажность");

class GraphFilterTest : public ::testing::Test {
protected:
    // Shows a graph in relative units, as the relative-units rebuild leaves it.
    static void makeRelative(Graph &graph) {
        // Reproduces the relative conversion coeff × (y − offset); with coeff 2 and offset 0, the
        // points 5, 30, 150 are drawn as 10, 60, 300.
        graph.displaySeries->copyFrom(*graph.fullSeries);
        for (double &y : graph.displaySeries->mutableYs())
            y = static_cast<double>(graph.coeff) * (y - graph.offset);
        graph.isRelative = true;
    }
    // Opens the list and picks `item`, as the user does.
    void choose(int item) {
        // Must run before the index changes, so previousFilterGraph describes the choice being
        // left.
        rememberFilterGraph(workspace.graphs, workspace.chartWindow);
        workspace.chartWindow.graphFilterIndex = item;
        applyGraphFilter(workspace.graphs, workspace.chart, workspace.chartWindow, workspace.ttemp,
                         workspace.progress);
    }
    std::vector<double> shown(int graph) const {
        const auto &ys = workspace.graphs.at(graph).displaySeries->ys();
        // Copied into a std::vector so the expectations can compare it with vector literals.
        return {ys.begin(), ys.end()};
    }

    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
};

TEST_F(GraphFilterTest, ListHoldsEachParameterOnceInOrderOfFirstOccurrence) {
    addScaledGraph(workspace, humidity, "%", 0, 1);
    addScaledGraph(workspace, temperature, "°C", 0, 1);
    addScaledGraph(workspace, humidity, "%", 0, 1);
    // A differently cased name counts as a separate parameter.
    addScaledGraph(workspace, "температура", "°C", 0, 1);  // case matters
    int notified = 0;
    QObject::connect(&workspace.chartWindow, &ChartWindowState::controlsChanged,
                     [&notified] { ++notified; });

    FillGraphFilter(workspace.graphs, workspace.chartWindow, temperature);
    // Item 0 is the show-all entry, and parameters follow in order of first occurrence, so
    // temperature lands at index 2.
    EXPECT_EQ(workspace.chartWindow.graphFilterItems,
              (QStringList{"Показать все", humidity, temperature, "температура"}));
    EXPECT_EQ(workspace.chartWindow.graphFilterIndex, 2);
    // Each fill emits controlsChanged once.
    EXPECT_EQ(notified, 1);

    // An unknown or empty parameter selects the show-all item.
    FillGraphFilter(workspace.graphs, workspace.chartWindow, "Давление");
    EXPECT_EQ(workspace.chartWindow.graphFilterIndex, 0);
    FillGraphFilter(workspace.graphs, workspace.chartWindow, QString());
    EXPECT_EQ(workspace.chartWindow.graphFilterIndex, 0);
}

TEST_F(GraphFilterTest, DropDownRemembersTheFirstGraphOfTheSelectedParameter) {
    addScaledGraph(workspace, humidity, "%", 0, 1);
    addScaledGraph(workspace, temperature, "°C", 0, 1);
    addScaledGraph(workspace, temperature, "°C", 0, 1);
    FillGraphFilter(workspace.graphs, workspace.chartWindow, temperature);
    rememberFilterGraph(workspace.graphs, workspace.chartWindow);
    // Graph 1 is the first temperature graph; with show-all selected, -1 means no graph.
    EXPECT_EQ(workspace.chartWindow.previousFilterGraph, 1);
    workspace.chartWindow.graphFilterIndex = 0;
    rememberFilterGraph(workspace.graphs, workspace.chartWindow);
    EXPECT_EQ(workspace.chartWindow.previousFilterGraph, -1);
}

TEST_F(GraphFilterTest, VisibleExtremesLookInsideTheTimeWindowAndTheBand) {
    addScaledGraph(workspace, temperature, "°C", 0, 1,
                   {{1, 50}, {2, 7}, {3, 9}, {4, 30}, {5, 2}, {6, -40}});
    // Inside 2..5 the points are 7, 9, 30 and 2. Within the band 2..9 only 7, 9 and 2 remain, and
    // within 10..20 none do.
    workspace.chart.setTimeRange(2, 5);  // both ends count
    EXPECT_EQ(VisibleMax(workspace.graphs, workspace.chart.timeAxis(), 0, 0, 100), 30);
    EXPECT_EQ(VisibleMin(workspace.graphs, workspace.chart.timeAxis(), 0, 0, 100), 2);
    EXPECT_EQ(VisibleMax(workspace.graphs, workspace.chart.timeAxis(), 0, 2, 9),
              9);  // both band ends count
    EXPECT_EQ(VisibleMin(workspace.graphs, workspace.chart.timeAxis(), 0, 2, 9), 2);
    EXPECT_EQ(VisibleMax(workspace.graphs, workspace.chart.timeAxis(), 0, 10, 20), noVisibleValue);
    EXPECT_EQ(VisibleMin(workspace.graphs, workspace.chart.timeAxis(), 0, 10, 20), noVisibleValue);
    workspace.chart.setTimeRange(7, 8);
    EXPECT_EQ(VisibleMax(workspace.graphs, workspace.chart.timeAxis(), 0, -100, 100),
              noVisibleValue);
    // There is only graph 0, so index 3 finds nothing.
    EXPECT_EQ(VisibleMax(workspace.graphs, workspace.chart.timeAxis(), 3, -100, 100),
              noVisibleValue);  // no such graph
}

TEST_F(GraphFilterTest, WithOneParameterChoosingOnlyMovesTheFocus) {
    Graph &graph = addScaledGraph(workspace, temperature, "°C", 0, 2, {{1, 10}});
    makeRelative(graph);
    FillGraphFilter(workspace.graphs, workspace.chartWindow, QString());
    workspace.chart.setValueRange(20, 80);
    // With a single parameter, picking it leaves the relative display, the axis and the progress
    // window alone.
    choose(1);
    EXPECT_TRUE(graph.isRelative);
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{20, 80}));
    EXPECT_TRUE(workspace.progress.shownCaptions().isEmpty());
}

// Temperature (offset 0, coeff 2), humidity, temperature, all drawn in relative units.
class ThreeGraphFilterTest : public GraphFilterTest {
protected:
    void SetUp() override {
        // Drawn in relative units, these give 10, 60, 300 for the first temperature, 40, 70 for
        // humidity and 24, 90 for the second temperature.
        addScaledGraph(workspace, temperature, "°C", 0, 2, {{1, 5}, {2, 30}, {3, 150}});
        addScaledGraph(workspace, humidity, "%", 0, 1, {{1, 40}, {3, 70}});
        addScaledGraph(workspace, temperature, "°C", 0, 2, {{1, 12}, {2, 45}});
        for (const auto &graph : workspace.graphs)
            makeRelative(*graph);
        FillGraphFilter(workspace.graphs, workspace.chartWindow, QString());
        workspace.chart.setTimeRange(1, 3);
        workspace.chart.setValueRange(20, 80);
    }
};

TEST_F(ThreeGraphFilterTest, OneParameterIsShownInRealUnitsOnTheConvertedAxis) {
    choose(1);
    // The relative axis 20..80 divided by the temperature coeff 2 gives 10..40 in real units.
    // Humidity is hidden, the temperature graphs lose their relative flag, and the rebuild shows
    // its progress caption twice.
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{10, 40}));
    EXPECT_TRUE(workspace.graphs.at(0).displaySeries->active);
    EXPECT_FALSE(workspace.graphs.at(1).displaySeries->active);
    EXPECT_TRUE(workspace.graphs.at(2).displaySeries->active);
    EXPECT_FALSE(workspace.graphs.at(0).isRelative);
    EXPECT_TRUE(workspace.graphs.at(1).isRelative);
    EXPECT_EQ(shown(0), (std::vector<double>{5, 30, 150}));
    EXPECT_EQ(shown(2), (std::vector<double>{12, 45}));
    EXPECT_EQ(workspace.progress.shownCaptions(),
              (QStringList{"Перестройка графика", "Перестройка графика"}));
    EXPECT_FALSE(workspace.progress.isOpen());
    EXPECT_EQ(workspace.chartWindow.savedValueRange, (AxisRange{10, 40}));
}

TEST_F(ThreeGraphFilterTest, ShowingAllAgainRestoresTheRelativeRange) {
    choose(1);
    choose(0);
    // The relative axis is restored, and the saved range is cleared, so it tests false.
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{20, 80}));
    EXPECT_FALSE(workspace.chartWindow.savedValueRange);
    for (const auto &graph : workspace.graphs) {
        EXPECT_TRUE(graph->displaySeries->active);
        EXPECT_TRUE(graph->isRelative);  // by the relative-units rebuild
    }
    EXPECT_EQ(shown(0), (std::vector<double>{10, 60, 300}));
}

TEST_F(ThreeGraphFilterTest, ShowingAllAfterAnAxisChangeFitsTheVisibleData) {
    choose(1);
    workspace.chart.setValueRange(0, 50);  // the user's own range
    choose(0);
    // Relative extremes of each graph's visible points within [-100, 100]: the 150 is
    // left out; temperature 5..30 -> 10..60, humidity 40..70, temperature 12..45 -> 24..90.
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{10, 90}));
    // The saved range keeps the real-unit axis from the first choice, not the user's 0..50.
    EXPECT_EQ(workspace.chartWindow.savedValueRange, (AxisRange{10, 40}));
}

TEST_F(ThreeGraphFilterTest, ScalesOfGraphsDeletedSinceAreNotUsed) {
    choose(1);
    // Graph 7 does not exist, so no scale can convert the axis; it keeps its real-unit range and
    // the saved range is cleared.
    workspace.chartWindow.minGraph = 7;  // as after deletions
    choose(0);
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{10, 40}));  // left as it was
    EXPECT_FALSE(workspace.chartWindow.savedValueRange);
}

TEST_F(GraphFilterTest, EqualExtremesGoToTheScaleThatFitsThemAndThenToTheLaterGraph) {
    struct Case {
        float firstCoeff;
        float secondCoeff;
        int minGraph;
        int maxGraph;
    };
    // Both temperature graphs reach 0 and 10. The axis becomes -100 ÷ coeff of the min graph to
    // 100 ÷ coeff of the max graph. With coeffs 1 and 2 that gives -100..50; with equal coeffs,
    // both ends go to the later graph, 1.
    for (const Case &c : std::vector<Case>{{1, 2, 0, 1}, {2, 1, 1, 0}, {2, 2, 1, 1}}) {
        ScriptedDialogs caseDialogs;
        Workspace ws{caseDialogs};
        addScaledGraph(ws, temperature, "°C", 0, c.firstCoeff, {{1, 0}, {2, 10}});
        addScaledGraph(ws, temperature, "°C", 0, c.secondCoeff, {{1, 0}, {2, 10}});
        addScaledGraph(ws, humidity, "%", 0, 1, {{1, 50}});
        FillGraphFilter(ws.graphs, ws.chartWindow, QString());
        ws.chart.setTimeRange(1, 2);
        ws.chart.setValueRange(-100, 100);
        rememberFilterGraph(ws.graphs, ws.chartWindow);
        ws.chartWindow.graphFilterIndex = 1;
        applyGraphFilter(ws.graphs, ws.chart, ws.chartWindow, ws.ttemp, ws.progress);
        EXPECT_EQ(ws.chartWindow.minGraph, c.minGraph) << c.firstCoeff << " " << c.secondCoeff;
        EXPECT_EQ(ws.chartWindow.maxGraph, c.maxGraph) << c.firstCoeff << " " << c.secondCoeff;
        const Graph &low = ws.graphs.at(c.minGraph);
        const Graph &high = ws.graphs.at(c.maxGraph);
        EXPECT_EQ(ws.chart.valueAxis(), (AxisRange{-100 / static_cast<double>(low.coeff),
                                                   100 / static_cast<double>(high.coeff)}));
    }
}

TEST_F(ThreeGraphFilterTest, SecondParameterAfterTheFirstFitsItsOwnData) {
    choose(1);
    choose(2);  // straight on: the axis goes back to relative units first
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{20, 80}));

    choose(1);
    workspace.chart.setValueRange(0, 50);  // the user's own range is kept saved
    choose(2);
    // Band = the graph's own extremes widened by 0.1: humidity 40..70 fits exactly.
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{40, 70}));
    EXPECT_FALSE(workspace.graphs.at(0).displaySeries->active);
    EXPECT_TRUE(workspace.graphs.at(1).displaySeries->active);
    EXPECT_FALSE(workspace.graphs.at(1).isRelative);
    EXPECT_EQ(workspace.chartWindow.savedValueRange, (AxisRange{40, 70}));

    // Nothing of the chosen parameter inside the time window: the axis stays and the
    // saved range is nudged so that it no longer equals an axis range.
    workspace.chart.setValueRange(41, 69);
    // No point of any graph lies in 10..20.
    workspace.chart.setTimeRange(10, 20);
    choose(1);
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{41, 69}));
    // Only the saved minimum moves, by 0.001, to 39.999.
    EXPECT_EQ(workspace.chartWindow.savedValueRange, (AxisRange{40 - 0.001, 70}));
}

}  // namespace
}  // namespace dravik
