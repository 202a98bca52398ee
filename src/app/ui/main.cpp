// Dravik Viewer: start-up. Creates the application, the shared workspace and the five
// windows, shows the main window and runs until it is closed.

#include <cstdio>
#include <exception>

#include "app/AddLoggerFile.h"
#include "app/CommandLine.h"
#include "app/FollowRadioArchive.h"
#include "app/OpenFiles.h"
#include "app/RadioArchive.h"
#include "app/Workspace.h"
#include "app/ui/Application.h"
#include "app/ui/Screenshots.h"
#include "app/ui/ViewerSettings.h"
#include "app/ui/Windows.h"
#include "common/FileAccess.h"
#include "common/ScriptedDialogs.h"
#include "common/Version.h"
#include "common/ui/QtDialogs.h"
#include "mainwin/ui/MainForm.h"

namespace {

void printLine(const QString &text) {
    std::printf("%s\n", text.toLocal8Bit().constData());
}
void printError(const QString &text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// Files named on the command line are taken as dropped files are, each by its kind.
void openFiles(dravik::Workspace &workspace, dravik::Windows &windows,
               const dravik::CommandLine &commandLine) {
    dravik::openFiles(workspace, commandLine.files, dravik::AddEntry::MainWindow);
    if (commandLine.radioArchive.isEmpty())
        return;
    if (!commandLine.followRadio)
        dravik::importRadioArchiveFile(workspace, commandLine.radioArchive);
    else if (dravik::followRadioArchiveFile(workspace, commandLine.radioArchive))
        windows.MainForm->startFollowChecks();
}

}  // namespace

int main(int argc, char *argv[]) {
    // The arguments exactly as given: a file name that is not UTF-8 keeps its bytes. They
    // are read before the application starts, so --help and --version need no display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(dravik::pathFromNative(argv[i]));
    const dravik::CommandLine commandLine = dravik::parseCommandLine(arguments);
    if (!commandLine.error.isEmpty()) {
        printError(QStringLiteral("dravik-viewer: ") + commandLine.error);
        printError(dravik::commandLineUsage);
        return 2;
    }
    if (commandLine.help || commandLine.version) {
        const QString text = commandLine.help
                                 ? dravik::viewerHelpText()
                                 : QStringLiteral("dravik-viewer " DRAVIK_VERSION "\n");
        std::fputs(text.toUtf8().constData(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    dravik::Application app(argc, argv);

    // Pictures are taken without anyone at the screen: messages are collected and
    // printed instead of waiting in a box for a click.
    const bool screenshots = !commandLine.screenshotDir.isEmpty();
    dravik::QtDialogs boxes;
    dravik::ScriptedDialogs unattended;
    dravik::Dialogs &dialogs = screenshots ? static_cast<dravik::Dialogs &>(unattended) : boxes;
    app.setDialogs(&dialogs);

    try {
        dravik::Workspace workspace(dialogs);
        dravik::Windows windows = dravik::createWindows(workspace);
        boxes.setFallbackParent(windows.MainForm.get());

        if (screenshots) {
            openFiles(workspace, windows, commandLine);
            const QStringList paths =
                dravik::takeScreenshots(workspace, windows, commandLine.screenshotDir);
            for (const QString &message : unattended.messages())
                printError(message);
            for (const QString &path : paths)
                printLine(path);
            return 0;
        }

        dravik::ViewerSettings settings;
        settings.restore(workspace, windows, boxes);
        windows.MainForm->show();
        openFiles(workspace, windows, commandLine);
        const int status = app.exec();
        settings.save(windows, boxes);
        return status;
    } catch (const std::exception &error) {
        app.reportError(dravik::Application::errorText(error));
    } catch (...) {
        app.reportError(QStringLiteral("Неизвестная ошибка"));
    }
    return 1;
}
