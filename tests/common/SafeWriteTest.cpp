#include "common/SafeWrite.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace dravik {
namespace {

QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(SafeWrite, WritesANewFileAndReplacesAnOldOneWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.log"));
    EXPECT_EQ(writeFileSafely(path, "first\r\nversion\r\n"), std::nullopt);
    EXPECT_EQ(contentOf(path), "first\r\nversion\r\n");
    EXPECT_EQ(writeFileSafely(path, "2"), std::nullopt);
    EXPECT_EQ(contentOf(path), "2");  // shorter: nothing of the old text is left
    EXPECT_EQ(writeFileSafely(path, QByteArray()), std::nullopt);
    EXPECT_EQ(contentOf(path), "");
    // No temporary file stays behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"config.log"});
}

TEST(SafeWrite, AFileThatCannotBeMadeIsReportedWithItsReason) {
    QTemporaryDir dir;
    for (const QString &path : {dir.filePath(QStringLiteral("no/such/folder/a.dvk")), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        const auto reason = writeFileSafely(path, "x");
        ASSERT_TRUE(reason.has_value());
        EXPECT_FALSE(reason->isEmpty());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no"))));
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());  // a folder in the way stays a folder
}

TEST(SafeWrite, AFailedWriteLeavesTheOldFile) {
    QTemporaryDir dir;
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QString path = dir.filePath(QStringLiteral("kept.log"));
    ASSERT_EQ(writeFileSafely(path, "old"), std::nullopt);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_TRUE(writeFileSafely(path, "new").has_value());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(contentOf(path), "old");
}

// A writer killed in the middle of a large write leaves the file that was there before
// whole: the new bytes never went into it.
TEST(SafeWrite, AWriterKilledHalfwayLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archive.dvk"));
    const QByteArray old(100000, 'o');
    ASSERT_EQ(writeFileSafely(path, old), std::nullopt);

    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const QByteArray big(512 * 1024 * 1024, 'n');  // long enough to be caught in it
        writeFileSafely(path, big);
        ::_exit(0);
    }
    // Kill it once it has begun writing: a second file appears beside the old one.
    for (int i = 0; i < 500 && QDir(dir.path()).entryList(QDir::Files).size() < 2; ++i)
        ::usleep(2000);
    ::usleep(20000);
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";
    EXPECT_EQ(contentOf(path), old);
}

}  // namespace
}  // namespace dravik
