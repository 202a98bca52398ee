/*
 * Tests adding logger files to the workspace's graph registry, and tests the segment map. A
 * fixture writes small logger files into a temporary folder and queues each path as the scripted
 * open dialog's answer, so addLoggerFile takes it as the user's choice. Each test then reads the
 * registry, the messages shown and the dialog log. The cases fix the order of checks: the graph
 * limit comes before the open dialog and before the same-name test, and the same-name test comes
 * before the file is read.
 */
#include "data/GraphRegistry.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/AddLoggerFile.h"
#include "app/Workspace.h"
#include "common/ScriptedDialogs.h"
#include "data/SegmentMap.h"
#include "support/LoggerFileBuilder.h"

namespace dravik {
namespace {

using test::LoggerFileBuilder;
using Kind = ScriptedDialogs::Kind;

class RegistryTest : public ::testing::Test {
protected:
    // Writes a small logger file of the type and returns its path.
    QString loggerFile(const QString &name, int loggerType = 1) {
        // Type 1 gives one graph per file and type 0 gives two; the counts in the tests below rely
        // on this.
        LoggerFileBuilder builder(loggerType);
        builder.record(41086.0, 20.0, 50.0).record(41086.25, 21.0, 51.0);
        return builder.writeTo(dir, name);
    }

    // Adds the file the way the user does: the entry point asks for it in the open dialog.
    bool add(const QString &path, AddEntry entry = AddEntry::MainWindow) {
        // The answer is queued before the call. If the entry point refuses before opening the
        // dialog, the answer stays queued, which is why the limit test clears fileAnswers after
        // each refusal.
        dialogs.fileAnswers.push_back(path);
        return addLoggerFile(workspace, entry);
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // Members are built in declaration order, so dialogs must stay declared before the workspace
    // that is given it.
    Workspace workspace{dialogs};
};

TEST_F(RegistryTest, LimitIsTestedOnceBeforeEachAddition) {
    struct LimitCase {
        int oneChannelFiles;
        int countAfterTwoChannelFile;
    };
    // Fourteen single files plus the two-channel one reach exactly 16. Fifteen plus it reach 17,
    // because the limit is checked on the count before the file, not on the graphs the file
    // brings. In both cases any further file is refused.
    for (const LimitCase c : {LimitCase{14, 16}, LimitCase{15, 17}}) {
        SCOPED_TRACE(c.oneChannelFiles);
        workspace.graphs.clear();
        dialogs.shown.clear();
        for (int i = 0; i < c.oneChannelFiles; ++i)
            ASSERT_TRUE(add(loggerFile(QStringLiteral("single%1.dat").arg(i))));
        ASSERT_TRUE(add(loggerFile("pair.dat", 0)));
        EXPECT_EQ(workspace.graphs.count(), c.countAfterTwoChannelFile);
        EXPECT_TRUE(dialogs.messages().isEmpty());

        // Both entry points refuse without showing the open dialog.
        for (AddEntry entry : {AddEntry::ChartWindow, AddEntry::MainWindow}) {
            dialogs.shown.clear();
            EXPECT_FALSE(add(loggerFile("more.dat"), entry));
            EXPECT_EQ(dialogs.messages(), QStringList{graphLimitMessage});
            EXPECT_EQ(dialogs.dialogCount(Kind::OpenFile), 0);
            EXPECT_EQ(workspace.graphs.count(), c.countAfterTwoChannelFile);
            dialogs.fileAnswers.clear();
        }
    }
    EXPECT_EQ(graphLimitMessage, QStringLiteral("Превышен лимит графиков"));
}

TEST_F(RegistryTest, CancelledOpenDialogChangesNothing) {
    // An empty answer stands for the user cancelling the dialog.
    dialogs.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(addLoggerFile(workspace, AddEntry::ChartWindow));
    EXPECT_TRUE(workspace.graphs.isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(workspace.progress.isOpen());
    // The first entry logged is the open dialog itself, and its text is the file filter it was
    // given.
    EXPECT_EQ(dialogs.shown.at(0).text, QStringLiteral("dat-файлы логгеров|*.dat"));
}

TEST_F(RegistryTest, SameNameIsRefusedWhateverTheFolder) {
    const QString duplicate =
        QStringLiteral("ВНИМАНИЕ! Невозможно совершить операцию! Файл уже добавлен.");
    ASSERT_EQ(duplicateFileMessage, duplicate);
    ASSERT_TRUE(add(loggerFile("first.dat", 0)));
    ASSERT_TRUE(add(loggerFile("a/log.dat")));
    // first.dat is two-channel, so two files give three graphs.
    ASSERT_EQ(workspace.graphs.count(), 3);

    struct NameCase {
        QString path;
        bool accepted;
    };
    // Names are compared without their folder and with case. log.dat under b and under c is
    // refused, while LOG.dat and Log.dat are accepted.
    const NameCase cases[] = {
        {loggerFile("b/log.dat", 0), false},
        {dir.filePath("c/log.dat"), false},  // refused by name before anything is read
        {loggerFile("first.dat"), false},
        {loggerFile("b/LOG.dat"), true},
        {loggerFile("c/Log.dat"), true},
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Clearing the log for each case keeps messages() to what this one addition showed.
        dialogs.shown.clear();
        const int before = workspace.graphs.count();
        EXPECT_EQ(add(c.path), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(dialogs.messages().isEmpty());
            EXPECT_EQ(workspace.graphs.count(), before + 1);
        } else {
            EXPECT_EQ(dialogs.messages(), QStringList{duplicate});
            EXPECT_EQ(workspace.graphs.count(), before);
        }
    }
    // Index 3 is the first graph added in the loop, after the three set up above.
    EXPECT_EQ(workspace.graphs.at(3).fileName, QStringLiteral("LOG.dat"));
}

// Files named on the command line go through the same tests as the menu item: the
// limit is not skipped because no dialog is shown.
TEST_F(RegistryTest, FilesFromACommandLineKeepTheLimitAndTheSameNameTest) {
    QStringList paths;
    for (int i = 0; i < 16; ++i)
        paths << loggerFile(QStringLiteral("single%1.dat").arg(i));
    paths << loggerFile(QStringLiteral("single0.dat"));  // refused twice over
    paths << loggerFile(QStringLiteral("one-more.dat"));
    // Sixteen files fill the chart, and both paths after them are refused by the limit. There are
    // two limit messages and no duplicate message, so the limit is tested before the name. The
    // other paths are still added, yet the call returns false.
    EXPECT_FALSE(addLoggerFiles(workspace, paths));
    EXPECT_EQ(workspace.graphs.count(), 16);
    EXPECT_EQ(dialogs.messages(), (QStringList{graphLimitMessage, graphLimitMessage}));
    EXPECT_EQ(dialogs.dialogCount(Kind::OpenFile), 0);
    EXPECT_EQ(workspace.comtable.text(16, 0), QStringLiteral("16"));  // refreshed after each

    workspace.graphs.clear();
    dialogs.shown.clear();
    // The same path twice in one call: the first copy is added and the second is refused by name,
    // so the call returns false with one duplicate message.
    EXPECT_FALSE(addLoggerFiles(workspace, {paths[0], paths[0]}));
    EXPECT_EQ(dialogs.messages(), QStringList{duplicateFileMessage});
    EXPECT_TRUE(addLoggerFiles(workspace, {paths[1]}));
    // paths[1] is another one-channel file, so the count goes from one to two.
    EXPECT_EQ(workspace.graphs.count(), 2);
}

TEST_F(RegistryTest, EraseClosesTheGap) {
    for (const char *name : {"a.dat", "b.dat", "c.dat"})
        ASSERT_TRUE(add(loggerFile(name)));
    // The raw pointer is only compared against the chart's curves after its graph is erased; it is
    // never dereferenced.
    LineSeries *firstCurve = workspace.graphs.at(0).displaySeries.get();
    ASSERT_TRUE(workspace.chart.contains(firstCurve));

    workspace.graphs.erase(0);
    ASSERT_EQ(workspace.graphs.count(), 2);
    EXPECT_EQ(workspace.graphs.at(0).fileName, QStringLiteral("b.dat"));
    EXPECT_EQ(workspace.graphs.at(1).fileName, QStringLiteral("c.dat"));
    EXPECT_FALSE(workspace.chart.contains(firstCurve));  // the curve left the chart with it

    workspace.graphs.erase(2);  // past the end: nothing happens
    workspace.graphs.erase(-1);
    EXPECT_EQ(workspace.graphs.count(), 2);
}

// The keys (1,12) and (11,2) spell the same digits when written one after the other, yet both are
// stored and found apart. The crossed keys (1,1) and (12,1) are not found.
TEST(SegmentMap, KeepsGraphAndPieceApart) {
    SegmentMap segments;
    segments.insert(std::make_unique<Segment>(1, 12, QStringLiteral("T"), QStringLiteral("°C")));
    segments.insert(std::make_unique<Segment>(11, 2, QStringLiteral("H"), QStringLiteral("%")));
    segments.insert(std::make_unique<Segment>(2, 1, QStringLiteral("P"), QStringLiteral("кПа")));
    ASSERT_EQ(segments.count(), 3);

    const Segment *a = segments.find(1, 12);
    const Segment *b = segments.find(11, 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->paramName, QStringLiteral("T"));
    EXPECT_EQ(b->paramName, QStringLiteral("H"));
    EXPECT_EQ(segments.find(1, 1), nullptr);
    EXPECT_EQ(segments.find(12, 1), nullptr);

    // Iteration runs by graph, then by piece.
    std::vector<std::pair<int, int>> order;
    for (const auto &[key, segment] : segments)
        order.emplace_back(key.graphIndex, segment->number);
    // The order is numeric: graph 2 comes before graph 11, where text order would put 11 first.
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{1, 12}, {2, 1}, {11, 2}}));

    // A segment stored again under its own key replaces the earlier one.
    segments.insert(std::make_unique<Segment>(11, 2, QStringLiteral("H2"), QStringLiteral("%")));
    EXPECT_EQ(segments.count(), 3);
    EXPECT_EQ(segments.find(11, 2)->paramName, QStringLiteral("H2"));

    segments.erase(1, 12);
    EXPECT_EQ(segments.find(1, 12), nullptr);
    EXPECT_NE(segments.find(11, 2), nullptr);
    EXPECT_EQ(segments.count(), 2);
}

}  // namespace
}  // namespace dravik
