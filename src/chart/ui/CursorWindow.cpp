#include "chart/ui/CursorWindow.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "chart/ChartModel.h"
#include "chart/MeasuringCursors.h"
#include "common/RuFormat.h"
#include "common/ui/TextGridModel.h"
#include "data/Graphclass.h"

namespace dravik {

CursorWindow::CursorWindow(const GraphRegistry &graphs, ChartModel &chart, QWidget *parent)
    : QWidget(parent, Qt::Tool), graphs_(graphs), chart_(chart) {
    setObjectName(QStringLiteral("CursorWindow"));
    setWindowTitle(QStringLiteral("Курсоры"));
    setUpCursorTable(table);
    times = new QLabel(this);
    times->setObjectName(QStringLiteral("cursorTimes"));
    view = new QTableView(this);
    view->setObjectName(QStringLiteral("cursors"));
    showGrid(*view, table, {20, 22});
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(times);
    layout->addWidget(view);
    int width = 0;
    for (int c = 0; c < table.columnCount(); ++c)
        width += table.columnWidth(c);
    resize(width + 30, 260);
    // The graphs' points or the graph filter may change with the chart; the cursors tell
    // their own moves.
    const auto follow = [this] {
        if (isVisible())
            refill();
    };
    connect(&chart_, &ChartModel::changed, this, follow);
    connect(&chart_, &ChartModel::cursorsChanged, this, follow);
}

void CursorWindow::refill() {
    // The chart also changes with every move of the pointer's mark; the table is filled
    // again only when the cursors, the graphs shown or their points changed.
    Shown shown{chart_.cursors(), {}};
    for (const auto &graph : graphs_)
        shown.graphs.emplace_back(graph.get(), graph->fullSeries.get(),
                                  graph->displaySeries->active, graph->fullSeries->revision());
    if (filledFor_ == shown)
        return;
    filledFor_ = std::move(shown);
    const MeasuringCursors &cursors = filledFor_->cursors;
    FillCursorTable(graphs_, cursors, table);
    times->setText(cursors.on ? QStringLiteral("A: %1    B: %2    Δt: %3")
                                    .arg(dateTimeText(cursors.a), dateTimeText(cursors.b),
                                         durationText(cursors.b - cursors.a))
                              : QString());
}

void CursorWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    filledFor_.reset();
    refill();
}

}  // namespace dravik
