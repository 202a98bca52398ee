#pragma once

// The chart window's state that window-free operations read and write: the texts of
// the axis edits, the values of the four time pickers, the pointer time, the graph
// filter list and the bookkeeping of the menus. The window shows it and listens for
// `controlsChanged`; values written here by the program never count as user edits.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "chart/ChartModel.h"
#include "chart/ChartMouseState.h"

namespace dravik {

class ChartWindowState final : public QObject {
    Q_OBJECT
public:
    // "Ось Y" edits.
    QString yMaxText = QStringLiteral("100");
    QString yMinText = QStringLiteral("20");
    // "Ось X" pickers, each holding a whole date-time number; the date pickers show
    // its date, the time pickers its time of day.
    double xMaxDate = 0;
    double xMaxTime = 0;
    double xMinDate = 0;
    double xMinTime = 0;

    // Text of the panel above the current-value table.
    QString timePanelText;
    // While a radio archive is followed, the time of its newest reading and the lines
    // that came ("Слежение: 14:02:31, +12 строк"); empty otherwise.
    QString followStatus;
    // Time under the mouse pointer at the last current-value update.
    double pointerTime = 0;
    // Maps the pointer's present position through the time axis; the window installs
    // it so that a table refill reads the values under the pointer as it is now. Without
    // it the refill uses `pointerTime`.
    std::function<double()> timeUnderPointer;

    // Mouse bookkeeping of the chart: zoom mode, drag, series click, update throttle.
    ChartMouseState mouse;

    // Graph filter list: item 0 is "Показать все".
    QStringList graphFilterItems{QStringLiteral("Показать все")};
    int graphFilterIndex = 0;
    int previousFilterGraph = -1;
    std::optional<AxisRange> savedValueRange;
    int minGraph = 0;
    int maxGraph = 0;

    // Row of the current-value table last right-clicked, as a graph index.
    int selectedRow = 0;
    // Curve chosen for the series menu (also set by fitting one graph).
    LineSeries *clickedSeries = nullptr;

    // Restarts the window's 500 ms table timer; the window installs it.
    std::function<void()> restartTableTimer;

    // Tells the window to copy the values above into its controls.
    void notifyControls() { emit controlsChanged(); }

signals:
    void controlsChanged();
};

}  // namespace dravik
