#include "common/SafeWrite.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace dravik
