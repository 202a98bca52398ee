#pragma once

// `dravik config`: the receiver configurator without its window. `show` loads a
// config.log into the channel table, `request` edits the table of a device directory and
// saves autoconfig.log as "Сохранить" does, `compare` colours the table as "Сверить" does.

#include <QByteArray>
#include <QStringList>

namespace dravik::cli {

struct ConfigOutput {
    int exitCode = 0;  // 0 done, 1 refused or nothing written, 2 usage error
    QByteArray out;    // standard output
    QByteArray err;    // standard error: the messages shown, or the usage error
};

// `arguments` are those after "config" (for example {"show", "--json", "x/config.log"}).
ConfigOutput runConfig(const QStringList &arguments);

// The config commands' section of `dravik --help`: their usage lines, then what each does.
QByteArray configHelpText();

}  // namespace dravik::cli
