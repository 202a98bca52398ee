/*
 * Tests graph deletion through the chart table's menu, the summary menu, the clicked chart series,
 * and delete-all. The checks cover when the progress window closes relative to the views being
 * refilled, how the parameter filter and relative units recover, and how radio segments and
 * measurement columns follow the removal. The fixture records a ProgressEvent each time the
 * progress window opens or closes. Each event holds the summary row count and filter size at that
 * moment, so a single vector comparison shows the order of steps.
 */
#include "app/DeleteGraphs.h"

#include <gtest/gtest.h>

#include "app/RefreshChain.h"
#include "chart/GraphFilter.h"
#include "common/ScriptedDialogs.h"
#include "support/GraphMaker.h"

namespace dravik {
namespace {

using test::addLoggerGraph;
using test::addRadioGraph;
using test::addScaledGraph;
using test::minutes;

// Shared between building graphs and matching the filter items and progress captions.
const QString temperature = QStringLiteral("Температура");
const QString humidity = QStringLiteral("Влажность");
const QString deleting = QStringLiteral("Удаление данных...");

// What the views showed each time the progress window opened or closed.
struct ProgressEvent {
    QString what;     // "open <caption>" or "close"
    int summaryRows;  // graph rows of the summary table
    int filterItems;
    // The defaulted equality lets EXPECT_EQ compare whole event vectors; the operator<< below lets
    // gtest print them when a comparison fails.
    bool operator==(const ProgressEvent &) const = default;
};

std::ostream &operator<<(std::ostream &out, const ProgressEvent &e) {
    return out << e.what.toStdString() << " summary " << e.summaryRows << " filter "
               << e.filterItems;
}

class DeleteGraphsTest : public ::testing::Test {
protected:
    // Every view filled, as after adding the graphs.
    void refresh() { refreshAfterAdd(workspace, AddEntry::ChartWindow); }

    // Changes that do not flip the open state are ignored. The filter size includes the "show all"
    // item, so one parameter gives 2.
    void recordProgress() {
        QObject::connect(&workspace.progress, &ProgressState::changed, [this] {
            if (workspace.progress.isOpen() == wasOpen_)
                return;
            wasOpen_ = workspace.progress.isOpen();
            int rows = 0;
            // Counts graph rows by scanning column 0 from row 1 to the first empty cell; three
            // graphs stop at row 4, giving 3.
            while (!workspace.comtable.text(rows + 1, 0).isEmpty())
                ++rows;
            events.push_back({wasOpen_ ? "open " + workspace.progress.caption() : "close", rows,
                              static_cast<int>(workspace.chartWindow.graphFilterItems.size())});
        });
    }

    // dialogs precedes workspace because of member construction order.
    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
    std::vector<ProgressEvent> events;

private:
    bool wasOpen_ = false;
};

// Temperature, humidity, temperature: mixed, so drawn in relative units.
class MixedDeleteTest : public DeleteGraphsTest {
protected:
    // Recording starts only after refresh, so the initial fill produces no events.
    void SetUp() override {
        addScaledGraph(workspace, temperature, "°C", 0, 2, minutes(100, 10, 20));
        addScaledGraph(workspace, humidity, "%", 0, 1, minutes(100, 20, 50));
        addScaledGraph(workspace, temperature, "°C", 0, 2, minutes(100, 5, 10));
        refresh();
        recordProgress();
    }
};

// The table menu closes the progress window while the summary still shows 3 rows and 3 filter
// items; the refill happens after the close. Graph 1 is the only humidity graph.
TEST_F(MixedDeleteTest, TableMenuClosesTheProgressBeforeTheViewsAreRefilled) {
    DeleteGraphAt(workspace, 1, DeleteEntry::TableMenu);
    EXPECT_EQ(events, (std::vector<ProgressEvent>{{"open " + deleting, 3, 3}, {"close", 3, 3}}));
    EXPECT_EQ(workspace.graphs.count(), 2);
    // The graph that was third now sits in summary row 2, and row 3 is empty.
    EXPECT_EQ(workspace.comtable.text(2, 1), "G2");
    EXPECT_EQ(workspace.comtable.text(3, 0), "");
    EXPECT_EQ(workspace.chartWindow.graphFilterItems, (QStringList{"Показать все", temperature}));
    // One parameter left: back in real units, fitted, titled.
    EXPECT_FALSE(workspace.graphs.at(0).isRelative);
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{9, 30}));
    EXPECT_EQ(workspace.chart.title(), temperature + ",  °C");
}

// The summary menu closes only after the refill, so the close event already sees 2 rows and 2
// filter items.
TEST_F(MixedDeleteTest, SummaryMenuKeepsTheProgressOpenToTheEnd) {
    DeleteGraphAt(workspace, 1, DeleteEntry::SummaryMenu);
    EXPECT_EQ(events, (std::vector<ProgressEvent>{{"open " + deleting, 3, 3}, {"close", 2, 2}}));
    EXPECT_FALSE(workspace.graphs.at(1).isRelative);
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{9, 30}));
    EXPECT_EQ(workspace.chart.title(), temperature + ",  °C");
}

// Index 2 shows humidity alone. Deleting graph 1 leaves that parameter without graphs, so the
// filter falls back to "show all" and every curve becomes active and real-unit again.
TEST_F(MixedDeleteTest, DeletingTheLastGraphOfTheShownParameterShowsAllAgain) {
    workspace.chartWindow.graphFilterIndex = 2;  // humidity alone
    applyGraphFilter(workspace.graphs, workspace.chart, workspace.chartWindow, workspace.ttemp,
                     workspace.progress);
    // Under the humidity filter the temperature graph at index 0 is hidden.
    ASSERT_FALSE(workspace.graphs.at(0).displaySeries->active);
    workspace.graphs.at(2).isRelative = true;  // as if still relative, to see it converted

    DeleteGraphAt(workspace, 1, DeleteEntry::TableMenu);
    EXPECT_EQ(workspace.chartWindow.graphFilterIndex, 0);
    for (const auto &graph : workspace.graphs) {
        EXPECT_TRUE(graph->displaySeries->active);
        EXPECT_FALSE(graph->isRelative);
    }
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{9, 30}));
}

// The first pass deletes index 2, a temperature graph, leaving one temperature graph. The second
// pass deletes the humidity graph, now at index 1. Temperature keeps graphs throughout, so its
// filter entry stays selected.
TEST_F(MixedDeleteTest, TheShownParameterStaysSelectedWhileItHasGraphs) {
    workspace.chartWindow.graphFilterIndex = 1;  // temperature alone
    applyGraphFilter(workspace.graphs, workspace.chart, workspace.chartWindow, workspace.ttemp,
                     workspace.progress);
    for (DeleteEntry entry : {DeleteEntry::TableMenu, DeleteEntry::SummaryMenu}) {
        DeleteGraphAt(workspace, workspace.graphs.count() - 1, entry);
        EXPECT_EQ(
            workspace.chartWindow.graphFilterItems.value(workspace.chartWindow.graphFilterIndex),
            temperature);
    }
}

// With three graphs, -1, 3 and 40 are all out of range; neither entry opens the progress window or
// removes anything.
TEST_F(MixedDeleteTest, AnIndexOutsideTheRegistryDoesNothing) {
    for (int index : {-1, 3, 40}) {
        DeleteGraphAt(workspace, index, DeleteEntry::SummaryMenu);
        DeleteGraphAt(workspace, index, DeleteEntry::TableMenu);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(workspace.graphs.count(), 3);
}

// Segments are keyed by graph index and a number. Deleting graph 1 removes its three segments and
// keeps graph 0's three.
TEST_F(DeleteGraphsTest, RadioGraphTakesItsSegmentsAlong) {
    addRadioGraph(workspace, "1", "A", "Т", "°C", minutes(100, 3));
    Graph &radio = addRadioGraph(workspace, "2", "B", "Т", "°C", minutes(100, 3));
    for (int index : {0, 1}) {
        for (int k = 1; k <= 3; ++k)
            workspace.segments.insert(std::make_unique<Segment>(index, k, "Т", "°C"));
    }
    radio.segmentCount = 3;
    refresh();
    DeleteGraphAt(workspace, 1, DeleteEntry::SummaryMenu);
    EXPECT_EQ(workspace.segments.count(), 3);
    for (int k = 1; k <= 3; ++k)
        EXPECT_NE(workspace.segments.find(0, k), nullptr);
}

// Each logger graph takes two measurement columns, its name heading the second: two graphs give 4
// columns with names at 1 and 3, one graph gives 2.
TEST_F(DeleteGraphsTest, MeasurementColumnsOfLaterGraphsMoveUpRightAway) {
    addLoggerGraph(workspace, 1, 1, "A", minutes(100, 10, 1));
    addLoggerGraph(workspace, 1, 1, "B", minutes(100, 6000, 2));
    addLoggerGraph(workspace, 1, 1, "C", minutes(100, 10, 3));
    refresh();
    DeleteGraphAt(workspace, 0, DeleteEntry::SummaryMenu);
    const MeasurementGrid &table = workspace.dataTable;
    EXPECT_EQ(table.columnCount(), 4);
    EXPECT_EQ(table.text(0, 1), "B");
    EXPECT_EQ(table.text(0, 3), "C");
    // Row 3 is the first data row; C was built with 3, and it shows as "3,00".
    EXPECT_EQ(table.text(3, 3), "3,00");
    // A remaining graph with more than 5000 points sizes the table to 5003 rows.
    EXPECT_EQ(table.rowCount(), 5003);

    DeleteGraphAt(workspace, 0, DeleteEntry::TableMenu);
    EXPECT_EQ(table.columnCount(), 2);
    EXPECT_EQ(table.text(0, 1), "C");
    EXPECT_EQ(table.rowCount(), 13);  // the graph's 10 points and the three header rows

    // Deleting the last graph leaves neither a name nor a data cell.
    DeleteGraphAt(workspace, 0, DeleteEntry::TableMenu);
    EXPECT_EQ(table.text(0, 1), "");
    EXPECT_EQ(table.text(3, 0), "");
}

// Radio graphs take one column each after column 0, so two remaining graphs give 3 columns, headed
// "number/name".
TEST_F(DeleteGraphsTest, RadioMeasurementColumnsCloseTheGap) {
    for (int i = 0; i < 3; ++i)
        addRadioGraph(workspace, QString::number(i + 1), "S", "Т", "°C", minutes(100, 4, 10 * i));
    refresh();
    DeleteGraphAt(workspace, 1, DeleteEntry::TableMenu);
    const MeasurementGrid &table = workspace.dataTable;
    EXPECT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.text(0, 1), "1/S");
    EXPECT_EQ(table.text(0, 2), "3/S");
    // The former third graph, built with 10*2, shows its first value 20,00 in column 2, and that
    // column keeps the width 64.
    EXPECT_EQ(table.text(3, 2), "20,00");
    EXPECT_EQ(table.columnWidth(2), 64);
}

// Deleting through the chart's series menu refreshes only the current-value table. The summary,
// the measurement table and the filter are left as they were, and the progress window never opens.
TEST_F(DeleteGraphsTest, SeriesMenuDeleteRefreshesOnlyTheCurrentValueTable) {
    addLoggerGraph(workspace, 1, 1, "A", minutes(100, 3));
    addLoggerGraph(workspace, 1, 1, "B", minutes(100, 3));
    refresh();
    recordProgress();
    LineSeries *curve = workspace.graphs.at(0).displaySeries.get();

    workspace.chartWindow.clickedSeries = &workspace.chart.mark();  // not a graph's curve
    deleteClickedSeriesGraph(workspace);
    EXPECT_EQ(workspace.graphs.count(), 2);

    workspace.chartWindow.clickedSeries = curve;
    deleteClickedSeriesGraph(workspace);
    EXPECT_EQ(workspace.graphs.count(), 1);
    EXPECT_FALSE(workspace.chart.contains(curve));
    // The clicked-series pointer is cleared so that it cannot refer to the removed curve.
    EXPECT_EQ(workspace.chartWindow.clickedSeries, nullptr);
    EXPECT_EQ(workspace.ttemp.text(1, 1), "B");
    EXPECT_EQ(workspace.ttemp.text(2, 1), "");
    // The main window's tables and the filter list keep their state.
    EXPECT_EQ(workspace.comtable.text(2, 1), "B");
    EXPECT_EQ(workspace.dataTable.text(0, 1), "A");
    EXPECT_EQ(workspace.dataTable.text(3, 1), "0,00");
    EXPECT_TRUE(events.empty());
}

// Delete-all clears the graphs and every table down to its headers. It leaves the axes, the
// segments and the cursor mark, and closes the progress window only after the views show 0 rows
// and the "show all" item alone.
TEST_F(DeleteGraphsTest, DeleteAllLeavesHeadersAxesAndSegments) {
    addLoggerGraph(workspace, 0, 1, "A", minutes(100, 3, 20));
    addLoggerGraph(workspace, 0, 2, "A", minutes(100, 3, 60));
    // A segment whose index belongs to no graph, used to show that delete-all keeps segments.
    workspace.segments.insert(std::make_unique<Segment>(5, 1, "Т", "°C"));
    refresh();
    recordProgress();
    const AxisRange time = workspace.chart.timeAxis();
    const AxisRange value = workspace.chart.valueAxis();
    // Pointed at a graph's curve so the test can show that delete-all clears it.
    workspace.chartWindow.clickedSeries = workspace.graphs.at(1).displaySeries.get();

    DeleteAllGraphs(workspace);
    EXPECT_TRUE(workspace.graphs.isEmpty());
    EXPECT_EQ(workspace.chart.seriesCount(), 1);  // the cursor mark alone
    EXPECT_EQ(workspace.chartWindow.clickedSeries, nullptr);
    EXPECT_EQ(workspace.ttemp.text(0, 1), "Имя");
    EXPECT_EQ(workspace.ttemp.text(1, 1), "");
    EXPECT_EQ(workspace.comtable.text(0, 1), "Имя");
    EXPECT_EQ(workspace.comtable.text(1, 1), "");
    EXPECT_EQ(workspace.dataTable.rowCount(), 1);
    EXPECT_EQ(workspace.dataTable.columnCount(), 1);
    EXPECT_EQ(workspace.dataTable.text(0, 0), "");
    EXPECT_EQ(workspace.chartWindow.graphFilterItems, QStringList{"Показать все"});
    EXPECT_EQ(workspace.chart.title(), "");
    EXPECT_EQ(workspace.chart.timeAxis(), time);
    EXPECT_EQ(workspace.chart.valueAxis(), value);
    EXPECT_EQ(workspace.segments.count(), 1);
    EXPECT_EQ(events, (std::vector<ProgressEvent>{{"open " + deleting, 2, 3}, {"close", 0, 1}}));
}

}  // namespace
}  // namespace dravik
