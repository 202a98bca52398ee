#pragma once

// The printed page: one landscape A4 page with the chart picture on the left and, on
// the right, a heading and a table of the graphs shown on the chart (colour square, name,
// parameter, unit, scale factor). Positions are report units of 1/96 inch, measured from
// the top-left corner inside the page margins.

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

#include "common/TextGrid.h"
#include "data/GraphRegistry.h"

namespace dravik {

// Millimetres to report units.
constexpr double reportUnits(double millimetres) {
    return millimetres * 96.0 / 25.4;
}

struct ReportTemplate {
    static constexpr QSizeF paperMillimetres{297, 210};
    static constexpr double leftMargin = 10;  // millimetres
    static constexpr double rightMargin = 5;
    static constexpr double topMargin = 10;
    static constexpr double bottomMargin = 10;

    // The picture starts at the paper's left edge, left of the margin.
    static constexpr QRectF picture{-37.7953, 0, 752.12647, 718.1107};
    static constexpr QRectF heading{767.24459, 34.01577, 268.34663, 18.89765};
    // Bold Times New Roman 10 pt; the blanks belong to the heading.
    static inline const QString headingText =
        QStringLiteral("Имя          Параметры     Ед. Изм.        М. к.");
    // The table of graphs: its corner, and the size of one cell before the print rule.
    static constexpr double tableLeft = 721.89023;
    static constexpr double tableTop = 75.59035591;
    static constexpr double cellWidth = 62.42517;
    static constexpr double cellHeight = 22;
    static constexpr double cellPadding = 3;
    static constexpr int columns = 5;

    // The size of the chart picture in pixels.
    static constexpr int chartWidth = 1240;
    static constexpr int chartHeight = 750;
};

// One cell of the table as printed.
struct ReportCell {
    int row = 0;     // position in the table
    int column = 0;  // 0 colour, 1 name, 2 parameter, 3 unit, 4 scale factor
    int graph = 0;   // registry index (the row's key)
    QRectF rect;
    QString text;
    std::optional<int> fill;  // column 0: the graph's colour as red + 256 green + 65536 blue
};

// The table's cells: a row for every graph whose curve is shown on the chart, in registry
// order, its texts from the current-value table (the scale factor only for logger types 0,
// 1, 2, 3 and 6), laid out by the template's cell rule: every cell moved down by 61, the
// colour cell a 15 x 15 square 5 lower, the text cells moved 40 left, the name 20 wider,
// the parameter 30 wider and 20 to the right, unit and scale factor 50 to the right.
std::vector<ReportCell> reportCells(const GraphRegistry &graphs, const TextGrid &currentTable);

}  // namespace dravik
