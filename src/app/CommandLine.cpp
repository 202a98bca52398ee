#include "app/CommandLine.h"

namespace dravik {

CommandLine parseCommandLine(const QStringList &arguments) {
    CommandLine result;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (optionsEnded || !argument.startsWith(QLatin1String("--"))) {
            result.files.append(argument);
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--radio")) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                result.error = QStringLiteral("--radio needs a radio archive");
                return result;
            }
            result.radioArchive = arguments[++i];
        } else if (argument == QLatin1String("--screenshots")) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                result.error = QStringLiteral("--screenshots needs a folder");
                return result;
            }
            result.screenshotDir = arguments[++i];
        } else if (argument.startsWith(QLatin1String("--screenshots="))) {
            result.screenshotDir = argument.mid(14);
            if (result.screenshotDir.isEmpty()) {
                result.error = QStringLiteral("--screenshots needs a folder");
                return result;
            }
        } else {
            result.error = QStringLiteral("Unknown option %1").arg(argument);
            return result;
        }
    }
    // An import replaces every graph: logger files before it would be lost at once.
    if (!result.radioArchive.isEmpty() && !result.files.isEmpty())
        result.error =
            QStringLiteral("A radio archive replaces logger files: give one or the other");
    return result;
}

}  // namespace dravik
