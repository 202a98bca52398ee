#pragma once

// What the chart window remembers about the mouse between events: the area-zoom mode,
// the left button held on the chart, the armed series click, the running update
// throttle and the point where the chart menu last opened. The window asks it whether
// a pointer move may update the current values.

#include <QPoint>
#include <functional>

namespace dravik {

struct ChartMouseState {
    // Ticked "Масштаб" item of the chart menu: the next left press and release on the
    // chart ends an area zoom.
    bool areaZoomMode = false;
    // The left button went down on the chart and has not come up or left the chart.
    bool leftButtonHeld = false;
    // A first left press on a data series was seen; the next one opens the series menu.
    bool seriesClickArmed = false;
    // The 20 ms pause after a current-value update is running.
    bool throttleRunning = false;
    // Pointer position (chart pixels) when the chart menu last opened.
    QPoint menuPoint;

    // The window installs these to start and stop its 20 ms one-shot timer.
    std::function<void()> startThrottleTimer;
    std::function<void()> stopThrottleTimer;

    // Pointer moves leave the current values alone while any of these holds.
    bool suppressesCurrentValues() const {
        return throttleRunning || leftButtonHeld || areaZoomMode;
    }
};

}  // namespace dravik
