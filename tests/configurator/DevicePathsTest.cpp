// path.ini that is not a small regular file: nothing is recorded in it, it is never
// opened in a way that blocks or read without a limit, and it is not written over.

#include "configurator/DevicePaths.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "common/FileAccess.h"

namespace dravik {
namespace {

long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(DevicePaths, AnIniThatIsNoSmallRegularFileRecordsNothingAndIsLeftAsItIs) {
    alarm(30);  // a blocked open ends the test process instead of hanging the run
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("path.ini"));
    struct Case {
        const char *name;
        std::function<void()> make;
        const char *reason;
    };
    const Case cases[] = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0); },
         "not a regular file"},
        {"link to /dev/zero", [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), ini)); },
         "not a regular file"},
        {"larger than a mebibyte",
         [&] {
             QFile file(ini);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             const QByteArray line = "[Paths]\r\nconfig.log=/somewhere/config.log\r\n";
             while (file.size() <= smallFileLimit)
                 file.write(line);
         },
         "larger than 1048576 bytes"},
    };
    const long peakBefore = peakResidentKilobytes();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ini);
        c.make();
        const QFileInfo before(ini);
        DevicePaths paths(ini);
        EXPECT_EQ(paths.recorded(QStringLiteral("config.log")), std::nullopt);
        EXPECT_EQ(paths.existing(QStringLiteral("config.log")), QString());
        const std::optional<QString> failure =
            paths.record(QStringLiteral("config.log"), dir.filePath(QStringLiteral("config.log")));
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, QStringLiteral("cannot be read: ") + QString::fromUtf8(c.reason));
        const QFileInfo after(ini);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.size(), before.size());
    }
    EXPECT_LT(peakResidentKilobytes() - peakBefore, 64 * 1024) << "kilobytes more at the peak";
    alarm(0);
}

}  // namespace
}  // namespace dravik
