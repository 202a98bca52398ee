// The statistics table: one row for each graph shown, real values in the graph's own
// unit, and empty figures where the visible range holds no value.

#include <gtest/gtest.h>

#include "chart/StatisticsTable.h"
#include "data/Graphclass.h"
#include "support/GraphMaker.h"

namespace dravik::test {
namespace {

TEST(StatisticsTable, ListsTheShownGraphsOverTheRange) {
    GraphRegistry graphs;
    // Ten points a day apart from day 100: values 0, 10, 20, ...
    graphs.append(makeFilledGraph(1, QStringLiteral("Sklad-1"), 10, 100.0, 1.0,
                                  [](int i) { return 10.0 * i; }));
    graphs.append(makeFilledGraph(1, QStringLiteral("Sklad-2"), 10, 100.0, 1.0,
                                  [](int i) { return -1.0 * i; }));
    graphs.append(makeFilledGraph(1, QStringLiteral("Sklad-3"), 10, 100.0, 1.0,
                                  [](int i) { return 1.0 * i; }));
    graphs.at(0).unit = QStringLiteral("°C");
    graphs.at(1).displaySeries->active = false;   // hidden by the graph filter
    graphs.at(0).displaySeries->add(102, 12345);  // the curve drawn may be in relative units

    TextGrid table(1, 10);
    setUpStatisticsTable(table);
    FillStatisticsTable(graphs, 102.0, 104.5, table);
    ASSERT_EQ(table.rowCount(), 3);
    const auto row = [&table](int r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells.append(table.text(r, c));
        return cells;
    };
    EXPECT_EQ(row(0), statisticsHeaders());
    EXPECT_EQ(row(1), QStringList({"1", "Sklad-1", graphs.at(0).paramName, "°C", "3", "20",
                                   "11.04.1900", "40", "13.04.1900", "30,000"}));
    EXPECT_EQ(row(2).at(0), "3");

    // A range between the points: counts only.
    FillStatisticsTable(graphs, 102.2, 102.8, table);
    EXPECT_EQ(row(1).mid(4), QStringList({"0", "", "", "", "", ""}));
}

}  // namespace
}  // namespace dravik::test
