/*
 * Builds a tool window with a read-only table of graph statistics and keeps the table in step with
 * the chart. Chart changes reach refill only while the window is visible. refill compares a
 * snapshot of the time range, and of each graph's shown flag and point revision, with the last
 * fill, and fills again only when they differ. Showing the window clears the snapshot, so the
 * table is always filled then.
 */
#include "chart/ui/StatisticsWindow.h"

#include <QTableView>
#include <QVBoxLayout>

#include "chart/ChartModel.h"
#include "chart/StatisticsTable.h"
#include "common/ui/TextGridModel.h"
#include "data/Graphclass.h"

namespace dravik {

StatisticsWindow::StatisticsWindow(const GraphRegistry &graphs, ChartModel &chart, QWidget *parent)
    : QWidget(parent, Qt::Tool), graphs_(graphs), chart_(chart) {
    setObjectName(QStringLiteral("StatisticsWindow"));
    setWindowTitle(QStringLiteral("Статистика"));
    setUpStatisticsTable(table);
    view = new QTableView(this);
    view->setObjectName(QStringLiteral("statistics"));
    showGrid(*view, table, {20, 22});
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(view);
    // The window is as wide as all table columns together plus 30 pixels, and 260 pixels high.
    int width = 0;
    for (int c = 0; c < table.columnCount(); ++c)
        width += table.columnWidth(c);
    resize(width + 30, 260);
    connect(&chart_, &ChartModel::changed, this, [this] {
        // Changes made while the window is hidden are not checked here; showEvent catches up.
        if (isVisible())
            refill();
    });
}

void StatisticsWindow::refill() {
    // The chart also changes with every move of the pointer's mark; the table is filled
    // again only when the range, the graphs shown or their points changed.
    Shown shown{chart_.timeAxis(), {}};
    for (const auto &graph : graphs_)
        shown.graphs.emplace_back(graph.get(), graph->displaySeries->active,
                                  graph->fullSeries->revision());
    // When only the pointer's mark moved, the range and every tuple compare equal, so the table is
    // left as it was.
    if (filledFor_ == shown)
        return;
    filledFor_ = std::move(shown);
    FillStatisticsTable(graphs_, filledFor_->range.min, filledFor_->range.max, table);
}

void StatisticsWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // With no snapshot the comparison in refill cannot match, so showing the window always refills
    // the table, even if nothing seems changed.
    filledFor_.reset();
    refill();
}

}  // namespace dravik
