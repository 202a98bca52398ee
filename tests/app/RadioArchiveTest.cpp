#include "app/RadioArchive.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/AddLoggerFile.h"
#include "chart/GraphFilter.h"
#include "common/ScriptedDialogs.h"
#include "radio/RadioImport.h"
#include "support/GraphMaker.h"
#include "support/LoggerFileBuilder.h"
#include "support/RadioArchiveBuilder.h"

namespace dravik::test {
namespace {

using Kind = ScriptedDialogs::Kind;

class RadioArchiveTest : public ::testing::Test {
protected:
    RadioArchiveTest() {
        workspace.chartWindow.restartTableTimer = [this] { ++tableTimerRestarts; };
    }

    // Three channels; channel 1 changes from "I" (4..20) to "H" (%) and back to "I".
    QString archiveWithSegments() {
        std::vector<RadioChannel> humidity = radioChannels({"T", "H", "P"});
        humidity[1].unit = "%";
        RadioArchiveBuilder archive;
        archive.block(radioChannels({"T", "I", "P"}))
            .measurement("9:00:00", {"20", "4", "100"})
            .measurement("9:01:00", {"22", "20", "300"})
            .block(humidity)
            .measurement("9:02:00", {"24", "40", "200"})
            .measurement("9:03:00", {"26", "60", "200"})
            .block(radioChannels({"T", "I", "P"}))
            .measurement("9:04:00", {"28", "12", "200"});
        return archive.writeTo(dir, "arhiv.txt");
    }
    bool importFile(const QString &path) {
        dialogs.fileAnswers.push_back(path);
        return ImportRadioArchive(workspace);
    }
    void loadLoggerFile() {
        LoggerFileBuilder file(1);
        file.record(41085.0, 20, 0);
        ASSERT_TRUE(addLoggerFiles(workspace, {file.writeTo(dir, "logger.dat")}));
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
    int tableTimerRestarts = 0;
};

TEST_F(RadioArchiveTest, AnImportFillsEveryViewButTheMeasurementTableWhichWaitsForTheTimer) {
    int measurementFills = 0;
    QObject::connect(&workspace.dataTable, &GridSource::reset, [&] { ++measurementFills; });
    ASSERT_TRUE(importFile(archiveWithSegments()));
    EXPECT_EQ(dialogs.dialogCount(Kind::Question), 0);  // nothing was loaded: no question
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Then the relative-units rebuild shows its own caption for each graph.
    EXPECT_EQ(workspace.progress.shownCaptions().mid(0, 2),
              (QStringList{radioCopyingCaption, radioLoadingCaption}));
    EXPECT_FALSE(workspace.progress.isOpen());

    ASSERT_EQ(workspace.graphs.count(), 3);
    // Relative scales from the full data: channel 0 runs 20..28.
    EXPECT_DOUBLE_EQ(workspace.graphs.at(0).offset, 20);
    EXPECT_FLOAT_EQ(workspace.graphs.at(0).coeff, 100.0f / 8);
    EXPECT_EQ(workspace.chart.title(), "Отн. ед.");
    EXPECT_EQ(workspace.ttemp.text(2, 1), "2/1022");  // channel number / sensor ID
    EXPECT_EQ(workspace.ttemp.text(2, 2), "I");
    EXPECT_EQ(workspace.comtable.text(2, 6), "5");  // every segment's points
    EXPECT_EQ(workspace.chartWindow.graphFilterItems, (QStringList{"Показать все", "T", "I", "P"}));
    EXPECT_EQ(tableTimerRestarts, 1);
    EXPECT_EQ(measurementFills, 0);
    EXPECT_TRUE(workspace.chart.autoRepaint());
}

TEST_F(RadioArchiveTest, LoadedGraphsAreReplacedOnlyAfterAYes) {
    loadLoggerFile();
    dialogs.questionAnswers.push_back(false);
    EXPECT_FALSE(ImportRadioArchive(workspace));
    EXPECT_EQ(dialogs.messages(), QStringList{replaceDataQuestion});
    EXPECT_EQ(workspace.graphs.count(), 1);
    EXPECT_EQ(dialogs.dialogCount(Kind::OpenFile), 0);

    // Yes, then the file dialog is cancelled: the graphs are gone already.
    dialogs.questionAnswers.push_back(true);
    dialogs.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(ImportRadioArchive(workspace));
    EXPECT_TRUE(workspace.graphs.isEmpty());

    loadLoggerFile();
    dialogs.questionAnswers.push_back(true);
    EXPECT_TRUE(importFile(archiveWithSegments()));
    EXPECT_EQ(workspace.graphs.count(), 3);
    EXPECT_TRUE(workspace.graphs.at(0).isRadio());
}

// An archive memory cannot hold (here a sparse file of 200 GB) is refused by name before
// it is read.
TEST_F(RadioArchiveTest, AnArchiveLargerThanMemoryIsRefusedByName) {
    QFile file(dir.filePath("huge.txt"));
    if (!file.open(QIODevice::WriteOnly) || !file.resize(200LL << 30))
        GTEST_SKIP() << "no sparse files here";
    file.close();
    EXPECT_FALSE(importFile(file.fileName()));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Файл \"%1\" слишком велик (214748364800 байт): его "
                                         "данные не поместятся в памяти.")
                              .arg(file.fileName())});
    EXPECT_FALSE(workspace.progress.isOpen());
    EXPECT_TRUE(workspace.graphs.isEmpty());
}

TEST_F(RadioArchiveTest, FailuresLeaveNoGraphs) {
    EXPECT_FALSE(importFile(dir.filePath("missing.txt")));
    EXPECT_EQ(dialogs.shown.back().kind, Kind::Error);
    EXPECT_EQ(dialogs.shown.back().text, unreadableArchiveMessage);
    EXPECT_FALSE(workspace.progress.isOpen());

    RadioArchiveBuilder broken;
    broken.block(radioChannels({"T", "I"})).measurement("9:00:00", {"1"});
    EXPECT_FALSE(importFile(broken.writeTo(dir, "broken.txt")));
    EXPECT_EQ(dialogs.messages().back(),
              "Ошибка в структуре данных. Нарушение формата архива на строке №16Число сенсоров= 2");
    EXPECT_TRUE(workspace.graphs.isEmpty());      // the graphs the header made are gone
    EXPECT_EQ(workspace.chart.seriesCount(), 1);  // only the cursor mark
    EXPECT_FALSE(workspace.progress.isOpen());
    EXPECT_FALSE(workspace.progress.barVisible());
    EXPECT_TRUE(workspace.chart.autoRepaint());
}

TEST_F(RadioArchiveTest, OnlyARadioGraphWithSegmentsOffersItsList) {
    loadLoggerFile();
    EXPECT_EQ(segmentChoices(workspace, 1, 2), std::nullopt);  // a logger graph
    dialogs.questionAnswers.push_back(true);
    ASSERT_TRUE(importFile(archiveWithSegments()));
    EXPECT_EQ(segmentChoices(workspace, 2, 2), (QStringList{"I", "H", "I"}));
    EXPECT_EQ(segmentChoices(workspace, 1, 2), std::nullopt);  // no segments
    EXPECT_EQ(segmentChoices(workspace, 2, 3), std::nullopt);  // another column
    EXPECT_EQ(segmentChoices(workspace, 0, 2), std::nullopt);  // the header row
    EXPECT_EQ(segmentChoices(workspace, 4, 2), std::nullopt);  // no graph there
}

TEST_F(RadioArchiveTest, ChoosingASegmentShowsItsPointsTextsAndScales) {
    ASSERT_TRUE(importFile(archiveWithSegments()));
    const int timerBefore = tableTimerRestarts;
    EXPECT_TRUE(chooseRadioSegment(workspace, 2, 1));  // segment 2: humidity
    const Graph &graph = workspace.graphs.at(1);
    EXPECT_EQ(graph.fullSeries->ys(), (std::vector<double>{40, 60}));
    EXPECT_EQ(graph.paramName, "H");
    EXPECT_EQ(graph.unit, "%");
    EXPECT_DOUBLE_EQ(graph.offset, 40);  // scales from the points now shown
    EXPECT_FLOAT_EQ(graph.coeff, 5.0f);
    // Mixed parameters: shown in relative units again.
    EXPECT_TRUE(graph.isRelative);
    EXPECT_EQ(graph.displaySeries->ys(), (std::vector<double>{0, 100}));
    EXPECT_EQ(workspace.ttemp.text(2, 2), "H");
    EXPECT_EQ(workspace.comtable.text(2, 2), "H");
    EXPECT_EQ(workspace.comtable.text(2, 3), "%");
    EXPECT_EQ(tableTimerRestarts, timerBefore + 1);  // FitAll ran

    // Segment 1 brings back what the graph held before the first change.
    EXPECT_TRUE(chooseRadioSegment(workspace, 2, 0));
    EXPECT_EQ(graph.fullSeries->ys(), (std::vector<double>{4, 20}));
    EXPECT_EQ(graph.paramName, "I");
    // A segment that does not exist changes nothing.
    EXPECT_FALSE(chooseRadioSegment(workspace, 2, 5));
    EXPECT_FALSE(chooseRadioSegment(workspace, 1, 0));
    EXPECT_EQ(graph.paramName, "I");
    EXPECT_EQ(workspace.segments.count(), 3);
}

TEST_F(RadioArchiveTest, ASegmentOfAnotherParameterFollowsTheGraphFilter) {
    ASSERT_TRUE(importFile(archiveWithSegments()));
    ChartWindowState &window = workspace.chartWindow;
    // The filter shows "I", the parameter of graph 1 alone.
    rememberFilterGraph(workspace.graphs, window);
    window.graphFilterIndex = 2;
    applyGraphFilter(workspace.graphs, workspace.chart, window, workspace.ttemp,
                     workspace.progress);
    ASSERT_FALSE(workspace.graphs.at(0).displaySeries->active);

    // Graph 1 turns to "H": "I" is gone from the list, so every graph is shown again.
    ASSERT_TRUE(chooseRadioSegment(workspace, 2, 1));
    EXPECT_EQ(window.graphFilterIndex, 0);
    EXPECT_EQ(window.graphFilterItems, (QStringList{"Показать все", "T", "H", "P"}));
    for (const auto &graph : workspace.graphs)
        EXPECT_TRUE(graph->displaySeries->active);

    // The filter shows "T": choosing "I" for graph 1 keeps it hidden.
    window.graphFilterIndex = 1;
    applyGraphFilter(workspace.graphs, workspace.chart, window, workspace.ttemp,
                     workspace.progress);
    ASSERT_TRUE(chooseRadioSegment(workspace, 2, 2));
    EXPECT_FALSE(workspace.graphs.at(1).displaySeries->active);
    EXPECT_EQ(window.graphFilterItems.at(window.graphFilterIndex), "T");
}

}  // namespace
}  // namespace dravik::test
