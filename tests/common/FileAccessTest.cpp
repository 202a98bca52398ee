#include "common/FileAccess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>

namespace dravik {
namespace {

// Small files are read whole up to the limit; anything that is not a regular file, or is
// longer, is refused without blocking and without reading it.
TEST(FileAccess, SmallRegularFilesAreReadWholeAndEverythingElseRefused) {
    // A pipe nobody writes to would block an open without O_NONBLOCK: end the test
    // process rather than hang the run.
    alarm(30);
    QTemporaryDir dir;
    const auto make = [&dir](const char *name, qint64 size) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        return path;
    };
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("zero"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString sparse = dir.filePath(QStringLiteral("sparse"));
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(1) << 40));  // a terabyte of holes
    }

    struct Case {
        const char *name;
        QString path;
        qint64 limit;
        qint64 size;  // the bytes read, or -1
        bool missing;
        const char *reason;
    };
    const Case cases[] = {
        {"empty", make("empty", 0), 10, 0, false, ""},
        {"at the limit", make("ten", 10), 10, 10, false, ""},
        {"one past the limit", make("eleven", 11), 10, -1, false, "larger than 10 bytes"},
        {"default limit", make("mebibyte", smallFileLimit), smallFileLimit, smallFileLimit, false,
         ""},
        {"past the default limit", sparse, smallFileLimit, -1, false, "larger than 1048576 bytes"},
        {"pipe", fifo, 10, -1, false, "not a regular file"},
        {"link to /dev/zero", zero, 10, -1, false, "not a regular file"},
        {"folder", dir.path(), 10, -1, false, "not a regular file"},
        {"missing", dir.filePath(QStringLiteral("none")), 10, -1, true,
         "No such file or directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SmallFileRead read = readSmallRegularFile(c.path, c.limit);
        EXPECT_EQ(read.missing, c.missing);
        EXPECT_EQ(read.reason, QString::fromUtf8(c.reason));
        ASSERT_EQ(read.bytes.has_value(), c.size >= 0);
        if (read.bytes) {
            EXPECT_EQ(*read.bytes, QByteArray(c.size, 'x'));
        }
    }
    alarm(0);
}

}  // namespace
}  // namespace dravik
