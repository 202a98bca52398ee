#include "app/RefreshChain.h"

#include <gtest/gtest.h>

#include "chart/ChartCoreFixture.h"

namespace dravik::test {
namespace {

using RefreshChainTest = ChartCoreFixture;

TEST_F(RefreshChainTest, TableTimerRefillsTheMeasurementTableAndChoosesTheLabels) {
    addLogger(1, 1, {{1.0, 20.0}, {5.0, 21.0}, {12.0, 22.0}});
    ws.chart.setTimeRange(0, 10);
    refreshForVisibleTimeRange(ws);
    EXPECT_EQ(ws.chart.timeLabelFormat(), QStringLiteral("dd-mmm"));
    // Only the points inside the visible range are listed, under the two header rows.
    EXPECT_EQ(ws.dataTable.listedCount(1), 2);
}

}  // namespace
}  // namespace dravik::test
