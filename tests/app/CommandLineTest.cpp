#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

TEST(CommandLine, ReadsTheScreenshotFolderAndTheFiles) {
    struct Case {
        QStringList arguments;
        QString dir;
        QStringList files;
        bool error;
        QString radio = {};
    };
    const Case cases[] = {
        {{}, {}, {}, false},
        {{"a.dat", "b.dat"}, {}, {"a.dat", "b.dat"}, false},
        {{"--screenshots", "out", "a.dat"}, "out", {"a.dat"}, false},
        {{"a.dat", "--screenshots=out"}, "out", {"a.dat"}, false},
        {{"--", "--screenshots"}, {}, {"--screenshots"}, false},
        {{"-x.dat"}, {}, {"-x.dat"}, false},
        {{"--screenshots"}, {}, {}, true},
        {{"--screenshots="}, {}, {}, true},
        {{"--screenshots", ""}, {}, {}, true},
        {{"--help"}, {}, {}, true},
        {{"--radio", "arhiv.txt", "--screenshots", "out"}, "out", {}, false, "arhiv.txt"},
        {{"--radio"}, {}, {}, true},
        {{"a.dat", "--radio", "arhiv.txt"}, {}, {}, true},  // the import would drop a.dat
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(!line.error.isEmpty(), c.error);
        if (c.error)
            continue;
        EXPECT_EQ(line.screenshotDir, c.dir);
        EXPECT_EQ(line.files, c.files);
        EXPECT_EQ(line.radioArchive, c.radio);
    }
}

}  // namespace
}  // namespace dravik
