#pragma once

// The spreadsheet's layout as CSV text for any spreadsheet program: two columns a graph,
// the row of names and the row of parameters and units, then every point. Cells are
// separated by ";", numbers have a decimal comma, times read "dd.MM.yyyy H:mm:ss"; the
// text is UTF-8 with a byte-order mark, so spreadsheet programs read the Cyrillic right.

#include <QIODevice>
#include <QString>

#include "export/SpreadsheetModel.h"

namespace dravik {

// A cell's text, quoted when it holds a ";", a quote or a line break.
QString csvField(const SpreadsheetCell &cell);

// Writes the whole table to `out`, row by row. False when a write failed (the device
// says why).
bool writeCsv(const GraphRegistry &graphs, const TextGrid &currentTable, QIODevice &out);

}  // namespace dravik
