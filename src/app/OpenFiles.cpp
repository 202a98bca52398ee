#include "app/OpenFiles.h"

#include <QFile>
#include <QFileInfo>

#include "app/AddLoggerFile.h"
#include "app/GraphArchive.h"
#include "app/RadioArchive.h"
#include "common/FileAccess.h"
#include "data/RadioFormat.h"
#include "data/RadioLines.h"

namespace dravik {

namespace {

// The first lines of a file are enough to know a radio archive: its second line is the
// receiver's identity line. Only a regular file is looked into.
bool looksLikeRadioArchive(const QString &path) {
    // Opened by its bytes, so a name that is not UTF-8 is found too; a pipe or a device
    // is never opened.
    std::unique_ptr<QFile> file;
    try {
        file = openRegularFile(path);
    } catch (const FileError &) {
        return false;
    }
    const RadioLines lines(file->read(4096));
    if (lines.count() < 2)
        return false;
    const QStringList tokens = SplitTokens(lines.text(1));
    return !tokens.isEmpty() && tokens.first().startsWith(modelToken);
}

}  // namespace

FileKind fileKindOf(const QString &path) {
    if (path.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive))
        return FileKind::LoggerFile;
    // The archive loader reads only names that end exactly so.
    if (path.endsWith(QLatin1String(".dvk")))
        return FileKind::GraphArchive;
    return looksLikeRadioArchive(path) ? FileKind::RadioArchive : FileKind::Unknown;
}

QString unknownFileMessage(const QString &path) {
    return QStringLiteral(
               "Файл \"%1\" не открыт: программа открывает файлы логгеров (.dat), "
               "архивы графиков (.dvk) и архивы радиоприемника.")
        .arg(path);
}

QStringList openFiles(Workspace &workspace, const QStringList &paths, AddEntry entry) {
    QStringList opened;
    for (const QString &path : paths) {
        bool done = false;
        switch (fileKindOf(path)) {
            case FileKind::LoggerFile:
                if (workspace.graphs.isFull()) {
                    workspace.dialogs.message(graphLimitMessage);
                } else if (addChosenLoggerFile(workspace, path, entry)) {
                    refreshAfterAdd(workspace, entry);
                    done = true;
                }
                break;
            case FileKind::GraphArchive:
                done = loadGraphArchiveFrom(workspace, path);
                break;
            case FileKind::RadioArchive:
                done = replaceGraphsByRadioArchive(workspace, path);
                break;
            case FileKind::Unknown:
                workspace.dialogs.error(unknownFileMessage(path));
                break;
        }
        if (done)
            opened.append(path);
    }
    return opened;
}

bool openRecentFile(Workspace &workspace, const QString &path, AddEntry entry) {
    if (!QFileInfo::exists(path)) {
        workspace.recentFiles.remove(path);
        workspace.dialogs.message(
            QStringLiteral("Файл \"%1\" не найден и убран из списка последних файлов.").arg(path));
        return false;
    }
    return !openFiles(workspace, {path}, entry).isEmpty();
}

}  // namespace dravik
