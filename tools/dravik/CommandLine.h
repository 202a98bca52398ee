#pragma once

// What the user asked `dravik` to do, read from the arguments after the program name.

#include <QString>
#include <QStringList>

namespace dravik::cli {

struct CommandLine {
    enum class Action { Help, Version, Info, Table, UsageError };
    Action action = Action::UsageError;
    QStringList files;  // info and table: the files in the order given
    bool json = false;  // info: JSON instead of the summary table as text
    QString error;      // usage error: what was wrong
};

CommandLine parseCommandLine(const QStringList &arguments);

// The text of `dravik --help`.
QByteArray helpText();

}  // namespace dravik::cli
