#pragma once

// The viewer's arguments:
//   dravik-viewer [--screenshots DIR] [FILE ... | --radio ARCHIVE | --follow ARCHIVE]
//   dravik-viewer --help | --version
// Every FILE is opened by its kind at start, or the radio archive is imported; with
// --screenshots the windows are rendered into DIR as PNG pictures and the program ends.
// They are read before the windows start, so --help and --version need no display.

#include <QString>
#include <QStringList>

namespace dravik {

struct CommandLine {
    QString screenshotDir;  // empty: run interactively
    QStringList files;
    QString radioArchive;      // imported at start instead of logger files
    bool followRadio = false;  // --follow: the archive is followed after its import
    QString error;             // not empty when the arguments make no sense
    bool help = false;         // --help or -h: print viewerHelpText and end
    bool version = false;      // --version or -v: print the version and end
};

inline const QString commandLineUsage = QStringLiteral(
    "Usage: dravik-viewer [--screenshots DIR] [FILE ... | --radio ARCHIVE | --follow ARCHIVE]\n"
    "FILE: a logger file (.dat), a graph archive (.dvk) or a radio archive\n"
    "Try 'dravik-viewer --help' for more information.");

// What --help prints.
QString viewerHelpText();

// `arguments` without the program's name.
CommandLine parseCommandLine(const QStringList &arguments);

}  // namespace dravik
