/*
 * Drives addLoggerFileAndRefresh end to end. Each test writes a logger file into a temporary
 * folder with LoggerFileBuilder, then queues its path as the next answer of the scripted open
 * dialog, and only then calls the add path. The tests then check the graph registry, the summary,
 * current-value and measurement tables, the chart's axes and title, and the progress window. The
 * fixture can watch ProgressState::changed. Each time the progress window goes from open to
 * closed, it records whether the summary table already held a graph row, which is how the two
 * entries' different closing times are told apart.
 */
#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "app/AddLoggerFile.h"
#include "common/ScriptedDialogs.h"
#include "support/GraphMaker.h"
#include "support/LoggerFileBuilder.h"

namespace dravik {
namespace {

using test::at;
using test::LoggerFileBuilder;

// A fixed starting moment; minute is one minute as a fraction of a 1440-minute day, so record i
// lands i minutes after start.
const double start = at(2012, 6, 25, 9, 30);
const double minute = 1.0 / 1440;

// A type-0 file (temperature and humidity) of `records` records a minute apart.
LoggerFileBuilder humidityFile(const QString &name, int records = 3) {
    // Record i holds temperature 21+i and humidity 55-i. With the default three records, the times
    // are start, start+1 and start+2 minutes.
    LoggerFileBuilder file(0);
    file.name(name);
    for (int i = 0; i < records; ++i)
        file.record(start + i * minute, 21.0 + i, 55.0 - i);
    return file;
}

// A type-1 file (temperature alone): nothing to convert, so the progress window stays
// as long as the add path keeps it.
LoggerFileBuilder temperatureFile(const QString &name) {
    LoggerFileBuilder file(1);
    file.name(name);
    for (int i = 0; i < 3; ++i)
        file.record(start + i * minute, 21.0 + i, 0);
    return file;
}

class AddPathTest : public ::testing::Test {
protected:
    // Answers the next open dialog with `path`.
    void willChoose(const QString &path) { dialogs.fileAnswers.push_back(path); }

    // Whether the summary table was filled whenever the progress window closed.
    void watchProgressClosing() {
        // Runs on every change of the progress state but records only an open-to-closed
        // transition. Summary cell (1,0) is empty until the first graph row is written. wasOpen_
        // is updated after the check so that the next change compares against this one.
        QObject::connect(&workspace.progress, &ProgressState::changed, [this] {
            if (wasOpen_ && !workspace.progress.isOpen())
                summaryFilledAtClose.push_back(!workspace.comtable.text(1, 0).isEmpty());
            wasOpen_ = workspace.progress.isOpen();
        });
    }

    // dialogs is declared before workspace because members are built in declaration order and
    // workspace is constructed from dialogs.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
    std::vector<bool> summaryFilledAtClose;

private:
    // Starts closed, so the first change that opens the window records nothing.
    bool wasOpen_ = false;
};

// One humidity file gives two graphs, temperature and humidity, so the chart switches to relative
// units.
TEST_F(AddPathTest, ChartWindowButtonRefreshesEveryView) {
    willChoose(humidityFile("Склад").writeTo(dir, "sub/warehouse.dat"));
    watchProgressClosing();
    int pickerNotices = 0;
    QObject::connect(&workspace.mainWindow, &MainWindowState::controlsChanged,
                     [&pickerNotices] { ++pickerNotices; });

    ASSERT_TRUE(addLoggerFileAndRefresh(workspace, AddEntry::ChartWindow));
    ASSERT_EQ(workspace.graphs.count(), 2);
    // The chart window's entry shows its own caption first; the main window's entry uses a
    // different one, as the next test shows.
    EXPECT_EQ(workspace.progress.shownCaptions().first(), "Добавление данных");
    EXPECT_FALSE(workspace.progress.isOpen());
    EXPECT_TRUE(workspace.chart.autoRepaint());

    // Two parameters: relative units and the matching title.
    EXPECT_TRUE(workspace.graphs.at(0).isRelative);
    EXPECT_EQ(workspace.chart.title(), "Отн. ед.");
    EXPECT_EQ(workspace.comtable.text(2, 2), "Влажность");
    EXPECT_EQ(workspace.chartWindow.graphFilterItems,
              (QStringList{"Показать все", "Температура", "Влажность"}));

    // The axes fit the data and the main window's pickers follow the time axis.
    const AxisRange time = workspace.chart.timeAxis();
    // Three records a minute apart fit the time axis from start to start+2 minutes.
    EXPECT_DOUBLE_EQ(time.min, start);
    EXPECT_DOUBLE_EQ(time.max, start + 2 * minute);
    const MainWindowState &panel = workspace.mainWindow;
    // Both the date picker and the time picker take the same axis value; they differ only in which
    // part they display.
    EXPECT_EQ(panel.filterXMaxDate, time.max);
    EXPECT_EQ(panel.filterXMaxTime, time.max);
    EXPECT_EQ(panel.filterXMinDate, time.min);
    EXPECT_EQ(panel.filterXMinTime, time.min);
    EXPECT_GE(pickerNotices, 1);

    // The measurement table lists the whole range, headed from the current-value table.
    EXPECT_EQ(workspace.dataTable.text(0, 1), "Склад");
    EXPECT_EQ(workspace.dataTable.text(1, 3), "Влажность,  %");
    EXPECT_EQ(workspace.dataTable.text(5, 2), "25.06.2012 9:32:00");
    // Three header rows plus the three records make 6; row 5 is the third record, at 9:32.
    EXPECT_EQ(workspace.dataTable.rowCount(), 6);
}

// Type-1 files need no conversion, so any difference in when the window closes comes from the
// entry alone.
TEST_F(AddPathTest, EachEntryClosesTheProgressWindowAtItsOwnTime) {
    willChoose(temperatureFile("A").writeTo(dir, "a.dat"));
    watchProgressClosing();
    ASSERT_TRUE(addLoggerFileAndRefresh(workspace, AddEntry::ChartWindow));
    // The chart window's button keeps it through the table fills.
    EXPECT_EQ(summaryFilledAtClose, std::vector<bool>{true});

    // Without clearing, cell (1,0) would still hold file A's row, and the second close would read
    // as filled even though the main window's entry closes before the refill.
    workspace.comtable.clear();
    willChoose(temperatureFile("B").writeTo(dir, "b.dat"));
    ASSERT_TRUE(addLoggerFileAndRefresh(workspace, AddEntry::MainWindow));
    // The main window's item closes it as soon as the file is read.
    EXPECT_EQ(summaryFilledAtClose, (std::vector<bool>{true, false}));
    // The captions accumulate across both calls in the order the entries showed them.
    EXPECT_EQ(workspace.progress.shownCaptions(),
              (QStringList{"Добавление данных", "Загрузка Данных..."}));
    EXPECT_EQ(workspace.comtable.text(2, 1), "B");
    // A single parameter is drawn in real units, so the title names the parameter and its unit.
    EXPECT_EQ(workspace.chart.title(), "Температура,   °C");
    EXPECT_TRUE(workspace.chart.autoRepaint());
}

// A file whose name matches an already loaded one, from a different folder, is refused with a
// message and adds nothing. The same name in different case is accepted, taking the count from 2
// to 4.
TEST_F(AddPathTest, SameNameFromAnotherFolderIsRefusedButOtherCaseIsNot) {
    willChoose(humidityFile("A").writeTo(dir, "one/data.dat"));
    ASSERT_TRUE(addLoggerFileAndRefresh(workspace, AddEntry::ChartWindow));
    willChoose(humidityFile("B").writeTo(dir, "two/data.dat"));
    EXPECT_FALSE(addLoggerFileAndRefresh(workspace, AddEntry::MainWindow));
    EXPECT_EQ(dialogs.messages().back(), duplicateFileMessage);
    EXPECT_EQ(workspace.graphs.count(), 2);
    willChoose(humidityFile("C").writeTo(dir, "two/DATA.dat"));
    EXPECT_TRUE(addLoggerFileAndRefresh(workspace, AddEntry::MainWindow));
    EXPECT_EQ(workspace.graphs.count(), 4);
}

// Fifteen one-graph loggers are still under the limit, so a two-graph file is accepted and brings
// the count to 17. Any add after that is refused.
TEST_F(AddPathTest, FifteenGraphsTakeOneMoreFileAndThenRefuse) {
    for (int i = 0; i < 15; ++i)
        test::addLoggerGraph(workspace, 1, 1, QStringLiteral("L%1").arg(i));
    willChoose(humidityFile("Last").writeTo(dir, "last.dat"));
    ASSERT_TRUE(addLoggerFileAndRefresh(workspace, AddEntry::ChartWindow));
    EXPECT_EQ(workspace.graphs.count(), 17);
    // Summary rows are numbered from 1, so the 17th graph sits in row 17 showing "17".
    EXPECT_EQ(workspace.comtable.text(17, 0), "17");

    // An unchanged open-dialog count shows the limit is checked before the user is asked for a
    // file, for both entries.
    const int dialogsBefore = dialogs.dialogCount(ScriptedDialogs::Kind::OpenFile);
    EXPECT_FALSE(addLoggerFileAndRefresh(workspace, AddEntry::ChartWindow));
    EXPECT_FALSE(addLoggerFileAndRefresh(workspace, AddEntry::MainWindow));
    EXPECT_EQ(dialogs.messages(), (QStringList{graphLimitMessage, graphLimitMessage}));
    EXPECT_EQ(dialogs.dialogCount(ScriptedDialogs::Kind::OpenFile), dialogsBefore);
}

// A cancelled dialog, given as nullopt, and a path that does not exist both return false and leave
// the workspace untouched.
TEST_F(AddPathTest, CancelAndUnreadableFilesChangeNothing) {
    int summaryFills = 0;
    QObject::connect(&workspace.comtable, &GridSource::reset, [&] { ++summaryFills; });
    dialogs.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(addLoggerFileAndRefresh(workspace, AddEntry::ChartWindow));
    willChoose(dir.filePath("missing.dat"));
    EXPECT_FALSE(addLoggerFileAndRefresh(workspace, AddEntry::MainWindow));
    EXPECT_TRUE(workspace.graphs.isEmpty());
    // Only the unreadable file produces a message; the cancel adds none.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().startsWith("Cannot open file \"" +
                                                      dir.filePath("missing.dat") + "\". "));
    EXPECT_FALSE(workspace.progress.isOpen());
    EXPECT_TRUE(workspace.chart.autoRepaint());
    EXPECT_EQ(summaryFills, 0);  // no refresh ran
}

// A file with no records still adds its two graphs and runs the full refresh. The time axis
// collapses to {0,0}.
TEST_F(AddPathTest, AFileWithoutRecordsStillRefreshes) {
    willChoose(humidityFile("Пусто", 0).writeTo(dir, "empty.dat"));
    ASSERT_TRUE(addLoggerFileAndRefresh(workspace, AddEntry::ChartWindow));
    EXPECT_EQ(workspace.graphs.count(), 2);
    EXPECT_EQ(workspace.comtable.text(1, 1), "Пусто");
    EXPECT_EQ(workspace.comtable.text(1, 6), "");
    EXPECT_EQ(workspace.chart.timeAxis(), (AxisRange{0, 0}));
    EXPECT_EQ(workspace.dataTable.text(0, 1), "Пусто");  // the range holds 0
}

}  // namespace
}  // namespace dravik
