/*
 * Tests the relative-units rebuild: when the graphs in the registry carry more than one parameter,
 * their displayed curves are converted to relative units, and they are converted back once a
 * single parameter remains. Each test fills the fixture's workspace, runs the rebuild alone or
 * through refresh(), and then reads the displayed values, the isRelative flags, the captions the
 * progress window has shown, the scale-factor column 5 of the current-value table and the chart
 * title. The full series stays in original units throughout, and the way back reads from it.
 */
#include "chart/RelativeUnits.h"

#include <gtest/gtest.h>

#include <functional>

#include "chart/ChartCoreFixture.h"
#include "chart/CurrentValues.h"

namespace dravik::test {
namespace {

// The caption each progress window opened by the rebuild is expected to carry.
const QString rebuildCaption = QStringLiteral("Перестройка графика...");
// The chart title expected whenever the shown graphs are in relative units.
const QString relativeTitle = QStringLiteral("Отн. ед.");

class RelativeUnitsTest : public ChartCoreFixture {
protected:
    // The part of the refresh chain these operations belong to.
    void refresh() {
        // The rebuild runs first, so the table and the title read the isRelative flags it has just
        // set; column 5 in ScaleFactorColumnByTypeAndUnits changes only once graphs are relative.
        RebuildRelativeUnits(ws.graphs, ws.chart, ws.progress);
        FillCurrentTable(ws.graphs, ws.ttemp, ws.chartWindow);
        SetChartTitle(ws.graphs, ws.ttemp, ws.chart);
    }
};

TEST_F(RelativeUnitsTest, EmptyDisplayedCurvesAreFilledFromTheFullData) {
    // addLogger leaves the displayed curve empty, which the assertion below relies on.
    Graph &graph = addLogger(1, 1, {{1.0, 20.0}, {2.0, 21.0}});
    ASSERT_TRUE(graph.displaySeries->isEmpty());
    // With a single graph nothing is converted, so the empty curve is copied as it is, with no
    // progress window.
    RebuildRelativeUnits(ws.graphs, ws.chart, ws.progress);
    EXPECT_EQ(shownValues(graph), (std::vector<double>{20.0, 21.0}));
    EXPECT_FALSE(graph.isRelative);
    EXPECT_TRUE(ws.progress.shownCaptions().isEmpty());
    EXPECT_TRUE(ws.chart.autoRepaint());
}

// Neighbours are compared byte for byte on the parameter name; units do not count.
TEST_F(RelativeUnitsTest, MixedWhenAnyNeighboursDifferInParameterName) {
    struct Case {
        const char *name;
        std::vector<std::pair<const char *, const char *>> graphs;  // name, unit
        bool mixed;
    };
    // "A B A" is mixed even though its outer graphs match, because each pair of neighbours is
    // compared. "a"/"A" is mixed because the comparison is case-sensitive.
    const Case cases[] = {
        {"A A B", {{"A", "u"}, {"A", "u"}, {"B", "u"}}, true},
        {"A B A", {{"A", "u"}, {"B", "u"}, {"A", "u"}}, true},
        {"same name, other units", {{"A", "kPa"}, {"A", "bar"}}, false},
        {"one name thrice", {{"A", "u"}, {"A", "u"}, {"A", "u"}}, false},
        {"names differing in case", {{"a", "u"}, {"A", "u"}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own workspace, so graphs from earlier cases or from the fixture
        // cannot take part.
        ScriptedDialogs localDialogs;
        Workspace local(localDialogs);
        for (const auto &[name, unit] : c.graphs) {
            auto graph =
                std::make_unique<Graph>(header(4), Descriptor47{}, 1, QStringLiteral("f.dat"));
            graph->paramName = QString::fromLatin1(name);
            graph->unit = QString::fromLatin1(unit);
            // With coeff 2, a converted point of 10 shows as 20, while an unconverted one stays
            // 10; the check below tells the two apart this way.
            graph->coeff = 2.0f;
            graph->addPoint(1.0, 10.0);
            local.graphs.append(std::move(graph));
        }
        RebuildRelativeUnits(local.graphs, local.chart, local.progress);
        for (const auto &graph : local.graphs) {
            EXPECT_EQ(graph->isRelative, c.mixed);
            EXPECT_EQ(graph->displaySeries->y(0), c.mixed ? 20.0 : 10.0);
        }
        // One progress window per converted graph, none when nothing is converted.
        EXPECT_EQ(local.progress.shownCaptions().size(), c.mixed ? qsizetype(c.graphs.size()) : 0);
        for (const QString &caption : local.progress.shownCaptions())
            EXPECT_EQ(caption, rebuildCaption);
        EXPECT_FALSE(local.progress.isOpen());
    }
}

// A type-0 file alone: temperature and humidity are two parameters.
TEST_F(RelativeUnitsTest, TypeZeroFileIsDrawnInRelativeUnitsWithItsScaleFactors) {
    Graph &temperature = addLogger(0, 1, {{1.0, 21.0}});
    Graph &humidity = addLogger(0, 2, {{1.0, 55.0}});
    refresh();
    // 30 is 21 divided by 0.70, the factor that column 5 prints for the temperature row.
    EXPECT_NEAR(temperature.displaySeries->y(0), 30.0, 1e-5);
    EXPECT_EQ(humidity.displaySeries->y(0), 55.0);
    EXPECT_EQ(temperature.fullSeries->y(0), 21.0);  // never converted
    EXPECT_EQ(ws.chart.title(), relativeTitle);
    EXPECT_EQ(ws.ttemp.text(1, 5), QStringLiteral("0,70"));
    EXPECT_EQ(ws.ttemp.text(2, 5), QStringLiteral("1,00"));
    EXPECT_TRUE(ws.chart.autoRepaint());
}

TEST_F(RelativeUnitsTest, RelativeUnitsReturnToTheOwnUnitWhenOneParameterRemains) {
    struct Case {
        const char *name;
        std::function<Graph &()> make;
        std::vector<double> values;
        std::vector<double> relative;
    };
    // Worked values: type 4 maps (12 - 4) / (20 - 4) to 50%. Type 5 maps (7.3 + 10) / 50 to 34.6%.
    // The radio graph maps (403.5 - 3.5) * 0.25 to 100. Type 1 maps 21 and -7 divided by 0.7 to 30
    // and -10.
    const Case cases[] = {
        {"type 4, bounds 4 and 20",
         [this]() -> Graph & {
             return addType4("P", "kPa", 4, 20, {{1, 12.0}, {2, 4.0}, {3, 20.0}});
         },
         {12.0, 4.0, 20.0},
         {50.0, 0.0, 100.0}},
        {"type 5, bounds -10 and 40",
         [this]() -> Graph & {
             return addType5("Flow", "m3/h", -10, 40, {{1, -10.0}, {2, 15.0}, {3, 7.3}});
         },
         {-10.0, 15.0, 7.3},
         {0.0, 50.0, 34.6}},
        {"radio, offset 3.5 and coeff 0.25",
         [this]() -> Graph & {
             return addRadio("CO2", "ppm", 3.5, 0.25f, {{1, 403.5}, {2, 3.5}});
         },
         {403.5, 3.5},
         {100.0, 0.0}},
        {"type 1, no offset",
         [this]() -> Graph & {
             return addLogger(1, 1, {{1, 21.0}, {2, -7.0}});
         },
         {21.0, -7.0},
         {30.0, -10.0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all cases, so the registry is emptied before each one. The case
        // graph then sits at index 0 and humidity at index 1.
        ws.graphs.clear();
        Graph &graph = c.make();
        addLogger(0, 2, {{1, 55.0}});  // humidity: a second parameter
        refresh();
        ASSERT_TRUE(graph.isRelative);
        for (size_t i = 0; i < c.relative.size(); ++i)
            EXPECT_NEAR(graph.displaySeries->y(int(i)), c.relative[i], 1e-4) << i;

        const qsizetype shownBefore = ws.progress.shownCaptions().size();
        // Removing humidity leaves one parameter, which starts the way back to own units.
        ws.graphs.erase(1);
        refresh();
        EXPECT_FALSE(graph.isRelative);
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_DOUBLE_EQ(graph.displaySeries->y(int(i)), c.values[i]) << i;
        // The last graph going back flashes the progress window.
        ASSERT_EQ(ws.progress.shownCaptions().size(), shownBefore + 1);
        EXPECT_EQ(ws.progress.shownCaptions().last(), rebuildCaption);
        EXPECT_FALSE(ws.progress.isOpen());
    }
}

TEST_F(RelativeUnitsTest, TypeFourValueTwelveIsFiftyAndComesBackExactly) {
    // Both directions are checked for exact equality: 12 becomes 50, and 50 becomes exactly 12
    // again.
    Graph &graph = addType4("P", "kPa", 4, 20, {{1, 12.0}});
    addLogger(1, 1, {{1, 20.0}});
    RebuildRelativeUnits(ws.graphs, ws.chart, ws.progress);
    EXPECT_EQ(graph.displaySeries->y(0), 50.0);
    ws.graphs.erase(1);
    RebuildRelativeUnits(ws.graphs, ws.chart, ws.progress);
    EXPECT_EQ(graph.displaySeries->y(0), 12.0);
}

TEST_F(RelativeUnitsTest, SecondRebuildChangesNothing) {
    Graph &a = addType4("P", "kPa", 4, 20, {{1, 12.0}});
    addLogger(1, 1, {{1, 20.0}});
    RebuildRelativeUnits(ws.graphs, ws.chart, ws.progress);
    RebuildRelativeUnits(ws.graphs, ws.chart, ws.progress);
    EXPECT_EQ(a.displaySeries->y(0), 50.0);
    // The two captions come from the first rebuild, which converted both graphs. The second
    // rebuild converts nothing again, opens no window, and leaves 50 as it is.
    EXPECT_EQ(ws.progress.shownCaptions().size(), 2);
}

TEST_F(RelativeUnitsTest, TwoGraphsOfOneParameterGoBackWithoutTheProgressWindow) {
    Graph &a = addLogger(1, 1, {{1, 21.0}});
    Graph &b = addLogger(1, 1, {{1, 14.0}});
    addLogger(0, 2, {{1, 55.0}});
    RebuildRelativeUnits(ws.graphs, ws.chart, ws.progress);
    const qsizetype shown = ws.progress.shownCaptions().size();
    // Removing the type-0 graph leaves two graphs of one parameter. Both return to their values,
    // and no further caption is shown.
    ws.graphs.erase(2);
    RebuildRelativeUnits(ws.graphs, ws.chart, ws.progress);
    EXPECT_NEAR(a.displaySeries->y(0), 21.0, 1e-12);
    EXPECT_NEAR(b.displaySeries->y(0), 14.0, 1e-12);
    EXPECT_EQ(ws.progress.shownCaptions().size(), shown);
}

// A scale of 0 flattens every relative value; the way back must not divide by it.
TEST_F(RelativeUnitsTest, ZeroScaleComesBackFromTheFullDataWithoutDividing) {
    // Coeff 0 makes every relative value 0, so the originals can only be recovered from the full
    // series.
    Graph &flat = addRadio("CO2", "ppm", 0, 0.0f, {{1, 400.0}, {2, 410.0}});
    Graph &other = addLogger(1, 1, {{1, 20.0}});
    refresh();
    EXPECT_EQ(shownValues(flat), (std::vector<double>{0.0, 0.0}));
    // The graph at index 1 is confirmed to be the other graph, so the erase below removes that one
    // and not the flat graph.
    ASSERT_EQ(&ws.graphs.at(1), &other);
    ws.graphs.erase(1);
    refresh();
    EXPECT_EQ(shownValues(flat), (std::vector<double>{400.0, 410.0}));
}

TEST_F(RelativeUnitsTest, ZeroScaleWritesNoScaleFactor) {
    Graph &flat = addLogger(1, 1, {{1, 21.0}});
    // With the scale at 0, the table writes nothing in column 5 for this row.
    flat.coeff = 0.0f;
    addLogger(0, 2, {{1, 55.0}});
    refresh();
    EXPECT_EQ(ws.ttemp.text(1, 5), QString());
    EXPECT_EQ(ws.ttemp.text(2, 5), QStringLiteral("1,00"));
}

TEST_F(RelativeUnitsTest, ScaleFactorColumnByTypeAndUnits) {
    // Own units: "1" except for radio graphs; relative units: 1 / coeff only for the
    // types whose factor does not follow the pointer.
    addLogger(2, 1, {{1, 20.0}});
    addType4("P", "kPa", 4, 20, {{1, 12.0}});
    addRadio("CO2", "ppm", 0, 0.5f, {{1, 400.0}});
    // Time 1 is the time of every graph's only point.
    ws.chartWindow.pointerTime = 1;
    FillCurrentTable(ws.graphs, ws.ttemp, ws.chartWindow);
    SetChartTitle(ws.graphs, ws.ttemp, ws.chart);  // nothing relative yet
    EXPECT_EQ(ws.ttemp.text(1, 5), QStringLiteral("1"));
    EXPECT_EQ(ws.ttemp.text(2, 5), QStringLiteral("1"));
    EXPECT_EQ(ws.ttemp.text(3, 5), QStringLiteral("1,00"));  // the pointer update's text

    // After refresh, row 1 shows 2,00 and rows 2 and 3 show an empty column 5.
    ws.chartWindow.pointerTime = 5;  // outside every graph: the update keeps column 5
    refresh();
    EXPECT_EQ(ws.ttemp.text(1, 5), QStringLiteral("2,00"));  // 1 / 0.5
    EXPECT_EQ(ws.ttemp.text(2, 5), QString());
    EXPECT_EQ(ws.ttemp.text(3, 5), QString());
}

TEST_F(RelativeUnitsTest, ChartTitleCases) {
    struct Case {
        const char *name;
        bool mixed;
        std::vector<bool> shown;
        QString title;
    };
    // Graphs: type 1 ("Температура", "  °C"), then type 4 ("P", " kPa") when mixed or a
    // second type 1 graph when not.
    const Case cases[] = {
        {"one parameter, all shown", false, {true, true}, QStringLiteral("Температура,   °C")},
        {"one parameter, first hidden", false, {false, true}, QStringLiteral("Температура,   °C")},
        {"mixed, all shown", true, {true, true}, relativeTitle},
        {"mixed, all hidden but the second", true, {false, true}, QStringLiteral("P,  kPa")},
        {"mixed, all hidden but the first",
         true,
         {true, false},
         QStringLiteral("Температура,   °C")},
        {"mixed, all hidden", true, {false, false}, relativeTitle},
        {"one parameter, all hidden", false, {false, false}, QStringLiteral("Температура,   °C")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The registry is cleared so that each case has exactly two graphs, matching the two
        // entries of shown.
        ws.graphs.clear();
        addLogger(1, 1, {{1, 20.0}});
        if (c.mixed)
            addType4("P", "kPa", 4, 20, {{1, 12.0}});
        else
            addLogger(1, 1, {{1, 21.0}});
        for (int i = 0; i < ws.graphs.count(); ++i)
            ws.graphs.at(i).displaySeries->active = c.shown[size_t(i)];
        refresh();
        EXPECT_EQ(ws.chart.title(), c.title);
    }
}

TEST_F(RelativeUnitsTest, EmptyRegistryClearsTheTitleAndTouchesNothing) {
    // The title is set to something first, so the test can see that an empty registry clears it.
    ws.chart.setTitle(QStringLiteral("old"));
    refresh();
    EXPECT_EQ(ws.chart.title(), QString());
    // An empty registry opens no progress window and leaves autoRepaint on.
    EXPECT_TRUE(ws.progress.shownCaptions().isEmpty());
    EXPECT_TRUE(ws.chart.autoRepaint());
}

}  // namespace
}  // namespace dravik::test
