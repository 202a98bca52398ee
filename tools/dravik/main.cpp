// dravik: the command-line companion of Dravik Viewer. See `dravik --help`.

#include <QApplication>
#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "CommandLine.h"
#include "ConfigCommand.h"
#include "InfoCommand.h"
#include "ReceiverCommand.h"
#include "StatsCommand.h"
#include "TableCommand.h"
#include "TextOutput.h"
#include "WatchCommand.h"
#include "WriteCommands.h"
#include "common/FileAccess.h"
#include "common/SafeWrite.h"
#include "common/Version.h"
#include "common/ui/QtTranslations.h"

namespace {

// The first reason standard output could not be written, kept until the end of the run.
int outputError = 0;

void write(std::FILE *stream, const QByteArray &bytes) {
    if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream) !=
            static_cast<size_t>(bytes.size()) &&
        stream == stdout && outputError == 0)
        outputError = errno != 0 ? errno : EIO;
}

// A run whose output did not reach its file or pipe whole (a full disk, a closed pipe)
// has failed, whatever its command did: exit 1 with the reason, never a silent 0.
int checkedExit(int code) {
    errno = 0;
    if (std::fflush(stdout) != 0 && outputError == 0)
        outputError = errno != 0 ? errno : EIO;
    if (std::ferror(stdout) && outputError == 0)
        outputError = EIO;
    if (outputError == 0)
        return code;
    const QByteArray reason = dravik::systemErrorText(outputError).toUtf8();
    std::fwrite("dravik: write error: ", 1, 21, stderr);
    write(stderr, reason + '\n');
    return 1;
}

void writeMessages(const QStringList &messages) {
    for (const QString &text : messages)
        write(stderr, dravik::cli::escapedText(text).toUtf8() + '\n');
}

// The arguments exactly as given: a file name that is not UTF-8 keeps its bytes.
QStringList argumentsOf(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(dravik::pathFromNative(argv[i]));
    return arguments;
}

int run(int argc, char *argv[]);

int usageError(const QString &error) {
    write(stderr, "dravik: " + error.toUtf8() + "\nTry 'dravik --help'.\n");
    return 2;
}

}  // namespace

int main(int argc, char *argv[]) {
    // Printing draws the chart with the chart window's widgets: that needs an
    // application with a screen, offscreen unless the user chose another.
    const bool printing = argc > 1 && std::strcmp(argv[1], "print") == 0;
    if (printing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = printing
                                                ? std::make_unique<QApplication>(argc, argv)
                                                : std::make_unique<QCoreApplication>(argc, argv);
    if (printing)
        dravik::installQtRussian(*app);
    try {
        return checkedExit(run(argc, argv));
    } catch (const std::exception &error) {
        // Whatever escaped the commands (memory running out, say) ends the run with a word.
        write(stderr, QByteArray("dravik: ") + error.what() + '\n');
    } catch (...) {
        write(stderr, "dravik: unknown error\n");
    }
    return 1;
}

namespace {

int run(int argc, char *argv[]) {
    const QStringList arguments = argumentsOf(argc, argv);
    // The configurator's commands read their own arguments.
    if (!arguments.isEmpty() && arguments.first() == u"config") {
        const dravik::cli::ConfigOutput result = dravik::cli::runConfig(arguments.mid(1));
        write(stdout, result.out);
        write(stderr, result.err);
        return result.exitCode;
    }
    using dravik::cli::CommandLine;
    const CommandLine line = dravik::cli::parseCommandLine(arguments);
    switch (line.action) {
        case CommandLine::Action::Help:
            write(stdout, dravik::cli::helpText());
            return 0;
        case CommandLine::Action::Version:
            write(stdout, "dravik " DRAVIK_VERSION "\n");
            return 0;
        case CommandLine::Action::Info:
        case CommandLine::Action::Watch: {
            // watch ends by printing what info prints for the archive as it then stands.
            const auto result = line.action == CommandLine::Action::Info
                                    ? dravik::cli::runInfo(line)
                                    : dravik::cli::runWatch(line);
            if (result.usageError)
                return usageError(*result.usageError);
            if (line.json) {
                write(stdout, result.json);
            } else {
                write(stdout, result.summary);
                writeMessages(result.messages);
            }
            return result.allAdded ? 0 : 1;
        }
        case CommandLine::Action::Table:
        case CommandLine::Action::Stats: {
            const auto result = line.action == CommandLine::Action::Table
                                    ? dravik::cli::runTable(line)
                                    : dravik::cli::runStats(line);
            if (result.usageError)
                return usageError(*result.usageError);
            write(stdout, result.text);
            writeMessages(result.messages);
            return result.allAdded ? 0 : 1;
        }
        case CommandLine::Action::Export:
        case CommandLine::Action::Archive:
        case CommandLine::Action::Print: {
            const auto result =
                line.action == CommandLine::Action::Export    ? dravik::cli::runExport(line)
                : line.action == CommandLine::Action::Archive ? dravik::cli::runArchive(line)
                                                              : dravik::cli::runPrint(line);
            if (result.usageError)
                return usageError(*result.usageError);
            if (result.saved)
                write(stdout, dravik::cli::escapedText(*result.saved).toUtf8() + '\n');
            writeMessages(result.messages);
            return result.allAdded && result.saved ? 0 : 1;
        }
        case CommandLine::Action::Receiver:
            return dravik::cli::runReceiver(line);
        case CommandLine::Action::UsageError:
            break;
    }
    return usageError(line.error);
}

}  // namespace
