#pragma once

// Tick labels of the chart's two axes, written the Russian way whatever the locale:
// the time axis with the label pattern the label choice set (at its step or a wider
// round one, so that labels never overlap), the value axis as plain numbers with the
// decimal comma.

#include <qcustomplot.h>

namespace dravik {

class TimeAxisTicker final : public QCPAxisTicker {
public:
    // `pattern` as formatDateTimePattern takes it; `step` in days; `maxLabels` how
    // many labels fit side by side on the axis.
    void setLabels(const QString &pattern, double step, int maxLabels);
    const QString &pattern() const { return pattern_; }
    int maxLabels() const { return maxLabels_; }

protected:
    double getTickStep(const QCPRange &range) override;
    int getSubTickCount(double tickStep) override;
    QString getTickLabel(double tick, const QLocale &locale, QChar formatChar,
                         int precision) override;

private:
    QString pattern_ = QStringLiteral("dd.MM.yyyy");
    double step_ = 1.0 / 86400.0;
    int maxLabels_ = 10;
};

class ValueAxisTicker final : public QCPAxisTicker {
protected:
    QString getTickLabel(double tick, const QLocale &locale, QChar formatChar,
                         int precision) override;
};

}  // namespace dravik
