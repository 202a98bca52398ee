#include "chart/ui/ChartView.h"

#include <algorithm>
#include <cmath>

#include "chart/M4Reduction.h"
#include "chart/ui/AxisTickers.h"
#include "chart/ui/CursorOverlay.h"
#include "common/RuFormat.h"

namespace dravik {

namespace {

QColor colorOf(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Minimum gap between two time labels, in pixels.
constexpr int labelSeparation = 20;

// QCustomPlot refuses an empty range; an axis whose ends meet is shown around them.
QCPRange shownRange(AxisRange range, double halfWidth) {
    if (range.max > range.min)
        return {range.min, range.max};
    return {range.min - halfWidth, range.min + halfWidth};
}

// A graph that hands its line segments to the painter in one call. QCustomPlot's fast way
// draws the same whole-pixel segments with a call each, which for thousands of segments
// costs more than their pixels. Anything but an opaque, thin, solid, aliased line on a
// raster goes the usual way.
class BatchedGraph final : public QCPGraph {
public:
    using QCPGraph::QCPGraph;

protected:
    void drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const override {
        QPen pen = painter->pen();
        const bool thin = pen.widthF() == 0 || qFuzzyCompare(pen.widthF(), 1.0);
        if (pen.style() != Qt::SolidLine || pen.color().alpha() != 255 || !thin ||
            painter->testRenderHint(QPainter::Antialiasing) ||
            painter->modes().testFlag(QCPPainter::pmVectorized) ||
            painter->modes().testFlag(QCPPainter::pmNoCaching) ||
            !parentPlot()->plottingHints().testFlag(QCP::phFastPolylines)) {
            QCPGraph::drawLinePlot(painter, lines);
            return;
        }
        // Coordinates this far out would not fit a whole pixel number.
        constexpr double limit = 1e9;
        for (const QPointF &p : lines)
            if (std::abs(p.x()) > limit || std::abs(p.y()) > limit) {
                QCPGraph::drawLinePlot(painter, lines);
                return;
            }
        pen.setWidth(0);  // cosmetic, as QCustomPlot draws a one-pixel line on a raster
        painter->setPen(pen);
        // Each segment between two numbers, rounded to whole pixels as QCPPainter rounds
        // them; a NaN point leaves a gap. A run of segments on one pixel column (or row)
        // is one stroke from its lowest to its highest pixel: the segments' pixels
        // together, each drawn once, in the same colour.
        segments_.clear();
        bool open = false;  // segments_.back() is a run that may still grow
        const auto add = [&](QPoint a, QPoint b) {
            if (a.x() != b.x() && a.y() != b.y()) {
                segments_.push_back(QLine(a, b));
                open = false;
                return;
            }
            const QPoint low(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
            const QPoint high(std::max(a.x(), b.x()), std::max(a.y(), b.y()));
            if (open) {
                QLine &run = segments_.back();
                const bool column =
                    run.x1() == run.x2() && low.x() == run.x1() && high.x() == run.x1();
                const bool row =
                    run.y1() == run.y2() && low.y() == run.y1() && high.y() == run.y1();
                if (column || row) {
                    run.setPoints(
                        QPoint(std::min(run.x1(), low.x()), std::min(run.y1(), low.y())),
                        QPoint(std::max(run.x2(), high.x()), std::max(run.y2(), high.y())));
                    return;
                }
            }
            segments_.push_back(QLine(low, high));
            open = true;
        };
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QPointF &a = lines[i - 1];
            const QPointF &b = lines[i];
            if (std::isnan(a.x()) || std::isnan(a.y()) || std::isnan(b.x()) || std::isnan(b.y())) {
                open = false;
                continue;
            }
            const QLine line = QLineF(a, b).toLine();
            add(line.p1(), line.p2());
        }
        if (!segments_.empty())
            painter->QPainter::drawLines(segments_.data(), static_cast<int>(segments_.size()));
    }

private:
    mutable std::vector<QLine> segments_;
};

}  // namespace

ChartView::ChartView(ChartModel &model, QWidget *parent) : QCustomPlot(parent), model_(model) {
    setBackground(Qt::white);
    axisRect()->setBackground(Qt::white);
    setNoAntialiasingOnDrag(true);
    setPlottingHint(QCP::phFastPolylines, true);

    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPixelSize(11);
    QFont timeFont(QStringLiteral("Courier New"));
    timeFont.setStyleHint(QFont::TypeWriter);
    timeFont.setPixelSize(11);

    timeTicker_ = QSharedPointer<TimeAxisTicker>::create();
    xAxis->setTicker(timeTicker_);
    xAxis->setTickLabelFont(timeFont);
    yAxis->setTicker(QSharedPointer<ValueAxisTicker>::create());
    yAxis->setTickLabelFont(labelFont);
    const QPen gridPen(QColor(0xC8, 0xC8, 0xC8), 0, Qt::DotLine);
    for (QCPAxis *axis : {xAxis, yAxis}) {
        axis->grid()->setPen(gridPen);
        axis->grid()->setZeroLinePen(Qt::NoPen);
        axis->setBasePen(QPen(Qt::black, 1));
        axis->setTickPen(QPen(Qt::black, 1));
        axis->setSubTickPen(QPen(Qt::black, 1));
    }

    // The curves are drawn above the axis lines (the grid stays below them), so data at
    // the very edge of the view, as after fitting everything, is never hidden under the
    // frame. The tick labels lie outside the plot, where no curve reaches.
    addLayer(curveLayer, layer(QStringLiteral("axes")), QCustomPlot::limAbove);

    // A closed frame around the plot, as the classic chart drew it.
    axisRect()->setupFullAxesBox(true);
    for (QCPAxis *axis : {xAxis2, yAxis2}) {
        axis->setTicks(false);
        axis->setTickLabels(false);
        axis->setBasePen(QPen(Qt::black, 1));
        axis->grid()->setVisible(false);
    }

    // The title: one left-aligned line above the plot.
    plotLayout()->insertRow(0);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    title_ = new QCPTextElement(this, QString(), titleFont);
    title_->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter);
    title_->setTextColor(QColor(0x00, 0x00, 0x80));
    title_->setMargins(QMargins(8, 4, 8, 0));
    title_->setMinimumSize(0, 20);
    plotLayout()->addElement(0, 0, title_);

    cursorOverlay_ = new CursorOverlay(this, model_);

    connect(&model_, &ChartModel::changed, this, &ChartView::modelChanged);
    connect(&model_, &ChartModel::cursorsChanged, this,
            [this] { layer(QStringLiteral("overlay"))->replot(); });
    connect(&model_, &ChartModel::seriesRemoved, this, &ChartView::dropSeries);
    connect(this, &QCustomPlot::beforeReplot, this, &ChartView::beforeDrawing);
    connect(this, &QCustomPlot::afterLayout, this, &ChartView::reduceCurves);
    syncCurves();
}

LineSeries *ChartView::seriesOf(const QCPAbstractPlottable *plottable) const {
    for (const Curve &curve : curves_)
        if (curve.graph == plottable)
            return curve.series;
    return nullptr;
}

QCPGraph *ChartView::graphOf(const LineSeries *series) const {
    for (const Curve &curve : curves_)
        if (curve.series == series)
            return curve.graph;
    return nullptr;
}

double ChartView::timeAtPixel(int x) const {
    return xAxis->pixelToCoord(x);
}
double ChartView::valueAtPixel(int y) const {
    return yAxis->pixelToCoord(y);
}

void ChartView::refreshNow() {
    repaintRequested_ = true;
    replot(rpImmediateRefresh);
}

void ChartView::modelChanged() {
    // Many changes in a row make one drawing.
    repaintRequested_ = true;
    replot(rpQueuedReplot);
}

// The curve is about to be destroyed: forget it at once, even while the picture is
// not being updated, so that nothing reads it afterwards.
void ChartView::dropSeries(LineSeries *series) {
    const auto it = std::find_if(curves_.begin(), curves_.end(),
                                 [&](const Curve &c) { return c.series == series; });
    if (it == curves_.end())
        return;
    removeGraph(it->graph);
    curves_.erase(it);
}

// Before a replot: take over the model's curves, axes, title and labels, unless the
// model keeps its picture still (automatic repaint off and no repaint asked for), in
// which case the last picture is drawn again.
void ChartView::beforeDrawing() {
    drawing_ = repaintRequested_ || model_.autoRepaint();
    if (!drawing_)
        return;
    repaintRequested_ = false;
    syncCurves();
    syncAxes();
    title_->setText(model_.title());
    syncTimeLabels();
}

void ChartView::syncCurves() {
    std::vector<Curve> ordered;
    ordered.reserve(static_cast<size_t>(model_.seriesCount()));
    for (int i = 0; i < model_.seriesCount(); ++i) {
        LineSeries *series = model_.seriesAt(i);
        const auto it = std::find_if(curves_.begin(), curves_.end(),
                                     [&](const Curve &c) { return c.series == series; });
        Curve curve;
        if (it != curves_.end()) {
            curve = *it;
            curves_.erase(it);
        } else {
            curve.series = series;
            curve.graph = new BatchedGraph(xAxis, yAxis);
            curve.graph->setAdaptiveSampling(false);  // the points are reduced already
            curve.graph->setAntialiased(false);
            curve.graph->setLineStyle(QCPGraph::lsLine);
            curve.graph->setLayer(curveLayer);
        }
        curve.graph->setPen(QPen(colorOf(series->color), 1));
        curve.graph->setVisible(series->active);
        curve.graph->setName(series->title);
        ordered.push_back(curve);
    }
    // Curves that left the model without a word: their series must not be read.
    for (const Curve &stale : curves_)
        removeGraph(stale.graph);
    curves_ = std::move(ordered);
}

void ChartView::syncAxes() {
    const AxisRange time = model_.timeAxis();
    const AxisRange value = model_.valueAxis();
    // Ranges the user has dragged stay until the model sets new ones.
    if (!axesApplied_ || time != appliedTime_)
        xAxis->setRange(shownRange(time, 0.5));
    if (!axesApplied_ || value != appliedValue_)
        yAxis->setRange(shownRange(value, 1.0));
    appliedTime_ = time;
    appliedValue_ = value;
    axesApplied_ = true;
}

void ChartView::syncTimeLabels() {
    timeTicker_->setLabels(model_.timeLabelFormat(), model_.timeLabelStep(), labelCapacity());
}

// How many time labels fit side by side on the plot as it is laid out now.
int ChartView::labelCapacity() const {
    const QFontMetrics metrics(xAxis->tickLabelFont());
    const QString sample = formatDateTimePattern(xAxis->range().center(), model_.timeLabelFormat());
    const int labelWidth = metrics.horizontalAdvance(sample) + labelSeparation;
    return std::max(1, axisRect()->width() / std::max(labelWidth, 1));
}

// The ticks of a drawing are chosen before its layout, from the width the plot had
// the last time: on the first showing, and after every resize, that width was wrong.
// Once the layout knows the real width, a count that no longer fits chooses the ticks
// of this drawing again.
void ChartView::fitLabelCount() {
    const int capacity = labelCapacity();
    if (capacity == timeTicker_->maxLabels())
        return;
    timeTicker_->setLabels(model_.timeLabelFormat(), model_.timeLabelStep(), capacity);
    axisRect()->update(QCPLayoutElement::upPreparation);  // sets the tick vectors up anew
}

// After the layout, when the plot's width is known and before anything is drawn.
void ChartView::reduceCurves() {
    if (!drawing_)
        return;
    fitLabelCount();
    const QCPRange range = xAxis->range();
    const int width = std::max(1, axisRect()->width());
    for (Curve &curve : curves_)
        if (curve.series->active)
            reduce(curve, range, width);
}

void ChartView::reduce(Curve &curve, const QCPRange &range, int width) {
    const LineSeries &series = *curve.series;
    if (curve.reduced && curve.revision == series.revision() && curve.range == range &&
        curve.width == width)
        return;
    const std::vector<double> &xs = series.xs();
    const std::vector<double> &ys = series.ys();
    if (!curve.index || curve.indexRevision != series.revision()) {
        if (!curve.index)
            curve.index = std::make_shared<M4Index>();
        curve.index->rebuild(xs, ys);
        curve.indexRevision = series.revision();
    }
    reduceM4(xs, ys, range.lower, range.upper, width, indices_, curve.index.get());
    points_.resize(static_cast<qsizetype>(indices_.size()));
    constexpr size_t prefetchAhead = 16;  // picks inside a column are far apart in memory
    for (size_t i = 0; i < indices_.size(); ++i) {
        if (i + prefetchAhead < indices_.size()) {
            const auto ahead = static_cast<size_t>(indices_[i + prefetchAhead]);
            __builtin_prefetch(&xs[ahead]);
            __builtin_prefetch(&ys[ahead]);
        }
        const auto k = static_cast<size_t>(indices_[i]);
        points_[static_cast<qsizetype>(i)] = QCPGraphData(xs[k], ys[k]);
    }
    curve.graph->data()->set(points_, true);
    curve.reduced = true;
    curve.revision = series.revision();
    curve.range = range;
    curve.width = width;
}

}  // namespace dravik
