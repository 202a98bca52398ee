/*
 * Turns the graph registry and the current-value table into the printed table's cells: each shown
 * graph gets one row of five cells, placed by cellRect and filled from its row of the
 * current-value table. Hidden graphs take no row, so printed rows stay contiguous while `graph`
 * keeps the registry index.
 */
#include "report/ReportPage.h"

namespace dravik {

namespace {

using T = ReportTemplate;

// Any other logger type, negative ones included, leaves the scale-factor cell empty.
bool showsScaleFactor(const Graph &graph) {
    const int type = graph.loggerType();
    return (type >= 0 && type <= 3) || type == 6;
}

// Where the cell rule puts a cell of the table's grid.
QRectF cellRect(int row, int column) {
    // For row 0, column 1: left 721.89023 + 62.42517 - 40 = 744.3154, top 75.59 + 61 = 136.59,
    // width 82.42517.
    QRectF rect(T::tableLeft + column * T::cellWidth, T::tableTop + row * T::cellHeight,
                T::cellWidth, T::cellHeight);
    rect.translate(0, 61);  // the whole table moves down
    switch (column) {
        case 0:
            return QRectF(rect.left(), rect.top() + 5, 15, 15);
        case 1:
            rect.translate(-40, 0);
            rect.setWidth(rect.width() + 20);
            return rect;
        case 2:
            rect.translate(-40 + 20, 0);
            rect.setWidth(rect.width() + 30);
            return rect;
        default:
            rect.translate(-40 + 50, 0);
            return rect;
    }
}

}  // namespace

std::vector<ReportCell> reportCells(const GraphRegistry &graphs, const TextGrid &currentTable) {
    std::vector<ReportCell> cells;
    int row = 0;
    for (int i = 0; i < graphs.count(); ++i) {
        const Graph &graph = graphs.at(i);
        if (!graph.displaySeries->active)
            continue;  // hidden by the graph filter
        // The current-value table holds graph i on row i + 1 whether or not graphs before it are
        // hidden, while `row` counts shown graphs only.
        const int tableRow = i + 1;
        for (int column = 0; column < T::columns; ++column) {
            ReportCell cell;
            cell.row = row;
            cell.column = column;
            cell.graph = i;
            cell.rect = cellRect(row, column);
            switch (column) {
                case 0:
                    cell.fill = graph.color;
                    break;
                case 1:
                    cell.text = currentTable.text(tableRow, 1);
                    break;
                case 2:
                    cell.text = currentTable.text(tableRow, 2);
                    break;
                // The unit comes from the current-value table's column 4, so its column 3 is never
                // printed.
                case 3:
                    cell.text = currentTable.text(tableRow, 4);
                    break;
                case 4:
                    if (showsScaleFactor(graph))
                        cell.text = currentTable.text(tableRow, 5);
                    break;
            }
            cells.push_back(cell);
        }
        ++row;
    }
    return cells;
}

}  // namespace dravik
