#pragma once

// Writing a spreadsheet model as an .xlsx workbook with libxlsxwriter, row by row in
// the library's constant-memory mode, so that a workbook of millions of points costs
// about one row of memory. Time columns show "dd.mm.yy hh:mm:ss", value columns two
// decimals; every column is 18 characters wide. Sheets are named "Лист1", "Лист2", ...
// as a Russian spreadsheet program names them.

#include <QString>
#include <functional>
#include <optional>

#include "export/SpreadsheetModel.h"

namespace dravik {

// Told the share of the work done, from 0 to 1: now and then while the rows are written
// (about two hundred times in all), and 1 when the file is complete.
using XlsxProgress = std::function<void(double done)>;

// Writes the model as the workbook at `path`, replacing any file there. Returns nothing
// on success, else the library's reason; a failed write removes what it wrote.
std::optional<QString> writeXlsx(const SpreadsheetModel &model, const QString &path,
                                 const XlsxProgress &progress = {});

}  // namespace dravik
