/*
 * Turns the viewer's arguments into a CommandLine in one pass from left to right. Arguments after
 * "--" are files, and so is any argument other than "-h" or "-v" that does not start with "--".
 * Recognised options set fields, and some take the next argument. The first problem stores a
 * message in error and returns at once, keeping whatever was parsed before it. A final check
 * refuses a radio archive given together with files.
 */
#include "app/CommandLine.h"

namespace dravik {

CommandLine parseCommandLine(const QStringList &arguments) {
    CommandLine result;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Only these two single-dash forms are options; any other argument with one dash, such as
        // "-x", falls into files.
        const bool shortOption = argument == QLatin1String("-h") || argument == QLatin1String("-v");
        if (optionsEnded || (!argument.startsWith(QLatin1String("--")) && !shortOption)) {
            result.files.append(argument);
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            result.help = true;
        } else if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            result.version = true;
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--radio") || argument == QLatin1String("--follow")) {
            // The value is the next argument whatever it looks like, so "--radio --help" takes
            // "--help" as the archive; only a missing or empty value is an error.
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                result.error = QStringLiteral("%1 needs a radio archive").arg(argument);
                return result;
            }
            result.radioArchive = arguments[++i];
            // A later "--radio ARCHIVE" or "--follow ARCHIVE" replaces both the archive and this
            // flag, so the last one given wins.
            result.followRadio = argument == QLatin1String("--follow");
        } else if (argument.startsWith(QLatin1String("--radio="))) {
            // 8 is the length of "--radio=", so "--radio=arhiv_rf.txt" gives "arhiv_rf.txt". This
            // form leaves followRadio as it was, and there is no "--follow=" form: it reaches the
            // unknown-option branch.
            result.radioArchive = argument.mid(8);
            if (result.radioArchive.isEmpty()) {
                result.error = QStringLiteral("--radio needs a radio archive");
                return result;
            }
        } else if (argument == QLatin1String("--screenshots")) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                result.error = QStringLiteral("--screenshots needs a folder");
                return result;
            }
            result.screenshotDir = arguments[++i];
        } else if (argument.startsWith(QLatin1String("--screenshots="))) {
            // 14 is the length of "--screenshots=", so "--screenshots=shots" gives "shots".
            result.screenshotDir = argument.mid(14);
            if (result.screenshotDir.isEmpty()) {
                result.error = QStringLiteral("--screenshots needs a folder");
                return result;
            }
        } else {
            // Reached by any other argument starting with "--"; the files collected so far stay in
            // result, but error is set.
            result.error = QStringLiteral("Unknown option '%1'.").arg(argument);
            return result;
        }
    }
    // An import replaces every graph: logger files before it would be lost at once.
    if (!result.radioArchive.isEmpty() && !result.files.isEmpty())
        result.error =
            QStringLiteral("A radio archive replaces logger files: give one or the other");
    return result;
}

// Its first usage line matches the first line of commandLineUsage.
QString viewerHelpText() {
    return QStringLiteral(
        R"(Usage: dravik-viewer [--screenshots DIR] [FILE ... | --radio ARCHIVE | --follow ARCHIVE]
       dravik-viewer --help | --version
Dravik Viewer shows data logger files, radio receiver archives and graph archives
on one chart, lists them in tables, exports, prints, and configures the receiver.

Arguments:
  FILE
      Opened at start by its kind: a logger file (.dat) is added as "Добавить" >
      "График" adds it, a graph archive (.dvk) is loaded, a radio receiver archive
      is imported (after its question); anything else is named in a message.
  --
      Ends the options: a later argument is a FILE even if it starts with "-".

Options:
  --radio ARCHIVE
      Imports the radio receiver archive ARCHIVE at start (in place of FILEs, since
      an import replaces every graph).
  --follow ARCHIVE
      The same import, then follows ARCHIVE while the receiver writes it, as
      "Добавить" > "Следить за архивом RF..." does.
  --screenshots DIR
      Renders the windows into DIR as PNG pictures, prints their paths and ends;
      messages are printed instead of shown.
  -h, --help
      Prints this help and ends.
  -v, --version
      Prints the version and ends.

Exit status:
  0  the viewer was closed (or --help, --version, --screenshots done)
  1  an error the viewer could not go on from
  2  arguments it does not understand

Files:
  ~/.config/Dravik/dravik-viewer.ini
      The windows' places, the file dialogs' folder and the recent files
      ($DRAVIK_SETTINGS_DIR/viewer.ini instead, when that is set).
  path.ini
      Where the receiver's config.log and autoconfig.log are: beside the program
      when one is there, otherwise in the user's configuration folder
      ($DRAVIK_SETTINGS_DIR instead, when set).

Examples:
  Open two logger files and a graph archive:
    $ dravik-viewer sklad1.dat nasosnaya2.dat old.dvk
  Open a receiver's archive:
    $ dravik-viewer --radio arhiv_rf.txt

The command-line companion dravik(1) reads the same files without windows.
)");
}

}  // namespace dravik
