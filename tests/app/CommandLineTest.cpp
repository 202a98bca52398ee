/*
 * Table-driven checks of parseCommandLine. Each case gives the arguments and the expected
 * screenshot folder, file list, radio archive and follow flag, or expects an error, in which case
 * the other fields are not checked. A second test checks that help and version flags are found
 * anywhere before "--" and that the help text documents the screenshot option.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

TEST(CommandLine, ReadsTheScreenshotFolderAndTheFiles) {
    // radio and follow default to empty and false, so cases that do not involve them can omit
    // them.
    struct Case {
        QStringList arguments;
        QString dir;
        QStringList files;
        bool error;
        QString radio = {};
        bool follow = false;
    };
    // "--" ends option parsing, so everything after it is a file. A lone "-" and "-x.dat" are
    // taken as files. Missing or empty values for --screenshots, --radio and --follow are errors,
    // and so is --radio or --follow given together with files.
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
        {{"--unknown"}, {}, {}, true},
        {{"-"}, {}, {"-"}, false},
        {{"--radio=arhiv.txt"}, {}, {}, false, "arhiv.txt"},
        {{"--radio="}, {}, {}, true},
        {{"--radio", "arhiv.txt", "--screenshots", "out"}, "out", {}, false, "arhiv.txt"},
        {{"--radio"}, {}, {}, true},
        {{"a.dat", "--radio", "arhiv.txt"}, {}, {}, true},  // the import would drop a.dat
        {{"--follow", "archive.txt"}, {}, {}, false, "archive.txt", true},
        {{"--follow"}, {}, {}, true},
        {{"a.dat", "--follow", "archive.txt"}, {}, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(!line.error.isEmpty(), c.error);
        // For an error case only the presence of an error is asserted.
        if (c.error)
            continue;
        EXPECT_EQ(line.screenshotDir, c.dir);
        EXPECT_EQ(line.files, c.files);
        EXPECT_EQ(line.radioArchive, c.radio);
        EXPECT_EQ(line.followRadio, c.follow);
    }
}

TEST(CommandLine, HelpAndVersionAreReadBeforeAnythingElse) {
    const struct {
        QStringList arguments;
        bool help;
        bool version;
    } cases[] = {
        {{"--help"}, true, false},
        {{"-h"}, true, false},
        {{"a.dat", "--version"}, false, true},
        {{"-v"}, false, true},
        {{"--", "-h"}, false, false},  // a file named -h
        {{"a.dat"}, false, false},
    };
    // The flags are honoured even after a file, but a "-h" after "--" is a plain file name; no
    // case here produces an error.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_TRUE(line.error.isEmpty());
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.version, c.version);
    }
    EXPECT_TRUE(viewerHelpText().contains("--screenshots DIR"));
}

}  // namespace
}  // namespace dravik
