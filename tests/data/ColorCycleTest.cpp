#include "data/ColorCycle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chart/ChartModel.h"
#include "data/GraphRegistry.h"

namespace dravik {
namespace {

constexpr int red = 255, green = 32768, yellow = 65535, blue = 16711680, grey = 8421504,
              fuchsia = 16711935, teal = 8421376, navy = 8388608, maroon = 128, lime = 65280,
              olive = 32896, purple = 8388736, aqua = 16776960, paleGreen = 12639424,
              paleBlue = 15780518, mediumGrey = 10789024;

std::unique_ptr<Graph> loggerGraph() {
    return std::make_unique<Graph>(HeaderBytes{}, Descriptor47{}, 1, QStringLiteral("a.dat"));
}

// A graph takes its colour when the registry puts its curve on the chart.
TEST(ColorCycle, GraphsTakeTheFirstFreeColourAndCreamIsDrawnBlack) {
    ChartModel chart;
    GraphRegistry graphs(&chart);
    const std::vector<int> expected{red,    green, yellow, blue,   grey, fuchsia,   teal,    navy,
                                    maroon, lime,  olive,  purple, aqua, paleGreen, paleBlue};
    for (int color : expected) {
        const Graph &graph = graphs.append(loggerGraph());
        EXPECT_EQ(graph.color, color);
        EXPECT_EQ(graph.displaySeries->color, color);
    }
    // The sixteenth is offered cream and drawn black. No curve keeps cream, so every
    // later graph, radio graphs too, is offered it again and drawn black as well.
    for (int i = 0; i < 3; ++i) {
        const Graph &graph = graphs.append(loggerGraph());
        EXPECT_EQ(graph.color, 0);
        EXPECT_EQ(graph.displaySeries->color, 0);
    }
    const Graph &radio =
        graphs.append(std::make_unique<Graph>(QStringLiteral("0"), radioLoggerType, 18));
    EXPECT_EQ(radio.color, 0);
}

TEST(ColorCycle, ColourOfADeletedGraphIsFreeAgain) {
    ChartModel chart;
    GraphRegistry graphs(&chart);
    for (int i = 0; i < 3; ++i)
        graphs.append(loggerGraph());
    graphs.erase(0);  // the red one
    EXPECT_EQ(graphs.append(loggerGraph()).color, red);
    graphs.erase(2);

    // A recoloured curve frees its old colour and holds the new one.
    graphs.at(0).displaySeries->color = red;
    graphs.at(0).refreshColor();
    EXPECT_EQ(graphs.at(0).color, red);
    EXPECT_EQ(graphs.append(loggerGraph()).color, green);
}

TEST(ColorCycle, FirstFreeColourSkipsBackgroundAndBackWall) {
    EXPECT_EQ(firstFreeColor({}), red);
    const std::vector<int> fourUsed{red, green, yellow, blue};
    EXPECT_EQ(firstFreeColor(fourUsed), grey);          // white is the background
    EXPECT_EQ(firstFreeColor(colorCycle), mediumGrey);  // none free: the last entry
}

}  // namespace
}  // namespace dravik
