#pragma once

// Text for the terminal: control characters inside names, parameters and units would
// break the rows and columns or reach the terminal as commands, so they are written as
// escapes (\t, \n, \r, \\ and \xHH).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace dravik::cli {

QString escapedText(QStringView text);
// One row of a table as text: the cells escaped, separated by tabs, ended by a newline.
QByteArray tabbedRow(const QStringList &cells);

}  // namespace dravik::cli
