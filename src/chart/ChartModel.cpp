/*
 * Keeps the curve list, the axis ranges, the title, the label format and the cursors, and signals
 * each change. Most setters end in notify, which emits changed only while automatic repaint is on;
 * seriesRemoved and cursorsChanged go out at once. The constructor pushes the cursor mark first,
 * and removeSeries refuses index 0, so the mark stays at index 0 for the lifetime of the model.
 */
#include "chart/ChartModel.h"

#include <algorithm>

#include "data/ColorCycle.h"

namespace dravik {

ChartModel::ChartModel() {
    mark_.title = QStringLiteral("риска");
    mark_.color = blackColor;
    series_.push_back(&mark_);
}

int ChartModel::indexOf(const LineSeries *series) const {
    const auto it = std::find(series_.begin(), series_.end(), series);
    return it == series_.end() ? -1 : static_cast<int>(it - series_.begin());
}

void ChartModel::addSeries(LineSeries *series) {
    std::vector<int> used;
    used.reserve(series_.size());
    // Every curve present, the mark included, adds its colour to the used list.
    for (const LineSeries *s : series_)
        used.push_back(s->color);
    series->color = firstFreeColor(used);
    series_.push_back(series);
    notify();
}

void ChartModel::removeSeries(LineSeries *series) {
    const int i = indexOf(series);
    // A curve that is not on the chart gives -1 and also returns here.
    if (i <= 0)
        return;  // never the cursor mark
    series_.erase(series_.begin() + i);
    emit seriesRemoved(series);
    notify();
}

void ChartModel::setTimeMin(double v) {
    // Each single-end setter throws before writing, so a refused value leaves the axis as it was:
    // with time [10, 20], setTimeMin(25) throws and min stays 10.
    if (v > time_.max)
        throw AxisRangeError("Axis minimum value must be <= maximum");
    time_.min = v;
    notify();
}

void ChartModel::setTimeMax(double v) {
    if (v < time_.min)
        throw AxisRangeError("Axis maximum value must be >= minimum");
    time_.max = v;
    notify();
}

void ChartModel::setTimeRange(double min, double max) {
    // Only the new pair is checked, so the range may jump clear of the present one in a single
    // step.
    if (max < min)
        throw AxisRangeError("Axis minimum value must be <= maximum");
    time_ = {min, max};
    notify();
}

void ChartModel::setValueMin(double v) {
    if (v > value_.max)
        throw AxisRangeError("Axis minimum value must be <= maximum");
    value_.min = v;
    notify();
}

void ChartModel::setValueMax(double v) {
    if (v < value_.min)
        throw AxisRangeError("Axis maximum value must be >= minimum");
    value_.max = v;
    notify();
}

void ChartModel::setValueRange(double min, double max) {
    if (max < min)
        throw AxisRangeError("Axis minimum value must be <= maximum");
    value_ = {min, max};
    notify();
}

void ChartModel::setTitle(const QString &title) {
    title_ = title;
    notify();
}

void ChartModel::setTimeLabels(const QString &format, double step) {
    labelFormat_ = format;
    labelStep_ = step;
    notify();
}

void ChartModel::setCursors(const MeasuringCursors &cursors) {
    if (cursors == cursors_)
        return;
    cursors_ = cursors;
    emit cursorsChanged();
}

void ChartModel::setAutoRepaint(bool on) {
    autoRepaint_ = on;
    // Switching back on emits one changed, so work done while paused is drawn once.
    if (on)
        notify();
}

void ChartModel::repaint() {
    emit changed();
}

void ChartModel::notify() {
    if (autoRepaint_)
        emit changed();
}

}  // namespace dravik
