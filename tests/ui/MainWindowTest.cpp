// The main window driven as a user drives it: the menu adds a logger file through the
// open dialog, the summary table's menu deletes graphs, the filter panel filters the
// measurement table and restores it. Everything goes through the real windows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include "app/AddLoggerFile.h"
#include "app/DeleteGraphs.h"
#include "app/FollowRadioArchive.h"
#include "app/RadioArchive.h"
#include "app/Workspace.h"
#include "app/ui/Windows.h"
#include "chart/ui/GraphicForm.h"
#include "common/ScriptedDialogs.h"
#include "common/ui/TextGridModel.h"
#include "mainwin/ui/MainForm.h"
#include "support/GraphMaker.h"
#include "support/LoggerFileBuilder.h"
#include "support/RadioArchiveBuilder.h"

namespace dravik {
namespace {

using test::at;
using test::LoggerFileBuilder;

const double start = at(2012, 6, 25, 9, 30);
const double minute = 1.0 / 1440;

// A type-4 logger: pressure on channel 1, temperature on channel 2, four records a
// minute apart; two temperatures are exactly 20. The table shows four significant
// digits, so 100.25 appears as 100,30.
QString writePressureFile(const QTemporaryDir &dir, const QString &fileName) {
    LoggerFileBuilder file(4);
    file.name("Насосная")
        .channel(1, "Давление", "кПа", 0, 200)
        .channel(2, "Температура", "°C", -40, 60);
    const double pressure[] = {100.25, 101.5, 102.75, 104};
    const double temperature[] = {19.5, 20, 20, 21.25};
    for (int i = 0; i < 4; ++i)
        file.record(start + i * minute, pressure[i], temperature[i]);
    return file.writeTo(dir, fileName);
}

// A type-1 logger: one temperature graph.
QString writeTemperatureFile(const QTemporaryDir &dir, const QString &fileName) {
    LoggerFileBuilder file(1);
    file.name("Склад");
    for (int i = 0; i < 3; ++i)
        file.record(start + i * minute, 5 + i, 0);
    return file.writeTo(dir, fileName);
}

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() {
        main.show();
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
    }

    // "Добавить" > "График" with the open dialog answering `path`.
    void addFromMenu(const QString &path) {
        dialogs.fileAnswers.push_back(path);
        main.Add->trigger();
    }

    // The texts of one row as a view shows them, up to `columns` columns.
    static QStringList rowTexts(const QTableView *view, int row, int columns) {
        QStringList texts;
        for (int c = 0; c < columns; ++c)
            texts.append(view->model()->index(row, c).data().toString());
        return texts;
    }
    static QColor textColor(const QTableView *view, int row, int column) {
        return view->model()->index(row, column).data(Qt::ForegroundRole).value<QBrush>().color();
    }
    static QColor colorOf(const Graph &graph) {
        return QColor(graph.color & 0xFF, (graph.color >> 8) & 0xFF, (graph.color >> 16) & 0xFF);
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
    Windows windows = createWindows(workspace);
    TMainForm &main = *windows.MainForm;
};

TEST_F(MainWindowTest, AddingAFileFromTheMenuFillsBothTablesTheTitleAndThePickers) {
    addFromMenu(writePressureFile(dir, "nasos.dat"));

    ASSERT_EQ(workspace.graphs.count(), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.dialogCount(ScriptedDialogs::Kind::OpenFile), 1);
    EXPECT_EQ(workspace.progress.shownCaptions().first(), "Загрузка Данных...");
    EXPECT_FALSE(workspace.progress.isOpen());

    // Summary table: one row per graph, the names in their graphs' colours.
    const QTableView *summary = main.comtable;
    ASSERT_EQ(summary->model()->rowCount(), 17);
    EXPECT_EQ(rowTexts(summary, 1, 7),
              (QStringList{"1", "Насосная", "Давление", "кПа", "25.06.2012 9:30:00",
                           "25.06.2012 9:33:00", "4"}));
    EXPECT_EQ(rowTexts(summary, 2, 7),
              (QStringList{"2", "Насосная", "Температура", "°C", "25.06.2012 9:30:00",
                           "25.06.2012 9:33:00", "4"}));
    EXPECT_EQ(rowTexts(summary, 3, 7), QStringList(7, QString()));
    EXPECT_EQ(textColor(summary, 1, 1), colorOf(workspace.graphs.at(0)));
    EXPECT_EQ(textColor(summary, 2, 1), colorOf(workspace.graphs.at(1)));
    EXPECT_NE(colorOf(workspace.graphs.at(0)), colorOf(workspace.graphs.at(1)));

    // Measurement table: two header rows kept above the scrolling body, an empty row 2,
    // then the points.
    const QTableView *table = main.DataTable;
    ASSERT_EQ(table->model()->columnCount(), 4);
    ASSERT_EQ(table->model()->rowCount(), 7);
    EXPECT_EQ(rowTexts(table, 0, 4),
              (QStringList{"Время измерения", "Насосная", "Время измерения", "Насосная"}));
    EXPECT_EQ(rowTexts(table, 1, 4), (QStringList{"", "Давление, кПа", "", "Температура, °C"}));
    EXPECT_EQ(rowTexts(table, 2, 4), QStringList(4, QString()));
    EXPECT_EQ(rowTexts(table, 3, 4),
              (QStringList{"25.06.2012 9:30:00", "100,30", "25.06.2012 9:30:00", "19,50"}));
    EXPECT_EQ(rowTexts(table, 6, 4),
              (QStringList{"25.06.2012 9:33:00", "104,00", "25.06.2012 9:33:00", "21,25"}));
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(table->columnWidth(c), 128) << c;
        EXPECT_EQ(textColor(table, 0, c), colorOf(workspace.graphs.at(c / 2))) << c;
    }
    EXPECT_FALSE(table->horizontalHeader()->isHidden());
    EXPECT_TRUE(table->isRowHidden(0));
    EXPECT_TRUE(table->isRowHidden(1));
    EXPECT_FALSE(table->isRowHidden(2));

    // Two parameters: the chart shows relative units; the window keeps its caption.
    EXPECT_EQ(workspace.chart.title(), "Отн. ед.");
    EXPECT_EQ(main.windowTitle(), "Dravik Viewer 1.3");

    // The filter pickers show the time axis.
    EXPECT_EQ(main.FilterXMaxDate->date(), QDate(2012, 6, 25));
    EXPECT_EQ(main.FilterXMaxTime->time(), QTime(9, 33));
    EXPECT_EQ(main.FilterXMinDate->date(), QDate(2012, 6, 25));
    EXPECT_EQ(main.FilterXMinTime->time(), QTime(9, 30));
}

TEST_F(MainWindowTest, AFileOfAnAddedNameIsRefusedAndNothingChanges) {
    addFromMenu(writePressureFile(dir, "nasos.dat"));
    const QStringList firstRow = rowTexts(main.comtable, 1, 7);
    const QStringList dataRow = rowTexts(main.DataTable, 3, 4);

    addFromMenu(writeTemperatureFile(dir, "other/nasos.dat"));

    EXPECT_EQ(dialogs.messages(), QStringList{duplicateFileMessage});
    EXPECT_EQ(workspace.graphs.count(), 2);
    EXPECT_EQ(rowTexts(main.comtable, 1, 7), firstRow);
    EXPECT_EQ(rowTexts(main.comtable, 3, 7), QStringList(7, QString()));
    EXPECT_EQ(main.DataTable->model()->columnCount(), 4);
    EXPECT_EQ(rowTexts(main.DataTable, 3, 4), dataRow);
}

// A registry past its 16 graphs (a two-channel file added to 15) keeps every graph in
// the summary table.
TEST_F(MainWindowTest, SummaryTableShowsARowForEachOf17Graphs) {
    for (int i = 0; i < 15; ++i)
        test::addLoggerGraph(workspace, 1, 1, QString("L%1").arg(i + 1), test::minutes(start, 2));
    addFromMenu(writePressureFile(dir, "nasos.dat"));

    ASSERT_EQ(workspace.graphs.count(), 17);
    ASSERT_EQ(main.comtable->model()->rowCount(), 18);
    EXPECT_EQ(rowTexts(main.comtable, 16, 3), (QStringList{"16", "Насосная", "Давление"}));
    EXPECT_EQ(rowTexts(main.comtable, 17, 3), (QStringList{"17", "Насосная", "Температура"}));
}

TEST_F(MainWindowTest, SummaryMenuDeletesTheClickedGraph) {
    addFromMenu(writePressureFile(dir, "nasos.dat"));
    addFromMenu(writeTemperatureFile(dir, "sklad.dat"));
    ASSERT_EQ(workspace.graphs.count(), 3);
    const LineSeries *kept = workspace.graphs.at(2).displaySeries.get();

    // A right click on an empty row opens nothing and keeps the selection.
    workspace.mainWindow.selectedGraph = 0;
    main.comtableRightClickCell(5, 1);
    EXPECT_FALSE(main.ComTableMenu->isVisible());
    EXPECT_EQ(workspace.mainWindow.selectedGraph, 0);

    main.comtableRightClickCell(2, 1);  // the temperature of the pressure logger
    EXPECT_TRUE(main.ComTableMenu->isVisible());
    EXPECT_EQ(workspace.mainWindow.selectedGraph, 1);
    main.ComTableMenu->hide();
    main.DelGraph->trigger();

    ASSERT_EQ(workspace.graphs.count(), 2);
    EXPECT_EQ(rowTexts(main.comtable, 1, 3), (QStringList{"1", "Насосная", "Давление"}));
    EXPECT_EQ(rowTexts(main.comtable, 2, 3), (QStringList{"2", "Склад", "Температура"}));
    EXPECT_EQ(rowTexts(main.comtable, 3, 3), QStringList(3, QString()));
    // The chart keeps the cursor mark and the two curves left.
    ASSERT_EQ(workspace.chart.seriesCount(), 3);
    EXPECT_EQ(workspace.chart.seriesAt(1), workspace.graphs.at(0).displaySeries.get());
    EXPECT_EQ(workspace.chart.seriesAt(2), kept);
    EXPECT_EQ(workspace.chart.title(), "Отн. ед.");
    EXPECT_FALSE(workspace.progress.isOpen());
}

// The chart's series menu removes a graph without refilling the summary table; the
// summary menu's actions on the row it no longer denotes do nothing.
TEST_F(MainWindowTest, SummaryMenuActionsOnAGraphRemovedMeanwhileDoNothing) {
    addFromMenu(writePressureFile(dir, "nasos.dat"));
    main.comtableRightClickCell(2, 1);
    main.ComTableMenu->hide();
    workspace.chartWindow.clickedSeries = workspace.graphs.at(1).displaySeries.get();
    deleteClickedSeriesGraph(workspace);
    ASSERT_EQ(workspace.graphs.count(), 1);
    const int captions = workspace.progress.shownCaptions().size();

    main.ColorChange->trigger();
    main.DelGraph->trigger();

    EXPECT_EQ(dialogs.dialogCount(ScriptedDialogs::Kind::Color), 0);
    EXPECT_EQ(workspace.graphs.count(), 1);
    EXPECT_EQ(workspace.progress.shownCaptions().size(), captions);
}

TEST_F(MainWindowTest, SummaryMenuChangesAGraphsColourInBothTables) {
    addFromMenu(writePressureFile(dir, "nasos.dat"));
    main.comtableRightClickCell(1, 0);
    main.ComTableMenu->hide();
    const int magenta = 0xFF00FF;
    dialogs.colorAnswers.push_back(magenta);

    main.ColorChange->trigger();

    EXPECT_EQ(workspace.graphs.at(0).color, magenta);
    EXPECT_EQ(textColor(main.comtable, 1, 1), QColor(255, 0, 255));
    EXPECT_EQ(textColor(main.DataTable, 0, 1), QColor(255, 0, 255));
    EXPECT_NE(textColor(main.DataTable, 0, 2), QColor(255, 0, 255));
}

TEST_F(MainWindowTest, SummaryMenuDeletesEverything) {
    addFromMenu(writePressureFile(dir, "nasos.dat"));
    main.comtableRightClickCell(1, 1);
    main.ComTableMenu->hide();

    main.DeleteAll->trigger();

    EXPECT_TRUE(workspace.graphs.isEmpty());
    EXPECT_EQ(rowTexts(main.comtable, 0, 7),
              (QStringList{"№", "Имя", "Изм. параметр", "Ед. изм.", "Начало измерений",
                           "Конец измерений", "Кол-во изм."}));
    for (int r = 1; r < main.comtable->model()->rowCount(); ++r)
        EXPECT_EQ(rowTexts(main.comtable, r, 7), QStringList(7, QString())) << r;
    EXPECT_EQ(main.DataTable->model()->rowCount(), 1);
    EXPECT_EQ(main.DataTable->model()->columnCount(), 1);
    EXPECT_FALSE(main.DataTable->isRowHidden(0));  // a single cell is no header
    EXPECT_TRUE(main.DataTable->horizontalHeader()->isHidden());
    EXPECT_EQ(workspace.chart.title(), "");
    EXPECT_EQ(workspace.chart.seriesCount(), 1);
}

TEST_F(MainWindowTest, ValueFilterListsTheMatchesAndRestoreReturnsToTheCell) {
    addFromMenu(writePressureFile(dir, "nasos.dat"));
    QTableView *table = main.DataTable;
    table->setFocus();
    table->setCurrentIndex(table->model()->index(5, 3));
    EXPECT_EQ(workspace.mainWindow.currentCell, (GridCell{3, 5}));

    // Limits 20..20, typed over the initial 100.
    main.FilterYMax->selectAll();
    QTest::keyClicks(main.FilterYMax, "20");
    EXPECT_EQ(workspace.mainWindow.filterYMaxText, "20");
    main.FilterValueCheck->click();
    main.Filterbtn->click();

    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(workspace.mainWindow.filterCell, (GridCell{3, 5}));
    ASSERT_EQ(table->model()->rowCount(), 5);
    EXPECT_EQ(rowTexts(table, 2, 4), (QStringList{"", "Найдено 0 знч.", "", "Найдено 2 знч."}));
    EXPECT_EQ(rowTexts(table, 3, 4), (QStringList{"", "", "25.06.2012 9:31:00", "20,00"}));
    EXPECT_EQ(rowTexts(table, 4, 4), (QStringList{"", "", "25.06.2012 9:32:00", "20,00"}));
    EXPECT_EQ(rowTexts(table, 0, 4),
              (QStringList{"Время измерения", "Насосная", "Время измерения", "Насосная"}));
    EXPECT_EQ(workspace.progress.shownCaptions().last(), "Поиск значений...");
    EXPECT_FALSE(workspace.progress.isOpen());

    // Another cell is selected in the filtered view; the restore goes back to the cell
    // of the filter's start.
    table->setCurrentIndex(table->model()->index(3, 2));
    main.LMDButton1->click();

    ASSERT_EQ(table->model()->rowCount(), 7);
    EXPECT_EQ(rowTexts(table, 2, 4), QStringList(4, QString()));
    EXPECT_EQ(rowTexts(table, 5, 2), (QStringList{"25.06.2012 9:32:00", "102,80"}));
    EXPECT_EQ(table->currentIndex(), table->model()->index(5, 3));
    EXPECT_EQ(workspace.mainWindow.currentCell, (GridCell{3, 5}));
    EXPECT_EQ(main.focusWidget(), table);
}

TEST_F(MainWindowTest, FilterRefusalsShowTheirMessages) {
    main.Filterbtn->click();
    addFromMenu(writePressureFile(dir, "nasos.dat"));
    main.Filterbtn->click();
    main.FilterValueCheck->click();
    main.FilterYMin->selectAll();
    QTest::keyClicks(main.FilterYMin, "200");
    main.Filterbtn->click();

    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Добавьте данные для фильтрации!", "Выберите фильтр(можно оба)!",
                           "НЕВЕРНО заданы границы фильтра."}));
    EXPECT_EQ(main.DataTable->model()->rowCount(), 7);  // the table is left as it was
}

// The time filter reads the pickers as the user set them, typed text included.
TEST_F(MainWindowTest, TimeFilterTakesThePickedTimes) {
    addFromMenu(writePressureFile(dir, "nasos.dat"));
    main.FilterXMinTime->setTime(QTime(9, 31));  // as the user picks it
    main.FilterXMaxTime->setFocus();
    main.FilterXMaxTime->selectAll();
    QTest::keyClicks(main.FilterXMaxTime, "9:32:00");  // typed, not yet confirmed
    main.FilterDataCheck->click();
    main.FilterbtnClick();

    EXPECT_EQ(rowTexts(main.DataTable, 2, 4),
              (QStringList{"", "Найдено 2 знч.", "", "Найдено 2 знч."}));
    EXPECT_EQ(rowTexts(main.DataTable, 3, 2), (QStringList{"25.06.2012 9:31:00", "101,50"}));
    EXPECT_EQ(rowTexts(main.DataTable, 4, 2), (QStringList{"25.06.2012 9:32:00", "102,80"}));
}

// The value edits take digits, one comma and a leading minus; other characters are
// dropped while editing and navigation keys keep working.
TEST_F(MainWindowTest, ValueEditsTakeOnlyNumberCharacters) {
    QLineEdit *edit = main.FilterYMin;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "1a2,5,x");
    EXPECT_EQ(edit->text(), "12,5");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, "-");
    EXPECT_EQ(edit->text(), "-12,5");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, "7-");  // nothing goes in front of the minus
    EXPECT_EQ(edit->text(), "-12,5");
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, "-");  // a minus only at the start
    EXPECT_EQ(edit->text(), "-12,");
    EXPECT_EQ(workspace.mainWindow.filterYMinText, "-12,");
    EXPECT_EQ(workspace.mainWindow.filterYMaxText, "100");
}

// "Добавить" > "Архив RF" replaces the loaded logger graph by the archive's channels;
// in the chart window the parameter cell of the channel that changed lists its
// segments, and choosing one switches the curve, its texts and the tables.
TEST_F(MainWindowTest, ImportingARadioArchiveAndChoosingASegment) {
    addFromMenu(writeTemperatureFile(dir, "sklad.dat"));
    std::vector<test::RadioChannel> humidity = test::radioChannels({"T", "H"});
    humidity[1].unit = "%";
    test::RadioArchiveBuilder archive;
    archive.block(test::radioChannels({"T", "I"}))
        .measurement("23:58:00", {"20,5", "4"})
        .measurement("23:59:00", {"21", "NoSen"})
        .block(humidity)
        .measurement("0:00:00", {"21,5", "40"})
        .measurement("0:01:00", {"22", "60"});
    dialogs.questionAnswers.push_back(true);
    dialogs.fileAnswers.push_back(archive.writeTo(dir, "arhiv.txt"));
    main.AddRf->trigger();

    EXPECT_EQ(dialogs.messages(), QStringList{replaceDataQuestion});
    ASSERT_EQ(workspace.graphs.count(), 2);
    EXPECT_EQ(
        rowTexts(main.comtable, 2, 7),
        (QStringList{"2", "2/1022", "I", "u2", "25.06.2012 23:58:00", "26.06.2012 0:01:00", "4"}));
    // The measurement table fills when the chart window's table timer fires.
    QTest::qWait(700);
    EXPECT_EQ(rowTexts(main.DataTable, 0, 3), (QStringList{"Время измерения", "1/1021", "2/1022"}));
    EXPECT_EQ(main.DataTable->model()->index(3, 0).data().toString(), "25.06.2012 23:58:00");

    TGForm &chart = *windows.GForm;
    chart.setWindowState(Qt::WindowNoState);
    chart.resize(1200, 800);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    const QModelIndex parameterCell = chart.ttemp->model()->index(2, 2);
    EXPECT_EQ(parameterCell.data().toString(), "I");
    chart.ttemp->setCurrentIndex(parameterCell);
    chart.ttemp->edit(parameterCell);
    auto *list = chart.ttemp->findChild<QComboBox *>(QStringLiteral("SegmentList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), "I");
    EXPECT_EQ(list->itemText(1), "H");
    list->setCurrentIndex(1);
    emit list->activated(1);
    QTest::qWait(50);

    EXPECT_EQ(chart.ttemp->model()->index(2, 2).data().toString(), "H");
    EXPECT_EQ(chart.ttemp->model()->index(2, 4).data().toString(), "%");
    EXPECT_EQ(rowTexts(main.comtable, 2, 4), (QStringList{"2", "2/1022", "H", "%"}));
    EXPECT_EQ(workspace.graphs.at(1).fullSeries->ys(), (std::vector<double>{40, 60}));
    EXPECT_EQ(workspace.chart.title(), "Отн. ед.");
    EXPECT_EQ(chart.focusWidget(), static_cast<QWidget *>(chart.TimePanel));
    chart.hide();
}

// "Экспорт" > "Всех знач. в Excel" as a user chooses it: the workbook is written under the
// name the save dialog gives, with ".xlsx" added.
TEST_F(MainWindowTest, ExportingEveryValueWritesTheWorkbook) {
    main.ExportAll->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList{"Нет данных для экспорта!"});

    addFromMenu(writePressureFile(dir, "nasos.dat"));
    dialogs.shown.clear();
    dialogs.fileAnswers.push_back(dir.filePath("values"));
    main.ExportAll->trigger();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    QFile workbook(dir.filePath("values.xlsx"));
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
    EXPECT_TRUE(workbook.read(2) == "PK");  // a zip package, as .xlsx files are
    EXPECT_FALSE(workspace.progress.isOpen());
}

// "Добавить" > "Следить за архивом RF...": lines the receiver appends reach the chart
// through the window's watcher and poll; the time axis moves on with the newest reading
// while its right edge shows it, and stays where the user panned to.
TEST_F(MainWindowTest, AFollowedArchiveGrowsOnTheChartWhichFollowsItsRightEdge) {
    test::RadioArchiveBuilder archive;
    archive.block(test::radioChannels({"T"}))
        .measurement("9:30:00", {"20"})
        .measurement("9:31:00", {"21"});
    const QString path = archive.writeTo(dir, "archive.txt");
    dialogs.fileAnswers.push_back(path);
    main.FollowRf->trigger();
    ASSERT_TRUE(isFollowing(workspace));
    const TGForm &chartWindow = *windows.GForm;
    EXPECT_FALSE(chartWindow.FollowStatus->isHidden());
    EXPECT_EQ(chartWindow.FollowStatus->text(), QStringLiteral("Слежение: 09:31:00, +0 строк"));
    EXPECT_FALSE(chartWindow.StopFollowing->isHidden());
    const AxisRange fitted = workspace.chart.timeAxis();
    EXPECT_DOUBLE_EQ(fitted.max, start + minute);

    const auto appendLine = [&path](const QByteArray &line) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(line);
    };
    const auto points = [this] { return workspace.graphs.at(0).fullSeries->count(); };
    appendLine("9:32:00 22\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return points() == 3; }, 2000));
    AxisRange axis = workspace.chart.timeAxis();
    EXPECT_NEAR(axis.max, start + 2 * minute, 1e-9);
    EXPECT_NEAR(axis.max - axis.min, fitted.max - fitted.min, 1e-9);
    EXPECT_EQ(chartWindow.FollowStatus->text(), QStringLiteral("Слежение: 09:32:00, +1 строка"));

    // Panned back: new readings leave the view alone.
    workspace.chart.setTimeRange(start, start + minute / 2);
    appendLine("9:33:00 23\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return points() == 4; }, 2000));
    axis = workspace.chart.timeAxis();
    EXPECT_DOUBLE_EQ(axis.min, start);
    EXPECT_DOUBLE_EQ(axis.max, start + minute / 2);

    // "Остановить слежение": the graphs stay, nothing more is read.
    QTest::mouseClick(chartWindow.StopFollowing, Qt::LeftButton);
    EXPECT_FALSE(isFollowing(workspace));
    EXPECT_TRUE(chartWindow.FollowStatus->isHidden());
    EXPECT_TRUE(chartWindow.StopFollowing->isHidden());
    appendLine("9:34:00 24\r\n");
    QTest::qWait(700);
    EXPECT_EQ(points(), 4);
    EXPECT_FALSE(main.FollowTimer->isActive());

    // "Удалить всё" stops a following too.
    dialogs.questionAnswers.push_back(true);
    dialogs.fileAnswers.push_back(path);
    main.FollowRf->trigger();
    ASSERT_TRUE(isFollowing(workspace));
    main.DeleteAll->trigger();
    EXPECT_FALSE(isFollowing(workspace));
    EXPECT_TRUE(workspace.graphs.isEmpty());
}

}  // namespace
}  // namespace dravik
