#include "data/ColorCycle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chart/ChartModel.h"
#include "data/Graphclass.h"

namespace dravik {
namespace {

constexpr int red = 255, green = 32768, yellow = 65535, blue = 16711680, grey = 8421504,
              fuchsia = 16711935, teal = 8421376, navy = 8388608, maroon = 128, lime = 65280,
              olive = 32896, purple = 8388736, aqua = 16776960, paleGreen = 12639424,
              paleBlue = 15780518, mediumGrey = 10789024;

std::unique_ptr<Graph> loggerGraph(ChartModel &chart) {
    return std::make_unique<Graph>(chart, HeaderBytes{}, Descriptor47{}, 1,
                                   QStringLiteral("a.dat"));
}

TEST(ColorCycle, GraphsTakeTheFirstFreeColourAndCreamIsDrawnBlack) {
    ChartModel chart;
    std::vector<std::unique_ptr<Graph>> graphs;
    const std::vector<int> expected{red,    green, yellow, blue,   grey, fuchsia,   teal,    navy,
                                    maroon, lime,  olive,  purple, aqua, paleGreen, paleBlue};
    for (int color : expected) {
        graphs.push_back(loggerGraph(chart));
        EXPECT_EQ(graphs.back()->color, color);
        EXPECT_EQ(graphs.back()->displaySeries->color, color);
    }
    // The sixteenth is offered cream and drawn black. No curve keeps cream, so every
    // later graph, radio graphs too, is offered it again and drawn black as well.
    for (int i = 0; i < 3; ++i) {
        graphs.push_back(loggerGraph(chart));
        EXPECT_EQ(graphs.back()->color, 0);
        EXPECT_EQ(graphs.back()->displaySeries->color, 0);
    }
    const Graph radio(chart, QStringLiteral("0"), radioLoggerType, 18);
    EXPECT_EQ(radio.color, 0);
}

TEST(ColorCycle, ColourOfADeletedGraphIsFreeAgain) {
    ChartModel chart;
    std::vector<std::unique_ptr<Graph>> graphs;
    for (int i = 0; i < 3; ++i)
        graphs.push_back(loggerGraph(chart));
    graphs.erase(graphs.begin());  // the red one
    EXPECT_EQ(loggerGraph(chart)->color, red);

    // A recoloured curve frees its old colour and holds the new one.
    graphs[0]->displaySeries->color = red;
    graphs[0]->refreshColor();
    EXPECT_EQ(graphs[0]->color, red);
    EXPECT_EQ(loggerGraph(chart)->color, green);
}

TEST(ColorCycle, FirstFreeColourSkipsBackgroundAndBackWall) {
    EXPECT_EQ(firstFreeColor({}), red);
    const std::vector<int> fourUsed{red, green, yellow, blue};
    EXPECT_EQ(firstFreeColor(fourUsed), grey);          // white is the background
    EXPECT_EQ(firstFreeColor(colorCycle), mediumGrey);  // none free: the last entry
}

}  // namespace
}  // namespace dravik
