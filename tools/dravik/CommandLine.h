#pragma once

// What the user asked `dravik` to do, read from the arguments after the program name.

#include <QString>
#include <QStringList>

namespace dravik::cli {

struct CommandLine {
    enum class Action { Help, Version, Info, UsageError };
    Action action = Action::UsageError;
    QStringList files;  // info: the files in the order given
    QString error;      // usage error: what was wrong
};

CommandLine parseCommandLine(const QStringList &arguments);

// The text of `dravik --help`.
QByteArray helpText();

}  // namespace dravik::cli
