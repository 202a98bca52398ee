/*
 * Widget tests that build the viewer's five top-level windows from one Workspace and check their
 * captions, sizes, window flags, control layouts and how they mirror shared state objects such as
 * the workspace's progress and chart-window state. Each TEST_F gets a fresh fixture:
 * ScriptedDialogs records messages and file dialogs instead of showing them, the Workspace is
 * built on it, and createWindows wires the windows to that workspace. Tests call handlers
 * directly, click controls, send synthetic key and drag events or run the event loop, then read
 * back both the widgets and the workspace. Two Application tests and a settings test run without
 * the fixture.
 */
#include "app/ui/Windows.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QUrl>
#include <stdexcept>

#include "app/OpenFiles.h"
#include "app/Workspace.h"
#include "app/ui/Application.h"
#include "app/ui/DelInfo.h"
#include "app/ui/ViewerSettings.h"
#include "chart/ui/ChartView.h"
#include "chart/ui/GraphicForm.h"
#include "common/RuFormat.h"
#include "common/ScriptedDialogs.h"
#include "common/ui/Controls.h"
#include "common/ui/QtDialogs.h"
#include "common/ui/TextGridModel.h"
#include "configurator/ui/RadioForm.h"
#include "data/LoggerFile.h"
#include "mainwin/ui/MainForm.h"
#include "report/ui/Report.h"
#include "support/LoggerFileBuilder.h"

namespace dravik {
namespace {

class WindowsTest : public testing::Test {
protected:
    // Records every message and dialog the code under test would show, so tests can check
    // dialogs.shown, messages() and dialogCount() without a real box ever blocking the run.
    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
    // Declared after workspace because members initialise in declaration order and createWindows
    // reads the workspace; moving this line above it would hand createWindows an unconstructed
    // Workspace.
    Windows windows = createWindows(workspace);

    // One entry per model column, read from the view's current widths, so a whole designed layout
    // can be compared with one vector in a single expectation.
    static std::vector<int> columnWidths(const QTableView *view) {
        std::vector<int> widths;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            widths.push_back(view->columnWidth(c));
        return widths;
    }
    // Collects row 0 cell by cell; the workspace grids hold their column titles in that row rather
    // than in a separate header.
    static QStringList row0(const TextGrid &grid) {
        QStringList texts;
        for (int c = 0; c < grid.columnCount(); ++c)
            texts.append(grid.text(0, c));
        return texts;
    }
};

TEST_F(WindowsTest, StartUpCreatesTheFiveWindowsHidden) {
    EXPECT_EQ(windows.MainForm->windowTitle(), "Dravik Viewer 1.3");
    EXPECT_EQ(windows.GForm->windowTitle(), "Dravik Viewer 1.3");
    EXPECT_EQ(windows.PrintForm->windowTitle(), "Печать");
    EXPECT_EQ(windows.InfoForm->windowTitle(), "Удаление данных...");
    EXPECT_EQ(windows.RFForm->windowTitle(), "Конфигуратор ND-1-3A");
    // isWindow is still true for GForm and RFForm even though they have a parent below, which
    // shows they are owned as separate windows rather than embedded in the main one.
    for (QWidget *window : std::initializer_list<QWidget *>{
             windows.MainForm.get(), windows.GForm.get(), windows.PrintForm.get(),
             windows.InfoForm.get(), windows.RFForm.get()}) {
        EXPECT_TRUE(window->isWindow()) << window->objectName().toStdString();
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
    // The main window owns the chart window and the configurator: the program has one
    // taskbar entry.
    EXPECT_EQ(windows.GForm->parentWidget(), windows.MainForm.get());
    EXPECT_EQ(windows.RFForm->parentWidget(), windows.MainForm.get());
    EXPECT_EQ(windows.MainForm->parentWidget(), nullptr);
    // Only the main window keeps the program running.
    EXPECT_TRUE(windows.MainForm->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_FALSE(windows.GForm->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_FALSE(windows.RFForm->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_FALSE(windows.InfoForm->testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(WindowsTest, ProgressWindowIsSmallFixedAndOnTopWithItsControlsHidden) {
    TInfoForm &info = *windows.InfoForm;
    // Equal size, minimum and maximum pin the progress window at 264 x 43, so it cannot be
    // resized.
    EXPECT_EQ(info.size(), QSize(264, 43));
    EXPECT_EQ(info.minimumSize(), QSize(264, 43));
    EXPECT_EQ(info.maximumSize(), QSize(264, 43));
    const Qt::WindowFlags flags = info.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(info.font().bold());
    EXPECT_EQ(info.font().family(), "Times New Roman");
    EXPECT_EQ(info.font().pixelSize(), 13);

    // ASSERT rather than EXPECT, because the loop below dereferences these members and a null one
    // would crash the test.
    ASSERT_EQ(info.findChild<QProgressBar *>("LoadBar"), info.LoadBar);
    ASSERT_EQ(info.findChild<QLabel *>("Ltime"), info.Ltime);
    ASSERT_EQ(info.findChild<QPushButton *>("cancell"), info.cancell);
    EXPECT_EQ(info.LoadBar->size(), QSize(247, 24));
    EXPECT_EQ(info.cancell->text(), "Отмена");
    // isVisibleTo checks each control against the form itself, so the check holds even while the
    // form has never been shown.
    for (QWidget *control :
         {static_cast<QWidget *>(info.LoadBar), static_cast<QWidget *>(info.Ltime),
          static_cast<QWidget *>(info.cancell)})
        EXPECT_FALSE(control->isVisibleTo(&info)) << control->objectName().toStdString();
}

// The title bar shows the whole caption: the window widens for a long one, its bar and
// its "Отмена" keep their places from the edges, and a short caption keeps 264 px.
TEST_F(WindowsTest, ProgressWindowIsAsWideAsItsCaption) {
    TInfoForm &info = *windows.InfoForm;
    ProgressState &progress = workspace.progress;
    // The caption is measured in the bold title-bar font, the font the expected width assumes the
    // window's title uses.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    // Two captions the program shows and a 60-character run of W, which is wide enough to push the
    // window past its 264 px minimum in the loop below.
    const QString captions[] = {QStringLiteral("Идет конфигурация прибора..."),
                                QStringLiteral("Удаление данных..."),
                                QString(60, QLatin1Char('W'))};
    for (const QString &caption : captions) {
        SCOPED_TRACE(caption.toStdString());
        progress.setCaption(caption);
        progress.setCancelVisible(true);
        progress.show();
        const int text = QFontMetrics(titleFont).horizontalAdvance(caption);
        // The caption, its icon and the frame's edges fit.
        EXPECT_GE(info.width(), text + 2 * 32);
        EXPECT_GE(info.width(), 264);
        // The window stays fixed-size at its new width: growing changes both bounds together.
        EXPECT_EQ(info.minimumSize(), info.maximumSize());
        EXPECT_EQ(info.height(), 43);
        // The button and the bar stay anchored to the right edge, 9 and 10 px in, whatever width
        // the caption gives; the right() of a QRect is its last pixel column.
        EXPECT_EQ(info.cancell->geometry().right(), info.width() - 9);
        EXPECT_EQ(info.LoadBar->geometry().right(), info.width() - 10);
        // cancel closes the window before the next caption is tried, so each width is laid out
        // from a fresh show.
        progress.cancel();
    }
}

TEST_F(WindowsTest, ProgressWindowFollowsItsStateAndCancelClosesIt) {
    TInfoForm &info = *windows.InfoForm;
    ProgressState &progress = workspace.progress;
    int stops = 0;
    // cancel is expected to reach this hook; counting its calls shows one click of Отмена stops
    // the device wait exactly once.
    progress.stopDeviceWait = [&] { ++stops; };

    progress.setCaption("Идет конфигурация прибора...");
    progress.setTimeText("Время ожидания: 479");
    progress.setTimeVisible(true);
    progress.setCancelVisible(true);
    progress.show();
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(info.windowTitle(), "Идет конфигурация прибора...");
    EXPECT_TRUE(info.Ltime->isVisible());
    EXPECT_EQ(info.Ltime->text(), "Время ожидания: 479");
    EXPECT_TRUE(info.cancell->isVisible());
    EXPECT_FALSE(info.LoadBar->isVisible());

    // One click must stop the wait, hide the window, clear the time text, hide both controls again
    // and show no message at all.
    info.cancell->click();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(info.isVisible());
    EXPECT_FALSE(progress.isOpen());
    EXPECT_FALSE(info.cancell->isVisibleTo(&info));
    EXPECT_FALSE(info.Ltime->isVisibleTo(&info));
    EXPECT_TRUE(info.Ltime->text().isEmpty());
    EXPECT_TRUE(dialogs.shown.empty());  // no message

    // The next operation shows it again, with its own caption.
    progress.setCaption("Загрузка Данных...");
    progress.setBarVisible(true);
    // A range of 0 to 200 with position 50, a quarter of the bar, checks that range and value both
    // reach the LoadBar.
    progress.setBarRange(0, 200);
    progress.setBarPosition(50);
    progress.show();
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(info.windowTitle(), "Загрузка Данных...");
    EXPECT_TRUE(info.LoadBar->isVisible());
    EXPECT_EQ(info.LoadBar->maximum(), 200);
    EXPECT_EQ(info.LoadBar->value(), 50);
    progress.close();
    EXPECT_FALSE(info.isVisible());
}

TEST_F(WindowsTest, ChartWindowHasItsDesignedLayout) {
    TGForm &chart = *windows.GForm;
    EXPECT_EQ(chart.minimumSize(), QSize(920, 590));
    EXPECT_TRUE(chart.windowState() & Qt::WindowMaximized);
    // The \n in each caption breaks the button text over two lines.
    const std::pair<QPushButton *, const char *> buttons[] = {
        {chart.GraphAdd, "Добавить\nГрафик"},   {chart.LMDButton1, "Удалить\nВсё"},
        {chart.AutoZoombtn, "Общее\nМасштаб."}, {chart.SaveArch, "Сохр. граф.\nв архив"},
        {chart.LoadArch, "Загрузить\nархив"},
    };
    for (const auto &[button, caption] : buttons)
        EXPECT_EQ(button->text(), QString::fromUtf8(caption));
    EXPECT_EQ(chart.Zoommenu->text(), "Масштаб");
    EXPECT_TRUE(chart.Zoommenu->isCheckable());
    EXPECT_FALSE(chart.Zoommenu->isChecked());
    EXPECT_EQ(chart.first->text(), "Изменить цвет");
    EXPECT_EQ(chart.second->text(), "Автомасштаб");
    EXPECT_EQ(chart.DeleteGraphic->text(), "Удалить график");
    EXPECT_EQ(chart.EraseGraph->text(), "Удалить график");

    // Six designed pixel widths for the chart window's current-value table, then the column titles
    // the workspace grid holds in row 0.
    EXPECT_EQ(columnWidths(chart.ttemp), (std::vector<int>{24, 93, 90, 92, 58, 64}));
    EXPECT_EQ(row0(workspace.ttemp),
              (QStringList{"№", "Имя", "Параметр", "Тек. знач.", "Ед. изм.", "М. коэфф."}));
    EXPECT_EQ(chart.TimePanel->height(), 41);

    EXPECT_EQ(chart.GraphYMax->text(), "100");
    EXPECT_EQ(chart.GraphYMin->text(), "20");
    EXPECT_EQ(chart.GraphXMaxDate->displayFormat(), "dd.MM.yyyy");
    EXPECT_EQ(chart.GraphXMaxTime->displayFormat(), "H:mm:ss");
    EXPECT_EQ(chart.GraphFilter->count(), 1);
    EXPECT_EQ(chart.GraphFilter->itemText(0), "Показать все");
    EXPECT_FALSE(chart.GraphFilter->isEditable());
    // The filter combo box takes no keyboard focus from Tab.
    EXPECT_FALSE(chart.GraphFilter->focusPolicy() & Qt::TabFocus);

    // TableTimer is a 500 ms single shot that is not running until restartTableTimer starts it;
    // Timer is a 20 ms single shot.
    EXPECT_EQ(chart.TableTimer->interval(), 500);
    EXPECT_TRUE(chart.TableTimer->isSingleShot());
    EXPECT_FALSE(chart.TableTimer->isActive());
    EXPECT_EQ(chart.Timer->interval(), 20);
    EXPECT_TRUE(chart.Timer->isSingleShot());
    // ASSERT stops the test before calling an empty std::function, which would throw
    // std::bad_function_call instead of failing cleanly.
    ASSERT_TRUE(workspace.chartWindow.restartTableTimer);
    workspace.chartWindow.restartTableTimer();
    EXPECT_TRUE(chart.TableTimer->isActive());
}

// At its smallest size every frame of the chart window is whole: none reaches the
// window's last pixel row, and the right panel's parts do not overlap.
TEST_F(WindowsTest, ChartWindowAtItsSmallestSizeShowsEveryFrameWhole) {
    TGForm &chart = *windows.GForm;
    // Leaves the maximised state first so the resize below gives the window its minimum size.
    chart.setWindowState(Qt::WindowNoState);
    chart.resize(chart.minimumSize());
    chart.show();
    // Waiting until the window is exposed lets the layout place every child before their positions
    // are read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    ASSERT_EQ(chart.size(), QSize(920, 590));
    // Maps a widget's last pixel row into window coordinates: a widget 100 px high whose top is at
    // y 400 in the window gives 499.
    const auto bottomIn = [&chart](const QWidget *w) {
        return w->mapTo(&chart, QPoint(0, w->height() - 1)).y();
    };
    for (const char *name : {"LeftPanel", "GroupBoxY", "GroupBoxX", "GroupBoxFilter", "ttemp"}) {
        SCOPED_TRACE(name);
        const auto *w = chart.findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr);
        // Less than chart.height() - 1 means the frame ends at least one row above the window's
        // last pixel row, so its bottom border is drawn.
        EXPECT_LT(bottomIn(w), chart.height() - 1);
    }
    const auto *table = chart.ttemp;
    const auto *filter = chart.findChild<QWidget *>(QStringLiteral("GroupBoxFilter"));
    // The table's last row must lie above the top of the filter group, so the two frames of the
    // right panel do not overlap.
    EXPECT_LT(bottomIn(table), filter->mapTo(&chart, QPoint(0, 0)).y());
    chart.hide();
}

// Values the program writes reach the controls without counting as the user's; what the
// user picks reaches the state, keeping the other half of the date-time.
TEST_F(WindowsTest, ChartControlsMirrorTheWindowState) {
    TGForm &chart = *windows.GForm;
    ChartWindowState &state = workspace.chartWindow;
    int userChanges = 0;
    // Change signals of two controls are counted; the values written by notifyControls must leave
    // the count at zero.
    QObject::connect(chart.GraphXMaxDate, &QDateEdit::dateChanged, [&] { ++userChanges; });
    QObject::connect(chart.GraphXMinTime, &QTimeEdit::timeChanged, [&] { ++userChanges; });

    // Date-time numbers count days with the time of day as the fraction: 0.75 of a day is 18:00
    // and 0.375 is 9:00.
    const double maxTime = 41085.75;   // 25.06.2012 18:00
    const double minTime = 41085.375;  // 25.06.2012 9:00
    // The date edit and the time edit of each end read the same number: the date edit takes the
    // whole days, the time edit the fraction.
    state.xMaxDate = state.xMaxTime = maxTime;
    state.xMinDate = state.xMinTime = minTime;
    state.yMaxText = "26";
    state.yMinText = "18";
    state.timePanelText = "25.06.2012 9:30:00";
    state.graphFilterItems = QStringList{"Показать все", "Температура", "Влажность"};
    // Index 2 in the three-item list selects "Влажность", as checked below.
    state.graphFilterIndex = 2;
    state.notifyControls();
    EXPECT_EQ(userChanges, 0);
    EXPECT_EQ(chart.GraphXMaxDate->date(), QDate(2012, 6, 25));
    EXPECT_EQ(chart.GraphXMaxTime->time(), QTime(18, 0));
    EXPECT_EQ(chart.GraphXMinTime->time(), QTime(9, 0));
    EXPECT_EQ(chart.GraphYMax->text(), "26");
    EXPECT_EQ(chart.GraphYMin->text(), "18");
    EXPECT_EQ(chart.TimePanel->text(), "25.06.2012 9:30:00");
    EXPECT_EQ(chart.GraphFilter->count(), 3);
    EXPECT_EQ(chart.GraphFilter->currentText(), "Влажность");

    // Moving the date one day on raises xMaxDate by exactly 1, from 41085.75 to 41086.75, keeping
    // the 18:00 fraction.
    chart.GraphXMaxDate->setDate(QDate(2012, 6, 26));  // as the user would
    EXPECT_DOUBLE_EQ(state.xMaxDate, maxTime + 1);
    // Setting 12:00 keeps the whole day 41085 and replaces the fraction with 0.5, giving 41085.5,
    // while xMinDate keeps its 9:00 value.
    chart.GraphXMinTime->setTime(QTime(12, 0));
    EXPECT_DOUBLE_EQ(state.xMinTime, 41085.5);
    EXPECT_DOUBLE_EQ(state.xMinDate, minTime);
}

TEST_F(WindowsTest, MainWindowHasItsMenuTablesAndFilterPanel) {
    TMainForm &main = *windows.MainForm;
    EXPECT_EQ(main.GraphShow->text(), "График");
    EXPECT_EQ(main.N3->title(), "Добавить");
    EXPECT_EQ(main.Add->text(), "График");
    EXPECT_EQ(main.AddRf->text(), "Архив RF");
    EXPECT_EQ(main.Print->text(), "Печать");
    EXPECT_EQ(main.N1->title(), "Экспорт");
    EXPECT_EQ(main.ExportAll->text(), "Всех знач. в Excel");
    EXPECT_EQ(main.ConfigRF->text(), "Конфиг RF");
    EXPECT_EQ(main.PageControl->count(), 2);
    EXPECT_EQ(main.PageControl->tabText(0), "Общее");
    EXPECT_EQ(main.PageControl->tabText(1), "Таблица");

    // Seven designed pixel widths for the summary table, then the titles the workspace grid holds
    // in row 0.
    EXPECT_EQ(columnWidths(main.comtable), (std::vector<int>{31, 108, 102, 64, 115, 116, 83}));
    EXPECT_EQ(row0(workspace.comtable),
              (QStringList{"№", "Имя", "Изм. параметр", "Ед. изм.", "Начало измерений",
                           "Конец измерений", "Кол-во изм."}));
    EXPECT_EQ(main.comtable->rowHeight(0), 22);
    // The header font is read from the table's model, not from the view.
    const QFont header = main.comtableModel->headerFont();
    EXPECT_TRUE(header.bold());
    EXPECT_EQ(header.family(), "Times New Roman");
    EXPECT_EQ(header.pixelSize(), 13);
    EXPECT_EQ(main.comtable->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(main.ColorChange->text(), "Изменить цвет");
    EXPECT_EQ(main.DelGraph->text(), "Удалить график");
    EXPECT_EQ(main.DeleteAll->text(), "Удалить всё");

    EXPECT_EQ(main.FilterYMax->text(), "100");
    EXPECT_EQ(main.FilterYMin->text(), "20");
    EXPECT_FALSE(main.FilterValueCheck->isChecked());
    EXPECT_FALSE(main.FilterDataCheck->isChecked());
    // Both filter date edits start at 28.06.2010 and both time edits at midnight.
    for (QDateEdit *date : {main.FilterXMaxDate, main.FilterXMinDate})
        EXPECT_EQ(date->date(), QDate(2010, 6, 28));
    for (QTimeEdit *time : {main.FilterXMaxTime, main.FilterXMinTime})
        EXPECT_EQ(time->time(), QTime(0, 0));
    EXPECT_EQ(main.Filterbtn->text(), "Фильтровать");
    EXPECT_EQ(main.LMDButton1->text(), "Вернуть\nв исходное");

    // Checking the box by code is mirrored into workspace.mainWindow, the direction opposite to
    // notifyControls.
    main.FilterValueCheck->setChecked(true);
    EXPECT_TRUE(workspace.mainWindow.filterValueCheck);
}

TEST_F(WindowsTest, MenuOpensTheChartAndConfiguratorWindows) {
    // The menu handlers are called directly, so no menu has to be opened.
    windows.MainForm->GraphShowClick();
    EXPECT_TRUE(windows.GForm->isVisible());
    // The chart window opens maximised, as its designed state asks.
    EXPECT_TRUE(windows.GForm->isMaximized());
    windows.MainForm->ConfigRFClick();
    EXPECT_TRUE(windows.RFForm->isVisible());
    // Both windows are hidden before the fixture ends.
    windows.GForm->hide();
    windows.RFForm->hide();
}

TEST_F(WindowsTest, ConfiguratorHasItsFixedLayout) {
    TRFForm &rf = *windows.RFForm;
    EXPECT_EQ(rf.size(), QSize(963, 495));
    EXPECT_EQ(rf.minimumSize(), rf.maximumSize());
    EXPECT_FALSE(rf.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Column 16 is the table's 17th column, the narrow 50 px one, next to the 150 px first column.
    EXPECT_EQ(rf.conftable->columnWidth(0), 150);
    EXPECT_EQ(rf.conftable->columnWidth(16), 50);
    EXPECT_EQ(rf.conftable->rowHeight(3), 22);
    // The texts live in the grids held by rf.configurator; the view only shows them.
    EXPECT_EQ(rf.configurator.conftable.text(9, 0), "Единица измерения");
    EXPECT_EQ(rf.configurator.namedat.text(3, 0), "Путь");
    EXPECT_EQ(rf.Save->text(), "Сохранить");
    // Both save buttons start disabled.
    EXPECT_FALSE(rf.Save->isEnabled());
    EXPECT_FALSE(rf.SaveT->isEnabled());
    // Timer2 already runs once the window is created; timer1 does not.
    EXPECT_TRUE(rf.Timer2->isActive());
    EXPECT_FALSE(rf.timer1->isActive());
}

// Qt's own texts are Russian: the question box of the program offers "Да" and "Нет".
TEST(Application, AsksItsQuestionsWithRussianButtons) {
    QtDialogs boxes;
    QStringList buttons;
    // A zero-delay timer runs inside the modal loop that question() starts: it reads the texts of
    // the active box's buttons, strips the & accelerator marks and answers No.
    QTimer::singleShot(0, [&buttons] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // When no modal box is active yet the lambda does nothing, buttons stays empty and the
        // comparison below fails.
        if (!box)
            return;
        for (QAbstractButton *button : box->buttons())
            buttons.append(button->text().remove(QLatin1Char('&')));
        box->button(QMessageBox::No)->click();
    });
    // Answering No makes question() return false.
    EXPECT_FALSE(boxes.question(QStringLiteral("Заменить графики?")));
    // Sorting makes the check independent of the order the platform lays out the buttons in.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Да", "Нет"}));
}

// An exception that escapes an event handler is shown in an error box; the events after
// it are still handled.
TEST(Application, ReportsAnExceptionFromAHandlerAndGoesOn) {
    // The cast needs the Application object that main() creates; with any other application object
    // it yields null and the test stops.
    auto *app = qobject_cast<Application *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    ScriptedDialogs dialogs;
    // Error boxes go to the local recorder, and are reset to nullptr below so the application does
    // not keep a pointer to it once this test returns.
    app->setDialogs(&dialogs);
    bool later = false;
    // The three timers fire in the order queued: two handlers throw, a FileError and a
    // std::runtime_error, and the third only sets a flag.
    QTimer::singleShot(0, [] { throw FileError("Не удалось открыть файл"); });
    QTimer::singleShot(0, [] { throw std::runtime_error("broken"); });
    QTimer::singleShot(0, [&] { later = true; });
    // At most ten passes of the event loop, so the test cannot spin forever when later never
    // becomes true.
    for (int i = 0; i < 10 && !later; ++i)
        QCoreApplication::processEvents();
    app->setDialogs(nullptr);

    EXPECT_TRUE(later);
    // One error box per exception, in the order thrown, each carrying the exception's own text.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogs::Kind::Error);
    EXPECT_EQ(dialogs.shown[0].text, "Не удалось открыть файл");
    EXPECT_EQ(dialogs.shown[1].kind, ScriptedDialogs::Kind::Error);
    EXPECT_EQ(dialogs.shown[1].text, "broken");
}

}  // namespace
}  // namespace dravik

namespace dravik {
namespace {

// The keys of the common commands reach the same handlers as the menus and buttons.
TEST_F(WindowsTest, ShortcutsRunTheirCommands) {
    windows.MainForm->show();
    windows.MainForm->activateWindow();
    // keyClick goes through the active window's shortcut handling, so the main window must be
    // active before the keys are sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows.MainForm.get()));
    // Ctrl+O reaches the same handler as Добавить > График and asks for a file once.
    QTest::keyClick(windows.MainForm.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.dialogCount(ScriptedDialogs::Kind::OpenFile), 1);
    EXPECT_EQ(windows.MainForm->Add->shortcut(), QKeySequence(QKeySequence::Open));
    // Ctrl+Shift+E runs the export; with no graphs loaded, its first message is the no-data
    // warning.
    QTest::keyClick(windows.MainForm.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs.messages().value(0), "Нет данных для экспорта!");
    windows.MainForm->hide();

    // The chart window's buttons carry the same keys, named in their tooltips.
    EXPECT_EQ(windows.GForm->GraphAdd->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(windows.GForm->SaveArch->shortcut(), QKeySequence(QKeySequence::Save));
    // The tooltip names the key in text, as "Ctrl+O".
    EXPECT_TRUE(windows.GForm->GraphAdd->toolTip().contains("Ctrl+O"));
}

}  // namespace
}  // namespace dravik

namespace dravik {
namespace {

// Files dropped on a window are opened after the drop, by their kind; a drag without
// files is refused.
TEST_F(WindowsTest, DroppedFilesAreOpenedByTheirKind) {
    QTemporaryDir dir;
    // A logger file with one channel, named Holod, written into the temporary folder.
    const QString logger = test::LoggerFileBuilder(1)
                               .name(QStringLiteral("Holod"))
                               .record(41085, 4, 0)
                               .writeTo(dir, QStringLiteral("holod.dat"));
    // A text file the viewer does not recognise as any of its file kinds.
    const QString notes = test::writeFile(dir, QStringLiteral("notes.txt"), "hello\r\n");
    for (QWidget *window : {static_cast<QWidget *>(windows.MainForm.get()),
                            static_cast<QWidget *>(windows.GForm.get())}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        QMimeData text;
        text.setText(QStringLiteral("just text"));
        // A drag that carries only text, and no URLs, must be refused on entry.
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(window, &refused);
        EXPECT_FALSE(refused.isAccepted());

        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(logger), QUrl::fromLocalFile(notes)});
        // A drag that carries local file URLs is accepted, even though one of the files is of an
        // unknown kind.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, {});
        QApplication::sendEvent(window, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, {});
        QApplication::sendEvent(window, &drop);
        EXPECT_TRUE(drop.isAccepted());
        // The files are opened after the drop returns, so the event loop must run before the
        // window is hidden and the next window is tried.
        QApplication::processEvents();
        window->hide();
    }
    // The first drop adds the file; the second finds it added already.
    EXPECT_EQ(workspace.graphs.count(), 1);
    EXPECT_EQ(dialogs.messages(),
              QStringList({unknownFileMessage(notes),
                           "ВНИМАНИЕ! Невозможно совершить операцию! Файл уже добавлен.",
                           unknownFileMessage(notes)}));
    // The recent list holds the logger once, although it was dropped twice, and not the unknown
    // text file.
    EXPECT_EQ(workspace.recentFiles.paths(), QStringList{logger});
}

}  // namespace
}  // namespace dravik

namespace dravik {
namespace {

// What the viewer remembers between runs comes back in the next one: the recent list as
// soon as it changes, the dialogs' folder and the windows' places when the viewer ends.
TEST(ViewerSettingsTest, KeepsRecentFilesFolderAndPlacesBetweenRuns) {
    QTemporaryDir settingsDir;
    // The old value is kept so it can be restored at the end; pointing DRAVIK_SETTINGS_DIR at a
    // temporary folder keeps the test away from any other settings.
    const QByteArray oldDir = qgetenv("DRAVIK_SETTINGS_DIR");
    qputenv("DRAVIK_SETTINGS_DIR", settingsDir.path().toLocal8Bit());
    {
        ScriptedDialogs dialogs;
        Workspace workspace{dialogs};
        Windows windows = createWindows(workspace);
        QtDialogs boxes;
        ViewerSettings settings;
        // restore runs before any change, as at the start of a run, so the second block reads
        // exactly what this one saved.
        settings.restore(workspace, windows, boxes);
        workspace.recentFiles.add(QStringLiteral("/data/holod.dat"));
        boxes.folder = QStringLiteral("/data");
        windows.MainForm->setGeometry(40, 50, 700, 480);
        windows.RFForm->move(30, 20);
        // Saves the dialogs' folder and the windows' places; the recent list was already saved
        // when add changed it.
        settings.save(windows, boxes);
    }
    {
        // A second run: fresh dialogs, workspace, windows and settings, sharing nothing with the
        // first but the settings folder.
        ScriptedDialogs dialogs;
        Workspace workspace{dialogs};
        Windows windows = createWindows(workspace);
        QtDialogs boxes;
        ViewerSettings settings;
        settings.restore(workspace, windows, boxes);
        EXPECT_EQ(workspace.recentFiles.paths(), QStringList{"/data/holod.dat"});
        EXPECT_EQ(boxes.folder, "/data");
        EXPECT_EQ(windows.MainForm->size(), QSize(700, 480));
        EXPECT_EQ(windows.RFForm->pos(), QPoint(30, 20));
    }
    qputenv("DRAVIK_SETTINGS_DIR", oldDir);
}

}  // namespace
}  // namespace dravik
