#include "chart/ui/ChartView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <vector>

#include "chart/ChartModel.h"

namespace dravik {
namespace {

// The view hands QCustomPlot only the reduction of each curve, keeps the way back from a
// drawn graph to its curve, and follows the model only when the model repaints.
class ChartViewTest : public testing::Test {
protected:
    ChartViewTest() {
        view.resize(800, 500);
        for (int i = 0; i < 200000; ++i)
            curve.add(40000 + i / 86400.0, 20 + 5 * std::sin(i / 500.0));
        model.addSeries(&curve);
        model.setTimeRange(curve.firstX(), curve.lastX());
        model.setValueRange(10, 30);
        view.refreshNow();
    }
    ~ChartViewTest() override { model.removeSeries(&curve); }

    int pointsDrawn(const LineSeries &series) const { return view.graphOf(&series)->dataCount(); }

    ChartModel model;
    ChartView view{model};
    LineSeries curve;
};

TEST_F(ChartViewTest, DrawsTheReductionOfEachCurveAndMapsGraphsBack) {
    ASSERT_EQ(view.graphCount(), 2);  // the cursor mark and the curve
    EXPECT_EQ(view.seriesOf(view.graph(0)), &model.mark());
    EXPECT_EQ(view.graph(0)->dataCount(), 0);
    QCPGraph *graph = view.graphOf(&curve);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(view.seriesOf(graph), &curve);
    const int width = view.axisRect()->width();
    EXPECT_GT(pointsDrawn(curve), width);
    EXPECT_LE(pointsDrawn(curve), 4 * width + 2);

    const QRect plot = view.axisRect()->rect();
    EXPECT_NEAR(view.timeAtPixel(plot.left()), curve.firstX(), 1e-9);
    EXPECT_NEAR(view.timeAtPixel(plot.right() + 1), curve.lastX(), 1e-9);
    // QCustomPlot puts the value axis ends on the plot's last row and the row above it.
    EXPECT_NEAR(view.valueAtPixel(plot.top() - 1), 30, 1e-9);
    EXPECT_NEAR(view.valueAtPixel(plot.bottom()), 10, 1e-9);
}

TEST_F(ChartViewTest, ReducesAgainForANarrowerRange) {
    const int before = pointsDrawn(curve);
    model.setTimeRange(curve.x(1000), curve.x(1100));
    view.refreshNow();
    EXPECT_EQ(pointsDrawn(curve), 101 + 2);  // every visible point and one on each side
    EXPECT_NE(pointsDrawn(curve), before);
}

TEST_F(ChartViewTest, FollowsTheModelOnlyWhenItRepaints) {
    model.setAutoRepaint(false);
    curve.clear();
    curve.add(40000, 1);
    curve.color = 255;
    view.replot();  // a replot of its own (a resize, say) keeps the last picture
    EXPECT_GT(pointsDrawn(curve), 2);

    model.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(pointsDrawn(curve), 1);
    EXPECT_EQ(view.graphOf(&curve)->pen().color(), QColor(255, 0, 0));

    curve.active = false;
    model.setAutoRepaint(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.graphOf(&curve)->visible());
}

TEST_F(ChartViewTest, ForgetsACurveAsSoonAsItLeavesTheChart) {
    model.setAutoRepaint(false);
    {
        LineSeries passing;
        passing.add(40000, 5);
        model.addSeries(&passing);
        model.repaint();
        QCoreApplication::processEvents();
        ASSERT_NE(view.graphOf(&passing), nullptr);
        model.removeSeries(&passing);
        EXPECT_EQ(view.graphOf(&passing), nullptr);
    }
    view.refreshNow();  // must not read the destroyed curve
    EXPECT_EQ(view.graphCount(), 2);
}

TEST_F(ChartViewTest, ShowsTheTitleAndAnEmptyRangeAroundItsValue) {
    model.setTitle("Отн. ед.");
    model.setTimeRange(41000, 41000);
    model.setValueRange(0, 0);
    view.refreshNow();
    EXPECT_EQ(view.titleElement()->text(), "Отн. ед.");
    EXPECT_LT(view.xAxis->range().lower, 41000);
    EXPECT_GT(view.xAxis->range().upper, 41000);
    EXPECT_DOUBLE_EQ(view.yAxis->range().center(), 0);
    EXPECT_GT(view.yAxis->range().size(), 0);
}

}  // namespace
}  // namespace dravik

namespace dravik {
namespace {

// The reduction must leave the picture as it is: the chart drawn from the reduced points
// and QCustomPlot drawing every point its own way are the same pixels.
TEST(ChartViewPicture, ReducedCurvesDrawLikeAllPoints) {
    ChartModel model;
    ChartView view(model);
    view.resize(640, 400);
    LineSeries noisy, steps;
    std::uint32_t seed = 1;
    for (int i = 0; i < 60000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        noisy.add(40000 + i / 8640.0, 10 + 8 * std::sin(i / 900.0) + (seed >> 28) * 0.3);
        steps.add(40000 + i / 8640.0 + 0.00001, (i / 5000) % 2 ? 14.0 : 3.0);
    }
    model.addSeries(&noisy);
    model.addSeries(&steps);
    // Many points per pixel column, a few, and fewer than one; curves clipped at the top,
    // at both ends, and not at all; then, one after the other as a wheel and a drag change
    // the range, zoomed in and out by odd factors and panned by a fraction of a column.
    const double ranges[][4] = {
        {40000, 40007, 0, 20},     {40001.3, 40001.9, 5, 15},         {40002.01, 40002.02, 0, 25},
        {40000.3, 40006.1, 0, 20}, {40000.30037, 40006.10037, 0, 20}, {40001.7, 40003.95, 2, 18}};
    for (const auto &range : ranges) {
        SCOPED_TRACE(range[0]);
        model.setAutoRepaint(true);
        model.setTimeRange(range[0], range[1]);
        model.setValueRange(range[2], range[3]);
        view.refreshNow();
        const QImage reduced = view.grab().toImage();
        ASSERT_LT(view.graphOf(&noisy)->dataCount(), noisy.count());

        // The reference: QCustomPlot's own graphs, drawn its own way from every point, in
        // place of the view's.
        model.setAutoRepaint(false);  // keep the view from reducing again
        std::vector<QCPGraph *> plain;
        for (LineSeries *series : {&noisy, &steps}) {
            QVector<QCPGraphData> all;
            for (int i = 0; i < series->count(); ++i)
                all.append(QCPGraphData(series->x(i), series->y(i)));
            QCPGraph *own = view.graphOf(series);
            QCPGraph *graph = view.addGraph();
            graph->setAdaptiveSampling(false);
            graph->setAntialiased(false);
            graph->setPen(own->pen());
            graph->setLayer(ChartView::curveLayer);
            graph->data()->set(all, true);
            own->setVisible(false);
            plain.push_back(graph);
        }
        view.replot(QCustomPlot::rpImmediateRefresh);
        const QImage full = view.grab().toImage();
        int differing = 0;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                differing += full.pixel(x, y) != reduced.pixel(x, y);
        EXPECT_EQ(differing, 0);
        for (QCPGraph *graph : plain)
            view.removeGraph(graph);
        for (LineSeries *series : {&noisy, &steps})
            view.graphOf(series)->setVisible(true);
    }
    model.removeSeries(&noisy);
    model.removeSeries(&steps);
}

// Points on the left edge of the view (the first point after fitting everything) are
// drawn over the frame, not hidden under it; a curve inside the plot leaves the frame
// whole.
TEST(ChartViewPicture, CurvesOnTheEdgesAreDrawnOverTheFrame) {
    ChartModel model;
    ChartView view(model);
    view.resize(640, 400);
    LineSeries left, bottom;
    left.add(40000, 12);
    left.add(40000, 18);
    bottom.add(40000.2, 10.5);
    bottom.add(40000.8, 10.5);
    left.color = 0x0000FF;    // red, as the chart's colours are 0xBBGGRR
    bottom.color = 0xFF0000;  // blue
    model.addSeries(&left);
    model.addSeries(&bottom);
    model.setTimeRange(40000, 40001);
    model.setValueRange(10, 20);
    view.refreshNow();
    const QImage picture = view.grab().toImage();
    const QRect plot = view.axisRect()->rect();
    const auto colourAlong = [&picture](QPoint from, QPoint step, int count, QRgb colour) {
        int found = 0;
        for (QPoint at = from; count-- > 0; at += step)
            found += picture.pixel(at) == colour;
        return found;
    };
    // The left axis line's column, in the middle of the left curve's height.
    const int midY = plot.top() + plot.height() / 2;
    EXPECT_GT(colourAlong(QPoint(plot.left(), midY - 20), QPoint(0, 1), 40, qRgb(255, 0, 0)), 30);
    // The bottom axis line under a curve a little above it stays black.
    const int midX = plot.left() + plot.width() / 2;
    EXPECT_EQ(colourAlong(QPoint(midX - 50, plot.bottom()), QPoint(1, 0), 100, qRgb(0, 0, 0)), 100);
    model.removeSeries(&left);
    model.removeSeries(&bottom);
}

}  // namespace
}  // namespace dravik
