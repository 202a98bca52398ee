#pragma once

// The viewer's optional arguments, for demonstrations and tests:
//   dravik-viewer [--screenshots DIR] [FILE.dat ... | --radio ARCHIVE]
// Every FILE is added as a logger file at start, or the radio archive is imported; with
// --screenshots the windows are rendered into DIR as PNG pictures and the program ends.

#include <QString>
#include <QStringList>

namespace dravik {

struct CommandLine {
    QString screenshotDir;  // empty: run interactively
    QStringList files;
    QString radioArchive;  // imported at start instead of logger files
    QString error;         // not empty when the arguments make no sense
};

inline const QString commandLineUsage = QStringLiteral(
    "Usage: dravik-viewer [--screenshots DIR] [FILE ... | --radio ARCHIVE]\n"
    "FILE: a logger file (.dat), a graph archive (.dvk) or a radio archive");

// `arguments` without the program's name.
CommandLine parseCommandLine(const QStringList &arguments);

}  // namespace dravik
