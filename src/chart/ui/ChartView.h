#pragma once

// The chart control Fullchart: draws ChartModel. Every curve on the chart becomes a
// QCPGraph holding only the M4 reduction of its points for the visible time range and
// the plot's width, redone when the range, the width or the points change. Series 0,
// the cursor mark, is a graph that never has points. The picture follows the model
// whenever the model asks for a repaint (automatic repaint on, or an explicit repaint).

#include <qcustomplot.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "chart/ChartModel.h"
#include "chart/M4Reduction.h"

namespace dravik {

class CursorOverlay;
class TimeAxisTicker;

class ChartView final : public QCustomPlot {
    Q_OBJECT
public:
    explicit ChartView(ChartModel &model, QWidget *parent = nullptr);

    // The layer of the curves, above the axes' layer.
    static inline const QString curveLayer = QStringLiteral("curves");

    ChartModel &model() const { return model_; }

    // The curve a plottable draws (nullptr for anything else).
    LineSeries *seriesOf(const QCPAbstractPlottable *plottable) const;
    QCPGraph *graphOf(const LineSeries *series) const;

    // Time (days) under pixel column x and value under pixel row y, in widget pixels.
    double timeAtPixel(int x) const;
    double valueAtPixel(int y) const;

    QCPTextElement *titleElement() const { return title_; }
    TimeAxisTicker &timeTicker() const { return *timeTicker_; }
    // The measuring cursors' lines, redrawn alone when only the cursors change.
    CursorOverlay &cursorOverlay() const { return *cursorOverlay_; }

    // Follows the model now and replots at once (the model's repaint is queued).
    void refreshNow();

private:
    struct Curve {
        LineSeries *series = nullptr;
        QCPGraph *graph = nullptr;
        // Block summary of the values, for the revision it was built for.
        std::shared_ptr<M4Index> index;
        std::uint64_t indexRevision = 0;
        // What the graph's points were reduced for.
        bool reduced = false;
        std::uint64_t revision = 0;
        QCPRange range;
        int width = 0;
    };

    void modelChanged();
    void dropSeries(LineSeries *series);
    void beforeDrawing();
    void reduceCurves();
    void syncCurves();
    void syncAxes();
    void syncTimeLabels();
    int labelCapacity() const;
    void fitLabelCount();
    void reduce(Curve &curve, const QCPRange &range, int width);

    ChartModel &model_;
    std::vector<Curve> curves_;
    QCPTextElement *title_ = nullptr;
    QSharedPointer<TimeAxisTicker> timeTicker_;
    CursorOverlay *cursorOverlay_ = nullptr;
    bool repaintRequested_ = true;
    bool drawing_ = false;
    bool axesApplied_ = false;
    AxisRange appliedTime_;
    AxisRange appliedValue_;
    std::vector<int> indices_;
    QVector<QCPGraphData> points_;
};

}  // namespace dravik
