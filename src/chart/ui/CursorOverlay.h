#pragma once

// The measuring cursors on the chart: a vertical line for A and for B with its letter at
// the top and its date and time on the time axis. A cursor outside the visible range is
// drawn dashed at the nearer edge with an arrow pointing the way to it. Drawn on the
// chart's top layer, which is repainted alone while a cursor is dragged, and part of
// every picture of the chart (copy, save, print).

#include <qcustomplot.h>

#include <optional>

#include "chart/MeasuringCursors.h"

namespace dravik {

class ChartModel;

class CursorOverlay final : public QCPLayerable {
    Q_OBJECT
public:
    CursorOverlay(QCustomPlot *plot, const ChartModel &model);

    // The pixel column a cursor is drawn at (its edge when out of view).
    int pixelOf(CursorId id) const;
    // The cursor whose line lies within reach of `pos`, inside the plotting area.
    std::optional<CursorId> cursorAt(const QPoint &pos) const;

    static QColor colorOf(CursorId id);

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override;
    void draw(QCPPainter *painter) override;
    QRect clipRect() const override;

private:
    void drawCursor(QCPPainter *painter, CursorId id);

    const ChartModel &model_;
};

}  // namespace dravik
