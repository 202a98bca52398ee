#pragma once

// Text for the terminal: control characters inside names, parameters and units would
// break the rows and columns or reach the terminal as commands, so they are written as
// escapes (\t, \n, \r, \\ and \xHH).

#include <QString>
#include <QStringView>

namespace dravik::cli {

QString escapedText(QStringView text);

}  // namespace dravik::cli
