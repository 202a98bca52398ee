/*
 * Tick labels for both chart axes. The time axis takes its label step from widenedTimeStep using
 * the visible range size, draws no sub-ticks, and formats ticks with the stored pattern. Both
 * tickers ignore the locale that QCustomPlot passes.
 */
#include "chart/ui/AxisTickers.h"

#include "chart/TimeTicks.h"
#include "common/RuFormat.h"

namespace dravik {

void TimeAxisTicker::setLabels(const QString &pattern, double step, int maxLabels) {
    pattern_ = pattern;
    step_ = step;
    maxLabels_ = maxLabels;
}

double TimeAxisTicker::getTickStep(const QCPRange &range) {
    return widenedTimeStep(step_, range.size(), maxLabels_);
}

int TimeAxisTicker::getSubTickCount(double) {
    return 0;
}

QString TimeAxisTicker::getTickLabel(double tick, const QLocale &, QChar, int) {
    return formatDateTimePattern(tick, pattern_);
}

QString ValueAxisTicker::getTickLabel(double tick, const QLocale &, QChar, int) {
    // Fifteen significant digits hide the binary noise of multiples such as 3 * 0.1.
    return generalNumberText(tick);
}

}  // namespace dravik
