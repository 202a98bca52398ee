// dravik: the command-line companion of Dravik Viewer. See `dravik --help`.

#include <QCoreApplication>
#include <cstdio>

#include "CommandLine.h"
#include "InfoCommand.h"
#include "TableCommand.h"
#include "common/Version.h"

namespace {

void write(std::FILE *stream, const QByteArray &bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

void writeMessages(const QStringList &messages) {
    for (const QString &text : messages)
        write(stderr, text.toUtf8() + '\n');
}

int usageError(const QString &error) {
    write(stderr, "dravik: " + error.toUtf8() + "\nTry 'dravik --help'.\n");
    return 2;
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    using dravik::cli::CommandLine;
    const CommandLine line = dravik::cli::parseCommandLine(app.arguments().mid(1));
    switch (line.action) {
        case CommandLine::Action::Help:
            write(stdout, dravik::cli::helpText());
            return 0;
        case CommandLine::Action::Version:
            write(stdout, "dravik " DRAVIK_VERSION "\n");
            return 0;
        case CommandLine::Action::Info: {
            const auto result = dravik::cli::runInfo(line);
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
        case CommandLine::Action::Table: {
            const auto result = dravik::cli::runTable(line);
            if (result.usageError)
                return usageError(*result.usageError);
            write(stdout, result.text);
            writeMessages(result.messages);
            return result.allAdded ? 0 : 1;
        }
        case CommandLine::Action::UsageError:
            break;
    }
    return usageError(line.error);
}
