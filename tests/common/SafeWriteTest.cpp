#include "common/SafeWrite.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/SmallDisk.h"

namespace dravik {
namespace {

// Every name in the folder, hidden ones and pipes included.
QStringList everythingIn(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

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

TEST(SafeWrite, ATargetThatIsNotARegularFileIsRefusedAndKept) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &path : {fifo, QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(path.toStdString());
        const auto reason = writeFileSafely(path, "x");
        ASSERT_TRUE(reason.has_value());
        EXPECT_EQ(*reason, QStringLiteral("Not a regular file"));
    }
    struct stat kept;
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &kept), 0);
    EXPECT_TRUE(S_ISFIFO(kept.st_mode));
    EXPECT_EQ(everythingIn(dir.path()), QStringList{"pipe"});
}

// A link is followed: the file it points to gets the new content, the link stays a link.
// The new file keeps the old one's permissions.
TEST(SafeWrite, ALinkIsFollowedAndPermissionsAreKept) {
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.log"));
    const QString link = dir.filePath(QStringLiteral("link.log"));
    ASSERT_EQ(writeFileSafely(real, "old"), std::nullopt);
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_EQ(writeFileSafely(link, "new"), std::nullopt);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentOf(real), "new");
    struct stat made;
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0640u);
}

// On a full disk a write fails, says why, leaves the old file byte for byte and no
// temporary file, for a plain write and for a writer that never checks its own writes
// (a library); once there is room again the same write succeeds.
TEST(SafeWrite, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
    test::SmallDisk disk(256 * 1024);
    if (!disk.reasonUnavailable().isEmpty())
        GTEST_SKIP() << disk.reasonUnavailable().toStdString();
    const QString path = disk.filePath(QStringLiteral("kept.dvk"));
    QByteArray old(20000, 'o');
    old[1234] = 'x';
    ASSERT_EQ(writeFileSafely(path, old), std::nullopt);
    const QByteArray bigger(100000, 'n');
    const auto careless = [&bigger](QIODevice &file) {
        for (qsizetype at = 0; at < bigger.size(); at += 1000)
            file.write(bigger.constData() + at, 1000);
        return true;  // never looked at a result
    };
    for (const qint64 free : {qint64(0), qint64(4096), qint64(30000), qint64(80000)}) {
        disk.fillLeaving(free);
        SCOPED_TRACE(free);
        for (const bool checked : {true, false}) {
            SCOPED_TRACE(checked ? "checked writes" : "unchecked writes");
            const auto reason =
                checked ? writeFileSafely(path, bigger) : writeFileSafely(path, careless);
            ASSERT_TRUE(reason.has_value());
            EXPECT_EQ(*reason, QStringLiteral("No space left on device"));
            EXPECT_EQ(contentOf(path), old);
            EXPECT_EQ(disk.entries(), QStringList{"kept.dvk"});
        }
        disk.emptyFiller();
    }
    EXPECT_EQ(writeFileSafely(path, careless), std::nullopt);
    EXPECT_EQ(contentOf(path), bigger);
    EXPECT_EQ(disk.entries(), QStringList{"kept.dvk"});
}

TEST(SafeWrite, AReadOnlyFolderFailsTheWriteAndKeepsTheOldFile) {
    test::SmallDisk disk(64 * 1024);
    if (!disk.reasonUnavailable().isEmpty())
        GTEST_SKIP() << disk.reasonUnavailable().toStdString();
    const QString path = disk.filePath(QStringLiteral("kept.log"));
    ASSERT_EQ(writeFileSafely(path, "old"), std::nullopt);
    // Read-only for root too: the whole file system is.
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(disk.path()).constData(), nullptr,
                      MS_REMOUNT | MS_RDONLY, nullptr),
              0);
    EXPECT_EQ(writeFileSafely(path, "new"), QStringLiteral("Read-only file system"));
    EXPECT_EQ(contentOf(path), "old");
}

// A writer killed in the middle of a write leaves the file that was there before whole,
// and nothing else in its folder: the new bytes went into a file without a name.
TEST(SafeWrite, AWriterKilledHalfwayLeavesTheOldFileWholeAndNothingElse) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archive.dvk"));
    const QByteArray old(100000, 'o');
    ASSERT_EQ(writeFileSafely(path, old), std::nullopt);

    int halfway[2];
    ASSERT_EQ(::pipe(halfway), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        writeFileSafely(path, [&](QIODevice &file) {
            file.write(QByteArray(4 << 20, 'n'));
            [[maybe_unused]] const ssize_t told = ::write(halfway[1], "h", 1);
            for (;;)
                ::pause();  // killed here, in the middle of the file
            return true;
        });
        ::_exit(0);
    }
    char told = 0;
    ASSERT_EQ(::read(halfway[0], &told, 1), 1);
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ::close(halfway[0]);
    ::close(halfway[1]);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(contentOf(path), old);
    EXPECT_EQ(everythingIn(dir.path()), QStringList{"archive.dvk"});
}

TEST(SafeWrite, AScratchFileLeavesNothingAndCopiesWhatWasWritten) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("book.xlsx"));
    {
        const ScratchFile scratch(dir.path());
        ASSERT_TRUE(scratch.isOpen()) << scratch.error().toStdString();
        QFile byName(scratch.name());
        ASSERT_TRUE(byName.open(QIODevice::WriteOnly));
        byName.write("workbook");
        byName.close();
        EXPECT_EQ(everythingIn(dir.path()), QStringList{});
        EXPECT_EQ(scratch.copyTo(target), std::nullopt);
    }
    EXPECT_EQ(contentOf(target), "workbook");
    const ScratchFile nowhere(dir.filePath(QStringLiteral("no/such/folder")));
    EXPECT_FALSE(nowhere.isOpen());
    EXPECT_EQ(nowhere.copyTo(target), QStringLiteral("No such file or directory"));
    EXPECT_EQ(contentOf(target), "workbook");
}

}  // namespace
}  // namespace dravik
