#pragma once

// The main window's state that window-free operations read and write: the filter
// panel's controls, the remembered cells of the measurement table and the graph whose
// summary row was last right-clicked.

#include <QObject>
#include <QString>

namespace dravik {

struct GridCell {
    int column = 0;
    int row = 0;
    bool operator==(const GridCell &) const = default;
};

class MainWindowState final : public QObject {
    Q_OBJECT
public:
    // "Фильтр по значениям".
    QString filterYMaxText = QStringLiteral("100");
    QString filterYMinText = QStringLiteral("20");
    bool filterValueCheck = false;
    // "Фильтр по времени измерения": whole date-time numbers; the date pickers start at
    // 28.06.2010, the time pickers at 00:00:00.
    double filterXMaxDate = 40357;
    double filterXMaxTime = 0;
    double filterXMinDate = 40357;
    double filterXMinTime = 0;
    bool filterDataCheck = false;

    GridCell currentCell;
    GridCell filterCell;
    int selectedGraph = 0;

    void notifyControls() { emit controlsChanged(); }

signals:
    void controlsChanged();
};

}  // namespace dravik
