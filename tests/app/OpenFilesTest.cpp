// Files taken however they arrive (dropped, named on the command line, chosen from the
// recent list): the kind rule, several files in order, refusals, and the bookkeeping of
// the recent list.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "app/GraphArchive.h"
#include "app/OpenFiles.h"
#include "common/FileAccess.h"
#include "common/ScriptedDialogs.h"
#include "data/Graphclass.h"
#include "support/LoggerFileBuilder.h"
#include "support/RadioArchiveBuilder.h"

namespace dravik::test {
namespace {

class OpenFilesTest : public testing::Test {
protected:
    QString loggerFile(const QString &fileName) const {
        return LoggerFileBuilder(1)
            .name(QStringLiteral("Holod"))
            .record(41085, 4, 0)
            .record(41085.1, 5, 0)
            .writeTo(dir, fileName);
    }
    QString radioArchive(const QString &fileName) const {
        return RadioArchiveBuilder()
            .block({RadioChannel{}})
            .measurement("9:30:00", {"21,5"})
            .writeTo(dir, fileName);
    }
    // The archive is built in a separate Workspace with its own dialogs, so the fixture's
    // messages, graphs and recent list are not touched by it.
    QString graphArchive(const QString &fileName) {
        ScriptedDialogs quiet;
        Workspace other(quiet);
        openFiles(other, {loggerFile(QStringLiteral("for-archive.dat"))}, AddEntry::MainWindow);
        const QString path = dir.filePath(fileName);
        EXPECT_TRUE(saveGraphArchiveAs(other, path));
        return path;
    }

    // Renames the file to `bytes` (a name that is not UTF-8) and gives its path as the
    // system's names are read.
    QString windows1251Named(const QString &path, const QByteArray &bytes) const {
        // ::rename takes the raw bytes, so the name on disk is not valid UTF-8. pathFromNative
        // then turns it back into a path the way the system's names are read.
        const QByteArray target = QFile::encodeName(dir.path()) + '/' + bytes;
        EXPECT_EQ(::rename(QFile::encodeName(path).constData(), target.constData()), 0);
        return pathFromNative(target);
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
};

TEST_F(OpenFilesTest, KindFollowsTheNameThenTheSecondLine) {
    const QString text = writeFile(dir, QStringLiteral("notes.txt"), "hello\r\nworld\r\n");
    const QString oneLine = writeFile(dir, QStringLiteral("one.txt"), "ND-3A\r\n");
    struct Case {
        QString path;
        FileKind kind;
    };
    // A .dat or .dvk extension decides the kind without reading the file, with any letter case,
    // even when the file is missing. Otherwise the content decides: a radio archive is recognised
    // under any name, and text or a single line gives Unknown.
    const Case cases[] = {
        {loggerFile(QStringLiteral("a.dat")), FileKind::LoggerFile},
        {dir.filePath(QStringLiteral("B.DAT")), FileKind::LoggerFile},  // even before it exists
        {dir.filePath(QStringLiteral("c.dvk")), FileKind::GraphArchive},
        {radioArchive(QStringLiteral("arhiv_rf.txt")), FileKind::RadioArchive},
        {radioArchive(QStringLiteral("no-extension")), FileKind::RadioArchive},
        {text, FileKind::Unknown},
        {oneLine, FileKind::Unknown},
        {dir.filePath(QStringLiteral("missing.txt")), FileKind::Unknown},
        {dir.path(), FileKind::Unknown},  // a folder is never read
        {windows1251Named(radioArchive(QStringLiteral("plain.txt")), "\xc0\xf0\xf5\xe8\xe2.txt"),
         FileKind::RadioArchive},  // "Архив.txt" in Windows-1251 bytes
    };
    for (const Case &c : cases)
        EXPECT_EQ(fileKindOf(c.path), c.kind) << c.path.toStdString();
}

TEST_F(OpenFilesTest, SeveralFilesAreTakenInOrderAndUnknownOnesNamed) {
    const QString first = loggerFile(QStringLiteral("first.dat"));
    const QString text = writeFile(dir, QStringLiteral("notes.txt"), "hello\r\n");
    const QString second = loggerFile(QStringLiteral("second.dat"));
    const QString archive = graphArchive(QStringLiteral("kept.dvk"));
    // The text file is refused with a message naming it, and the second `first` is refused as
    // already added. Both are left out of the returned list. The two logger files and the
    // archive's one graph make three graphs.
    const QStringList opened =
        openFiles(workspace, {first, text, second, first, archive}, AddEntry::MainWindow);
    EXPECT_EQ(opened, QStringList({first, second, archive}));
    EXPECT_EQ(workspace.graphs.count(), 3);
    EXPECT_EQ(dialogs.messages(),
              QStringList({unknownFileMessage(text),
                           "ВНИМАНИЕ! Невозможно совершить операцию! Файл уже добавлен."}));
    // Newest first, each file once.
    EXPECT_EQ(workspace.recentFiles.paths(), QStringList({archive, second, first}));
}

TEST_F(OpenFilesTest, RadioArchiveAsksBeforeReplacingLoadedGraphs) {
    const QString logger = loggerFile(QStringLiteral("first.dat"));
    const QString radio = radioArchive(QStringLiteral("arhiv.txt"));
    openFiles(workspace, {logger}, AddEntry::MainWindow);

    dialogs.questionAnswers.push_back(false);
    // Answering no leaves the logger graph in place and opens nothing. No open-file dialog appears
    // because the path is already given.
    EXPECT_TRUE(openFiles(workspace, {radio}, AddEntry::MainWindow).isEmpty());
    EXPECT_EQ(workspace.graphs.count(), 1);
    EXPECT_FALSE(workspace.graphs.at(0).isRadio());

    dialogs.questionAnswers.push_back(true);
    EXPECT_EQ(openFiles(workspace, {radio}, AddEntry::MainWindow), QStringList{radio});
    ASSERT_EQ(workspace.graphs.count(), 1);
    EXPECT_TRUE(workspace.graphs.at(0).isRadio());
    EXPECT_EQ(dialogs.dialogCount(ScriptedDialogs::Kind::Question), 2);
    EXPECT_EQ(dialogs.dialogCount(ScriptedDialogs::Kind::OpenFile), 0);
}

TEST_F(OpenFilesTest, RecentListKeepsTenNewestFirstAndDropsGoneFiles) {
    RecentFiles recent;
    QStringList saved;
    recent.changed = [&saved](const QStringList &paths) { saved = paths; };
    // This adds /f0 to /f11, which is more than the capacity, so the oldest fall off. Adding /f5
    // again moves it to the front instead of storing it twice, leaving /f11 second.
    for (int i = 0; i < 12; ++i)
        recent.add(QStringLiteral("/f%1").arg(i));
    recent.add(QStringLiteral("/f5"));
    EXPECT_EQ(saved.size(), RecentFiles::capacity);
    EXPECT_EQ(saved.first(), "/f5");
    EXPECT_EQ(saved.at(1), "/f11");
    EXPECT_EQ(saved.count(QStringLiteral("/f5")), 1);
    EXPECT_FALSE(saved.contains(QStringLiteral("/f1")));
    // A relative name is stored as an absolute path against the current folder.
    recent.add(QStringLiteral("relative/name.dat"));
    EXPECT_EQ(saved.first(), QDir::current().filePath(QStringLiteral("relative/name.dat")));

    // Empty entries and repeats are dropped, and each path keeps its first position.
    recent.setPaths({"/a", "", "/a", "/b"});
    EXPECT_EQ(recent.paths(), QStringList({"/a", "/b"}));

    const QString logger = loggerFile(QStringLiteral("kept.dat"));
    const QString gone = dir.filePath(QStringLiteral("gone.dat"));
    workspace.recentFiles.setPaths({gone, logger});
    // A recent file that is gone is reported by name, removed from the list, and opens nothing.
    EXPECT_FALSE(openRecentFile(workspace, gone, AddEntry::MainWindow));
    EXPECT_EQ(workspace.recentFiles.paths(), QStringList{logger});
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(gone));
    EXPECT_TRUE(openRecentFile(workspace, logger, AddEntry::MainWindow));
    EXPECT_EQ(workspace.graphs.count(), 1);
}

}  // namespace
}  // namespace dravik::test
