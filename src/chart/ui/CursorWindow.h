#pragma once

// "Курсоры": a small window beside the chart with the table of the two measuring cursors
// and their times. It follows the chart like "Статистика": every move of a cursor and
// every change of the graphs refills it while it is open.

#include <QWidget>
#include <optional>
#include <tuple>
#include <vector>

#include "chart/MeasuringCursors.h"

#include "common/TextGrid.h"

class QLabel;
class QTableView;

namespace dravik {

class ChartModel;
class Graph;
class LineSeries;
class GraphRegistry;

class CursorWindow final : public QWidget {
    Q_OBJECT
public:
    CursorWindow(const GraphRegistry &graphs, ChartModel &chart, QWidget *parent);

    TextGrid table{1, 12};
    QTableView *view = nullptr;
    QLabel *times = nullptr;  // "A: ...   B: ...   Δt: ..."

    void refill();

protected:
    void showEvent(QShowEvent *event) override;

private:
    const GraphRegistry &graphs_;
    ChartModel &chart_;
    // What the table was last filled for.
    struct Shown {
        MeasuringCursors cursors;
        // Each graph with its data (a segment choice puts in another), shown or not, and
        // the revision of its points.
        std::vector<std::tuple<const Graph *, const LineSeries *, bool, quint64>> graphs;
        bool operator==(const Shown &) const = default;
    };
    std::optional<Shown> filledFor_;
};

}  // namespace dravik
