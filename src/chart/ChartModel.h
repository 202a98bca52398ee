#pragma once

// The state of the chart control without the widget: the curves on the chart (the
// cursor mark first), the two axis ranges, the title, the time-label format and the
// automatic-repaint switch. Window-free operations change it; the chart widget draws
// it and listens for `changed`.

#include <QObject>
#include <QString>
#include <stdexcept>
#include <vector>

#include "chart/MeasuringCursors.h"
#include "common/AxisRange.h"
#include "data/CurveHost.h"
#include "data/LineSeries.h"

namespace dravik {

// Setting an axis end past the other end is refused, as the chart control refuses it;
// operations choose the order of their two setters so that this never happens.
class AxisRangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ChartModel final : public QObject, public CurveHost {
    Q_OBJECT
public:
    ChartModel();

    // Curves on the chart. Series 0 is the cursor mark, black and always empty.
    int seriesCount() const { return static_cast<int>(series_.size()); }
    LineSeries *seriesAt(int i) const { return series_[static_cast<size_t>(i)]; }
    int indexOf(const LineSeries *series) const;
    bool contains(const LineSeries *series) const { return indexOf(series) >= 0; }
    LineSeries &mark() { return mark_; }

    // Puts a curve on the chart with the first free colour of the colour cycle.
    void addSeries(LineSeries *series) override;
    void removeSeries(LineSeries *series) override;

    AxisRange timeAxis() const { return time_; }
    AxisRange valueAxis() const { return value_; }
    void setTimeMin(double v);
    void setTimeMax(double v);
    void setTimeRange(double min, double max);
    void setValueMin(double v);
    void setValueMax(double v);
    void setValueRange(double min, double max);

    QString title() const { return title_; }
    void setTitle(const QString &title);

    QString timeLabelFormat() const { return labelFormat_; }
    double timeLabelStep() const { return labelStep_; }
    void setTimeLabels(const QString &format, double step);

    // The two measuring cursors. Setting them tells `cursorsChanged` at once, also while
    // automatic repaint is off (as during a drag), since only their lines are redrawn.
    const MeasuringCursors &cursors() const { return cursors_; }
    void setCursors(const MeasuringCursors &cursors);

    // Automatic repaint: off while long work changes many curves, one repaint after.
    bool autoRepaint() const { return autoRepaint_; }
    void setAutoRepaint(bool on);
    // Asks the view to draw now (when automatic repaint is on, or unconditionally).
    void repaint();

signals:
    // Something the picture depends on changed; the view redraws when automatic
    // repaint is on.
    void changed();
    // A curve left the chart; sent at once, also while automatic repaint is off, so a
    // view can drop what it holds of the curve before the curve is destroyed.
    void seriesRemoved(dravik::LineSeries *series);
    // The measuring cursors moved, or were switched on or off.
    void cursorsChanged();

private:
    void notify();

    LineSeries mark_;
    std::vector<LineSeries *> series_;
    AxisRange time_;
    AxisRange value_;
    QString title_;
    MeasuringCursors cursors_;
    QString labelFormat_ = QStringLiteral("dd.MM.yyyy");
    double labelStep_ = 1.0 / 86400.0;
    bool autoRepaint_ = true;
};

// Switches the chart's automatic repaint off for the lifetime of the guard, so that long
// work is drawn once at its end, also when it stops early.
class RepaintPause final {
public:
    explicit RepaintPause(ChartModel &chart) : chart_(chart) { chart_.setAutoRepaint(false); }
    ~RepaintPause() { chart_.setAutoRepaint(true); }
    RepaintPause(const RepaintPause &) = delete;
    RepaintPause &operator=(const RepaintPause &) = delete;

private:
    ChartModel &chart_;
};

}  // namespace dravik
