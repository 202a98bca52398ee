#pragma once

// "Статистика": a small window beside the chart listing, for each graph shown, the point
// count, minimum, maximum and mean of the visible time range. It follows the chart: every
// change of the view refills it while it is open.

#include <QWidget>
#include <optional>
#include <tuple>
#include <vector>

#include "common/AxisRange.h"
#include "common/TextGrid.h"

class QTableView;

namespace dravik {

class ChartModel;
class Graph;
class GraphRegistry;

class StatisticsWindow final : public QWidget {
    Q_OBJECT
public:
    StatisticsWindow(const GraphRegistry &graphs, ChartModel &chart, QWidget *parent);

    TextGrid table{1, 10};
    QTableView *view = nullptr;

    // Fills the table for the chart's visible time range.
    void refill();

protected:
    void showEvent(QShowEvent *event) override;

private:
    const GraphRegistry &graphs_;
    ChartModel &chart_;
    // What the table was last filled for.
    struct Shown {
        AxisRange range;
        std::vector<std::tuple<const Graph *, bool, quint64>> graphs;  // graph, shown, points
        bool operator==(const Shown &) const = default;
    };
    std::optional<Shown> filledFor_;
};

}  // namespace dravik
