#include "data/GraphRegistry.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/ColorCycle.h"

namespace dravik {
namespace {

// Records what the registry puts on the chart and takes off it, and hands out colours
// from a list as the chart's colour cycle would.
class RecordingHost final : public CurveHost {
public:
    void addSeries(LineSeries *series) override {
        series->color = colors.at(added.size() % colors.size());
        added.push_back(series);
    }
    void removeSeries(LineSeries *series) override { removed.push_back(series); }

    std::vector<int> colors{255, creamColor};
    std::vector<LineSeries *> added;
    std::vector<LineSeries *> removed;
};

std::unique_ptr<Graph> radioGraph(int index) {
    return std::make_unique<Graph>(QStringLiteral("T"), radioLoggerType, index);
}

TEST(GraphRegistry, CurvesAreOnTheChartExactlyWhileTheirGraphsAreRegistered) {
    RecordingHost host;
    {
        GraphRegistry graphs(&host);
        const Graph &first = graphs.append(radioGraph(0));
        const Graph &second = graphs.append(radioGraph(1));
        ASSERT_EQ(host.added.size(), 2u);
        EXPECT_EQ(host.added[0], first.displaySeries.get());
        EXPECT_EQ(first.color, 255);
        // Cream is unreadable on the white chart: the curve is drawn black.
        EXPECT_EQ(second.color, blackColor);
        EXPECT_EQ(second.displaySeries->color, blackColor);

        LineSeries *firstCurve = first.displaySeries.get();
        graphs.erase(0);
        EXPECT_EQ(host.removed, std::vector<LineSeries *>{firstCurve});
        graphs.erase(5);  // no such graph: nothing leaves
        EXPECT_EQ(host.removed.size(), 1u);

        graphs.append(radioGraph(2));
        graphs.clear();
        EXPECT_EQ(host.removed.size(), 3u);
        EXPECT_TRUE(graphs.isEmpty());
        graphs.append(radioGraph(3));
    }
    // A registry going away takes its last curves off the chart too.
    EXPECT_EQ(host.removed.size(), 4u);
}

TEST(GraphRegistry, WorksWithoutAChart) {
    GraphRegistry graphs;
    Graph &graph = graphs.append(radioGraph(0));
    graph.displaySeries->color = 128;
    graph.refreshColor();
    EXPECT_EQ(graph.color, 128);
    graphs.erase(0);
    EXPECT_TRUE(graphs.isEmpty());
}

}  // namespace
}  // namespace dravik
