/*
 * Tests following a radio archive as it grows. FollowRadioArchive opens the file the scripted
 * dialog names, checkFollowedArchive polls it for newly appended lines, and stopFollowing ends the
 * following. The fixture writes a three-reading archive, and append adds raw bytes the way the
 * device would write them. The tests check the point count, the status text and how the axes move,
 * and also how a replaced file restarts the following while a broken or removed one ends it.
 */
#include "app/FollowRadioArchive.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/RadioArchive.h"
#include "common/ScriptedDialogs.h"
#include "support/GraphMaker.h"
#include "support/RadioArchiveBuilder.h"

namespace dravik::test {
namespace {

// The time of day is added as a fraction of a day. For example, 9:02 gives (9·3600 + 120) / 86400
// = 32520 / 86400 ≈ 0.3764.
double clock(int hour, int minute) {
    return at(2012, 6, 25) + (hour * 3600 + minute * 60) / 86400.0;
}

class FollowRadioArchiveTest : public ::testing::Test {
protected:
    QString writeArchive(const QString &name = QStringLiteral("archive.txt")) {
        RadioArchiveBuilder archive;
        archive.block(radioChannels({"T"}))
            .measurement("9:00:00", {"20"})
            .measurement("9:01:00", {"21"})
            .measurement("9:02:00", {"22"});
        return archive.writeTo(dir, name);
    }
    bool follow(const QString &path) {
        dialogs.fileAnswers.push_back(path);
        return FollowRadioArchive(workspace);
    }
    // ASSERT inside a void helper returns only from the helper, so the test itself goes on.
    static void append(const QString &path, const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // This reads the first graph's full series, so at least one graph must be loaded.
    int points() const { return workspace.graphs.at(0).fullSeries->count(); }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
};

TEST_F(FollowRadioArchiveTest, TheViewFollowsTheNewestReadingOnlyWhileItsRightEdgeShowsIt) {
    const QString path = writeArchive();
    ASSERT_TRUE(follow(path));
    ASSERT_TRUE(isFollowing(workspace));
    EXPECT_EQ(points(), 3);
    EXPECT_EQ(workspace.chartWindow.followStatus, QStringLiteral("Слежение: 09:02:00, +0 строк"));
    const AxisRange fitted = workspace.chart.timeAxis();
    const AxisRange values = workspace.chart.valueAxis();
    EXPECT_DOUBLE_EQ(fitted.max, clock(9, 2));

    EXPECT_FALSE(checkFollowedArchive(workspace));  // nothing new
    // A line in two writes is taken once its line break has come.
    append(path, "9:03:00 2");
    checkFollowedArchive(workspace);
    EXPECT_EQ(points(), 3);
    append(path, "3\r\n9:04:00 24\r\n");
    EXPECT_TRUE(checkFollowedArchive(workspace));
    EXPECT_EQ(workspace.graphs.at(0).fullSeries->ys(), (std::vector<double>{20, 21, 22, 23, 24}));
    // The axis moved on by the two minutes and kept its span; the value axis stayed.
    const AxisRange moved = workspace.chart.timeAxis();
    EXPECT_NEAR(moved.max, clock(9, 4), 1e-9);
    EXPECT_NEAR(moved.max - moved.min, fitted.max - fitted.min, 1e-9);
    EXPECT_EQ(workspace.chart.valueAxis().min, values.min);
    EXPECT_EQ(workspace.chart.valueAxis().max, values.max);
    EXPECT_EQ(workspace.chartWindow.xMaxDate, moved.max);
    EXPECT_EQ(workspace.chartWindow.followStatus, QStringLiteral("Слежение: 09:04:00, +2 строки"));

    // The user panned back: the view stays where it is.
    workspace.chart.setTimeRange(clock(9, 0), clock(9, 2));
    append(path, "9:05:00 25\r\n");
    EXPECT_TRUE(checkFollowedArchive(workspace));
    EXPECT_EQ(points(), 6);
    EXPECT_DOUBLE_EQ(workspace.chart.timeAxis().min, clock(9, 0));
    EXPECT_DOUBLE_EQ(workspace.chart.timeAxis().max, clock(9, 2));

    stopFollowing(workspace);
    EXPECT_FALSE(isFollowing(workspace));
    EXPECT_TRUE(workspace.chartWindow.followStatus.isEmpty());
    append(path, "9:06:00 26\r\n");
    // After stopping, a check returns false and reads nothing more, but the loaded graphs remain.
    EXPECT_FALSE(checkFollowedArchive(workspace));
    EXPECT_EQ(points(), 6);  // the graphs stay
}

TEST_F(FollowRadioArchiveTest, AReplacedFileIsReadAnewAGoneOrBrokenOneStopsTheFollowing) {
    const QString path = writeArchive();
    ASSERT_TRUE(follow(path));

    // Replaced by a shorter archive: read again from its start.
    RadioArchiveBuilder shorter;
    shorter.block(radioChannels({"T", "I"})).measurement("10:00:00", {"1", "2"});
    QFile::remove(path);
    shorter.writeTo(dir, "archive.txt");
    // The new file is shorter than what was already read, so it is read from the start and now
    // gives two channels.
    EXPECT_TRUE(checkFollowedArchive(workspace));
    ASSERT_EQ(workspace.graphs.count(), 2);
    EXPECT_EQ(points(), 1);
    EXPECT_TRUE(workspace.chartWindow.followStatus.contains(QStringLiteral("прочитан заново")));

    // A line that breaks the format: its message, and the graphs read stay.
    append(path, "10:01:00 3 4\r\n10:02:00 5\r\n");
    EXPECT_TRUE(checkFollowedArchive(workspace));
    EXPECT_FALSE(isFollowing(workspace));
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("Ошибка в структуре данных. Нарушение формата архива на строке "
                             "№18Число сенсоров= 2"));
    EXPECT_EQ(points(), 2);

    // A file removed while followed.
    dialogs.questionAnswers.push_back(true);
    ASSERT_TRUE(follow(writeArchive(QStringLiteral("second.txt"))));
    EXPECT_EQ(dialogs.messages().last(), replaceDataQuestion);  // asked before replacing
    QFile::remove(dir.filePath("second.txt"));
    EXPECT_TRUE(checkFollowedArchive(workspace));
    EXPECT_FALSE(isFollowing(workspace));
    // A file removed while followed gives the unreadable-archive error and ends the following, and
    // the three points already read stay.
    EXPECT_EQ(dialogs.messages().last(), unreadableArchiveMessage);
    EXPECT_EQ(points(), 3);
}

}  // namespace
}  // namespace dravik::test
