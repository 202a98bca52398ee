#include "chart/ui/GraphicForm.h"
#include "chart/ui/StatisticsWindow.h"

#include <gtest/gtest.h>

#include <QFile>

#include <QClipboard>

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QCursor>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QWheelEvent>

#include "app/AddLoggerFile.h"
#include "app/Workspace.h"
#include "app/ui/Windows.h"
#include "chart/AxisRanges.h"
#include "chart/CurrentValues.h"
#include "chart/GraphFilter.h"
#include "chart/RelativeUnits.h"
#include "chart/ui/AxisTickers.h"
#include "chart/ui/ChartImage.h"
#include "chart/ui/ChartView.h"
#include "chart/ui/CursorOverlay.h"
#include "chart/ui/CursorWindow.h"
#include "common/RuFormat.h"
#include "common/ScriptedDialogs.h"
#include "common/ui/Controls.h"
#include "support/GraphMaker.h"
#include "support/LoggerFileBuilder.h"

namespace dravik {
namespace {

using test::at;

const double ten = at(2012, 6, 25, 10);
const double seventeen = at(2012, 6, 25, 17);

// The chart window as the user meets it: shown at a fixed size, the chart drawn, with
// the scripted dialogs answering.
class ChartWindowTest : public testing::Test {
protected:
    ChartWindowTest() {
        form.setWindowState(Qt::WindowNoState);
        form.resize(1200, 800);
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    ~ChartWindowTest() override {
        form.SeriesMenu->hide();
        form.TableMenu->hide();
        form.hide();
    }

    // Two flat curves, at 20 and at 60, over 10:00 to 17:00; the axes show them whole.
    void twoFlatCurves() {
        test::addLoggerGraph(workspace, 1, 1, "low", flat(20));
        test::addLoggerGraph(workspace, 1, 1, "high", flat(60));
        RebuildRelativeUnits(workspace.graphs, workspace.chart,
                             workspace.progress);  // the drawn curves take the points
        setAxes({ten, seventeen}, {0, 100});
    }
    static test::PointList flat(double value) {
        test::PointList points;
        for (int minute = 0; minute <= 7 * 60; minute += 5)
            points.emplace_back(ten + minute / 1440.0, value);
        return points;
    }
    void setAxes(AxisRange time, AxisRange value) {
        workspace.chart.setTimeRange(time.min, time.max);
        workspace.chart.setValueRange(value.min, value.max);
        draw();
    }
    void draw() { form.Fullchart->refreshNow(); }

    // Chart pixel of a time and a value.
    QPoint pixel(double time, double value) const {
        return QPoint(qRound(form.Fullchart->xAxis->coordToPixel(time)),
                      qRound(form.Fullchart->yAxis->coordToPixel(value)));
    }

    // A wheel turn over `widget` as the mouse reports it: it goes up to the parents when
    // the widget leaves it alone.
    static void turnWheel(QWidget *widget, int angle) {
        const QPointF pos = QRectF(widget->rect()).center();
        QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(widget, &event);
    }

    QTime minTime() const { return form.GraphXMinTime->time(); }
    QTime maxTime() const { return form.GraphXMaxTime->time(); }

    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
    Windows windows = createWindows(workspace);
    TGForm &form = *windows.GForm;
};

// One notch zooms the time axis about its centre by 1/42 of the span at each end: on the
// chart itself and anywhere else in the window; a part of a notch waits for the rest.
TEST_F(ChartWindowTest, EachWheelNotchZoomsTheTimeAxis) {
    struct Case {
        const char *where;
        int angle;
        QTime min, max;
    };
    const Case cases[] = {
        {"chart, away from the user", 120, QTime(10, 10), QTime(16, 50)},
        {"chart, toward the user", -120, QTime(9, 50), QTime(17, 10)},
        {"pointer-time panel, away from the user", 120, QTime(10, 10), QTime(16, 50)},
        {"pointer-time panel, toward the user", -120, QTime(9, 50), QTime(17, 10)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        setAxes({ten, seventeen}, {0, 100});
        QWidget *target = QByteArray(c.where).startsWith("chart")
                              ? static_cast<QWidget *>(form.Fullchart)
                              : form.TimePanel;
        turnWheel(target, c.angle / 2);
        EXPECT_DOUBLE_EQ(workspace.chart.timeAxis().min, ten);  // half a notch: nothing yet
        turnWheel(target, c.angle / 2);
        EXPECT_EQ(minTime(), c.min);
        EXPECT_EQ(maxTime(), c.max);
        EXPECT_EQ(form.GraphXMinDate->date(), QDate(2012, 6, 25));
        EXPECT_EQ(form.GraphXMaxDate->date(), QDate(2012, 6, 25));
        EXPECT_EQ(dateTimeFromNumber(workspace.chart.timeAxis().min).time(), c.min);
        EXPECT_DOUBLE_EQ(workspace.chart.valueAxis().max, 100);  // the value axis stays
    }
}

// The table timer is a debounce: a burst of range changes refills the measurement table
// once, when the burst is over.
TEST_F(ChartWindowTest, ThreeRangeChangesWithinTheTimerRefillTheTableOnce) {
    twoFlatCurves();
    int refills = 0;
    QObject::connect(&workspace.dataTable, &GridSource::reset, [&refills] { ++refills; });

    turnWheel(form.Fullchart, 120);
    turnWheel(form.Fullchart, 120);
    turnWheel(form.Fullchart, -120);
    EXPECT_TRUE(form.TableTimer->isActive());
    EXPECT_TRUE(form.TableTimer->isSingleShot());
    EXPECT_EQ(refills, 0);

    QElapsedTimer clock;
    clock.start();
    while (refills == 0 && clock.elapsed() < 3000)
        QTest::qWait(20);
    EXPECT_EQ(refills, 1);
    EXPECT_GE(clock.elapsed(), 400);
    QTest::qWait(600);
    EXPECT_EQ(refills, 1);
    EXPECT_FALSE(form.TableTimer->isActive());
}

// Area zoom: the rectangle starts where the chart menu opened and ends where the left
// button goes down and up again.
TEST_F(ChartWindowTest, AreaZoomTakesAGoodRectangleAndRefusesAReversedOne) {
    twoFlatCurves();
    const double eleven = at(2012, 6, 25, 11);
    const double thirteen = at(2012, 6, 25, 13);
    struct Case {
        const char *name;
        QPoint start, end;
        bool good;
    };
    const Case cases[] = {
        {"upper left to lower right", pixel(eleven, 80), pixel(thirteen, 40), true},
        {"lower right to upper left", pixel(thirteen, 40), pixel(eleven, 80), false},
        {"upper right to lower left", pixel(thirteen, 80), pixel(eleven, 40), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setAxes({ten, seventeen}, {0, 100});
        dialogs.shown.clear();
        form.ChartMenuPopup(c.start);
        form.Zoommenu->trigger();
        ASSERT_TRUE(form.Zoommenu->isChecked());
        ASSERT_TRUE(form.zoomRectangle()->visible());
        EXPECT_EQ(form.zoomRectangle()->topLeft->pixelPosition().toPoint(), c.start);

        QTest::mouseMove(form.Fullchart, c.end);
        EXPECT_EQ(form.zoomRectangle()->bottomRight->pixelPosition().toPoint(), c.end);
        const double tStart = form.Fullchart->timeAtPixel(c.start.x());
        const double tEnd = form.Fullchart->timeAtPixel(c.end.x());
        const double vStart = form.Fullchart->valueAtPixel(c.start.y());
        const double vEnd = form.Fullchart->valueAtPixel(c.end.y());
        QTest::mousePress(form.Fullchart, Qt::LeftButton, {}, c.end);
        QTest::mouseRelease(form.Fullchart, Qt::LeftButton, {}, c.end);

        EXPECT_FALSE(form.Zoommenu->isChecked());
        EXPECT_FALSE(workspace.chartWindow.mouse.areaZoomMode);
        EXPECT_FALSE(form.zoomRectangle()->visible());
        if (c.good) {
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_EQ(workspace.chart.timeAxis(), (AxisRange{tStart, tEnd}));
            EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{vEnd, vStart}));
            EXPECT_EQ(form.GraphYMax->text(), fixedNumberText(vStart, 4, 2));
            EXPECT_EQ(form.GraphYMin->text(), fixedNumberText(vEnd, 4, 2));
            EXPECT_EQ(form.GraphXMinTime->time(), dateTimeFromNumber(tStart).time());
            EXPECT_EQ(form.GraphXMaxTime->time(), dateTimeFromNumber(tEnd).time());
            EXPECT_EQ(QApplication::focusWidget(), form.GraphAdd);
            EXPECT_TRUE(form.TableTimer->isActive());
        } else {
            EXPECT_EQ(dialogs.messages(), QStringList{"Неверно заданы границы области!"});
            EXPECT_EQ(workspace.chart.timeAxis(), (AxisRange{ten, seventeen}));
            EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{0, 100}));
        }
    }
}

// A left drag on the background moves both axes with the pointer and mirrors them at
// every step; the current values wait; leaving the plotting area ends the panning.
TEST_F(ChartWindowTest, DraggingTheBackgroundPansBothAxes) {
    twoFlatCurves();
    const QString panelBefore = form.TimePanel->text();
    const QPoint from = pixel(at(2012, 6, 25, 12), 90);
    const QPoint to = from + QPoint(-100, 40);
    const double timeShift =
        form.Fullchart->timeAtPixel(from.x()) - form.Fullchart->timeAtPixel(to.x());
    const double valueShift =
        form.Fullchart->valueAtPixel(from.y()) - form.Fullchart->valueAtPixel(to.y());

    QTest::mousePress(form.Fullchart, Qt::LeftButton, {}, from);
    QTest::mouseMove(form.Fullchart, to);
    const AxisRange time = workspace.chart.timeAxis();
    const AxisRange value = workspace.chart.valueAxis();
    EXPECT_NEAR(time.min, ten + timeShift, 1e-9);
    EXPECT_NEAR(time.max, seventeen + timeShift, 1e-9);
    EXPECT_NEAR(value.min, valueShift, 1e-9);
    EXPECT_NEAR(value.max, 100 + valueShift, 1e-9);
    EXPECT_EQ(form.GraphYMax->text(), fixedNumberText(value.max, 4, 2));
    EXPECT_EQ(form.GraphYMin->text(), fixedNumberText(value.min, 4, 2));
    EXPECT_EQ(form.GraphXMinTime->time(), dateTimeFromNumber(time.min).time());
    EXPECT_EQ(form.TimePanel->text(), panelBefore);

    // Out of the plotting area and back: the axes stay.
    QTest::mouseMove(form.Fullchart, QPoint(2, to.y()));
    QTest::mouseMove(form.Fullchart, to + QPoint(50, 0));
    EXPECT_EQ(workspace.chart.timeAxis(), time);

    QTest::mouseRelease(form.Fullchart, Qt::LeftButton, {}, to + QPoint(50, 0));
    EXPECT_FALSE(workspace.chartWindow.mouse.leftButtonHeld);
    EXPECT_TRUE(workspace.chart.autoRepaint());
    EXPECT_TRUE(form.TableTimer->isActive());
}

// The first press on a curve arms, the second, on any curve, opens the series menu for
// that curve; presses on curves never pan; showing the window starts over.
TEST_F(ChartWindowTest, SecondPressOnACurveOpensTheSeriesMenu) {
    twoFlatCurves();
    const LineSeries *low = workspace.graphs.at(0).displaySeries.get();
    const LineSeries *high = workspace.graphs.at(1).displaySeries.get();
    const QPoint onLow = pixel(at(2012, 6, 25, 12), 20);
    const QPoint onHigh = pixel(at(2012, 6, 25, 14), 60);

    QTest::mousePress(form.Fullchart, Qt::LeftButton, {}, onLow);
    EXPECT_TRUE(workspace.chartWindow.mouse.seriesClickArmed);
    QTest::mouseMove(form.Fullchart, onLow + QPoint(80, 30));
    QTest::mouseRelease(form.Fullchart, Qt::LeftButton, {}, onLow + QPoint(80, 30));
    EXPECT_EQ(workspace.chart.timeAxis(), (AxisRange{ten, seventeen}));
    EXPECT_FALSE(form.SeriesMenu->isVisible());

    form.hide();
    form.show();
    EXPECT_FALSE(workspace.chartWindow.mouse.seriesClickArmed);

    QTest::mousePress(form.Fullchart, Qt::LeftButton, {}, onLow);
    QTest::mouseRelease(form.Fullchart, Qt::LeftButton, {}, onLow);
    QTest::mousePress(form.Fullchart, Qt::LeftButton, {}, onHigh);
    EXPECT_TRUE(form.SeriesMenu->isVisible());
    EXPECT_EQ(workspace.chartWindow.clickedSeries, high);
    EXPECT_NE(workspace.chartWindow.clickedSeries, low);
    EXPECT_FALSE(workspace.chartWindow.mouse.seriesClickArmed);
    // The menu takes the release; the chart must not stay frozen as if still pressed.
    EXPECT_FALSE(workspace.chartWindow.mouse.leftButtonHeld);
    EXPECT_TRUE(workspace.chart.autoRepaint());

    form.second->trigger();  // "Автомасштаб": the clicked curve alone
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{60, 60}));
}

// A table refill reads the graphs at the time under the pointer as it stands now, through
// the time axis the chart was given, even before the chart has drawn it.
TEST_F(ChartWindowTest, RefillReadsTheValuesUnderThePointer) {
    twoFlatCurves();
    const QPoint noon = pixel(at(2012, 6, 25, 12), 50);
    QCursor::setPos(form.Fullchart->mapToGlobal(noon));
    FillCurrentTable(workspace.graphs, workspace.ttemp, workspace.chartWindow);
    EXPECT_NEAR(workspace.chartWindow.pointerTime, form.Fullchart->timeAtPixel(noon.x()), 1e-9);
    EXPECT_EQ(workspace.ttemp.text(2, 3), "60,00");

    // The axis moves a day on; nothing has been drawn since.
    workspace.chart.setTimeRange(ten + 1, seventeen + 1);
    FillCurrentTable(workspace.graphs, workspace.ttemp, workspace.chartWindow);
    EXPECT_NEAR(workspace.chartWindow.pointerTime, at(2012, 6, 26, 12), 1.0 / 1440);
    EXPECT_EQ(workspace.ttemp.text(2, 3), "no data");
}

// Typing in the value-axis edits: only characters of a decimal number get in, every key
// release applies the texts, and mirroring never overwrites what is being typed.
TEST_F(ChartWindowTest, ValueAxisEditsFilterTypingAndApplyIt) {
    twoFlatCurves();
    const auto retype = [](QLineEdit *edit, const char *keys) {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QString::fromUtf8(keys));
    };
    retype(form.GraphYMin, "-2");
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{-2, 100}));
    retype(form.GraphYMax, "5a,.5,-");
    EXPECT_EQ(form.GraphYMax->text(), "5,5");
    EXPECT_EQ(workspace.chartWindow.yMaxText, "5,5");
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{-2, 5.5}));

    // Nothing goes in front of a minus sign.
    QTest::keyClick(form.GraphYMin, Qt::Key_Home);
    QTest::keyClicks(form.GraphYMin, "7-");
    EXPECT_EQ(form.GraphYMin->text(), "-2");

    // A number being typed stays while the pointer moves over the chart.
    retype(form.GraphYMax, "8,");
    const QString panelBefore = form.TimePanel->text();
    QTest::mouseMove(form.Fullchart, pixel(at(2012, 6, 25, 12), 50));
    EXPECT_NE(form.TimePanel->text(), panelBefore);  // the move was handled
    EXPECT_EQ(form.GraphYMax->text(), "8,");
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{-2, 8}));
}

// The chart window's add button with a temperature-and-humidity file: both graphs in
// relative units under the title "Отн. ед.", the table rows and the pickers filled.
TEST_F(ChartWindowTest, AddingATypeZeroFileFillsTheWindow) {
    QTemporaryDir dir;
    test::LoggerFileBuilder file(0);
    file.name(QStringLiteral("Склад"));
    const double start = at(2012, 6, 25, 9, 30);
    for (int i = 0; i < 3; ++i)
        file.record(start + i / 1440.0, 21.0 + i, 55.0 - i);
    dialogs.fileAnswers.push_back(file.writeTo(dir, "sklad.dat"));

    form.GraphAdd->click();
    ASSERT_EQ(workspace.graphs.count(), 2);
    draw();
    EXPECT_EQ(form.Fullchart->titleElement()->text(), "Отн. ед.");
    const TextGrid &ttemp = workspace.ttemp;
    EXPECT_EQ(ttemp.text(1, 1), "Склад");
    EXPECT_EQ(ttemp.text(1, 2), "Температура");
    EXPECT_EQ(ttemp.text(2, 2), "Влажность");
    EXPECT_EQ(ttemp.text(1, 5), "0,70");
    EXPECT_EQ(ttemp.text(2, 5), "1,00");
    for (const auto &graph : workspace.graphs)
        EXPECT_GT(form.Fullchart->graphOf(graph->displaySeries.get())->dataCount(), 0);

    EXPECT_EQ(form.GraphXMinDate->date(), QDate(2012, 6, 25));
    EXPECT_EQ(form.GraphXMinTime->time(), QTime(9, 30));
    EXPECT_EQ(form.GraphXMaxDate->date(), QDate(2012, 6, 25));
    EXPECT_EQ(form.GraphXMaxTime->time(), QTime(9, 32));
    // Temperatures 21 to 23 are a little above 30 to 32.9 in relative units (the scale
    // is a float), humidities 53 to 55.
    EXPECT_EQ(form.GraphYMin->text(), "30");
    EXPECT_EQ(form.GraphYMax->text(), "56");
    EXPECT_EQ(form.GraphFilter->count(), 3);

    // The table menu opens on graph rows only.
    form.ttempRightClickCell(0, 3);
    EXPECT_FALSE(form.TableMenu->isVisible());
    form.ttempRightClickCell(2, 3);
    EXPECT_TRUE(form.TableMenu->isVisible());
    EXPECT_EQ(workspace.chartWindow.selectedRow, 1);
}

// Deleting from the three places of the chart window: the table menu refreshes every
// view, the series menu only the current-value table, "Удалить Всё" empties everything
// but keeps the axes.
TEST_F(ChartWindowTest, DeletesFromTheTableMenuTheSeriesMenuAndTheButton) {
    test::addLoggerGraph(workspace, 1, 1, "first", flat(20));
    test::addLoggerGraph(workspace, 1, 1, "second", flat(40));
    test::addLoggerGraph(workspace, 1, 1, "third", flat(60));
    RebuildRelativeUnits(workspace.graphs, workspace.chart, workspace.progress);
    FillCurrentTable(workspace.graphs, workspace.ttemp, workspace.chartWindow);
    FitAll(workspace.chart, workspace.chartWindow);
    draw();
    ASSERT_EQ(workspace.chart.seriesCount(), 4);  // the cursor mark and three curves

    // Table menu on row 2 ("second"): gone from the registry, the chart and both tables.
    form.ttempRightClickCell(2, 1);
    form.EraseGraph->trigger();
    ASSERT_EQ(workspace.graphs.count(), 2);
    EXPECT_EQ(workspace.graphs.at(1).loggerName(), "third");
    EXPECT_EQ(workspace.ttemp.text(2, 1), "third");
    EXPECT_EQ(workspace.ttemp.text(3, 1), "");
    EXPECT_EQ(workspace.comtable.text(2, 1), "third");
    EXPECT_EQ(workspace.chart.seriesCount(), 3);
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{19, 61}));  // fitted again

    // Series menu: two presses on the "third" curve, then "Удалить график". Only the
    // current-value table follows; the summary table keeps its row until its next fill.
    draw();
    const QPoint onThird = pixel(at(2012, 6, 25, 13), 60);
    QTest::mousePress(form.Fullchart, Qt::LeftButton, {}, onThird);
    QTest::mouseRelease(form.Fullchart, Qt::LeftButton, {}, onThird);
    QTest::mousePress(form.Fullchart, Qt::LeftButton, {}, onThird);
    ASSERT_TRUE(form.SeriesMenu->isVisible());
    form.DeleteGraphic->trigger();
    form.SeriesMenu->hide();
    ASSERT_EQ(workspace.graphs.count(), 1);
    EXPECT_EQ(workspace.graphs.at(0).loggerName(), "first");
    EXPECT_EQ(workspace.ttemp.text(2, 1), "");
    EXPECT_EQ(workspace.comtable.text(2, 1), "third");
    EXPECT_EQ(workspace.chart.seriesCount(), 2);

    // "Удалить Всё": headers only, no title, the axes as they were.
    const AxisRange time = workspace.chart.timeAxis();
    form.LMDButton1->click();
    EXPECT_TRUE(workspace.graphs.isEmpty());
    EXPECT_EQ(workspace.chart.seriesCount(), 1);
    EXPECT_EQ(workspace.ttemp.text(0, 1), "Имя");
    EXPECT_EQ(workspace.ttemp.text(1, 1), "");
    EXPECT_EQ(workspace.comtable.text(1, 1), "");
    EXPECT_EQ(workspace.chart.title(), "");
    EXPECT_EQ(workspace.chart.timeAxis(), time);
    EXPECT_EQ(form.GraphFilter->count(), 1);
    EXPECT_EQ(workspace.progress.shownCaptions().count("Удаление данных..."), 2);
}

// The wheel over a control that lacks the focus zooms the time axis like anywhere else
// in the window: the control keeps its value. A focused control takes the wheel itself.
TEST_F(ChartWindowTest, WheelOverAnUnfocusedControlZoomsInstead) {
    twoFlatCurves();
    FillGraphFilter(workspace.graphs, workspace.chartWindow, QString());
    form.GraphAdd->setFocus();
    struct Case {
        const char *name;
        QWidget *target;
    };
    const Case cases[] = {
        {"time picker", form.GraphXMaxTime},
        {"the picker's text part", form.GraphXMaxTime->findChild<QLineEdit *>()},
        {"date picker", form.GraphXMinDate},
        {"graph filter list", form.GraphFilter},
        {"current-value table", form.ttemp->viewport()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.target, nullptr);
        setAxes({ten, seventeen}, {0, 100});
        workspace.chartWindow.graphFilterIndex = 0;
        workspace.chartWindow.notifyControls();
        turnWheel(c.target, 120);
        EXPECT_EQ(minTime(), QTime(10, 10));
        EXPECT_EQ(maxTime(), QTime(16, 50));
        EXPECT_EQ(form.GraphFilter->currentIndex(), 0);
        EXPECT_EQ(workspace.chartWindow.graphFilterIndex, 0);
    }

    // With the focus, the picker steps its own field and the axis follows the picker.
    form.GraphXMaxTime->setFocus();
    form.GraphXMaxTime->setCurrentSection(QDateTimeEdit::HourSection);
    const QTime before = maxTime();
    turnWheel(form.GraphXMaxTime, 120);
    EXPECT_EQ(maxTime(), before.addSecs(3600));
    EXPECT_EQ(dateTimeFromNumber(workspace.chart.timeAxis().max).time(), maxTime());
}

// A right click while the area zoom is on moves the menu point, not the rectangle the
// user sees: the zoom takes the rectangle's own corners.
TEST_F(ChartWindowTest, AreaZoomTakesTheRectangleDrawnAfterAMenuInBetween) {
    twoFlatCurves();
    const QPoint start = pixel(at(2012, 6, 25, 11), 80);
    const QPoint elsewhere = pixel(at(2012, 6, 25, 15), 30);
    const QPoint end = pixel(at(2012, 6, 25, 13), 40);
    form.ChartMenuPopup(start);
    form.Zoommenu->trigger();
    form.ChartMenuPopup(elsewhere);  // the menu opened again and was closed with Escape
    QTest::mouseMove(form.Fullchart, end);
    QTest::mousePress(form.Fullchart, Qt::LeftButton, {}, end);
    QTest::mouseRelease(form.Fullchart, Qt::LeftButton, {}, end);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(workspace.chart.timeAxis(), (AxisRange{form.Fullchart->timeAtPixel(start.x()),
                                                     form.Fullchart->timeAtPixel(end.x())}));
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{form.Fullchart->valueAtPixel(end.y()),
                                                      form.Fullchart->valueAtPixel(start.y())}));
}

// "Сохр. граф. в архив" and "Загрузить архив" as a user presses them: the graphs come
// back without their logger files, and the window shows them.
TEST_F(ChartWindowTest, SavesTheGraphsToAnArchiveAndLoadsThemBack) {
    twoFlatCurves();
    QTemporaryDir dir;
    dialogs.fileAnswers.push_back(dir.filePath("pair"));
    QTest::mouseClick(form.SaveArch, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(dir.filePath("pair.dvk")));

    QTest::mouseClick(form.LMDButton1, Qt::LeftButton);  // "Удалить Всё"
    ASSERT_TRUE(workspace.graphs.isEmpty());
    dialogs.fileAnswers.push_back(dir.filePath("pair.dvk"));
    QTest::mouseClick(form.LoadArch, Qt::LeftButton);
    ASSERT_EQ(workspace.graphs.count(), 2);
    EXPECT_EQ(workspace.graphs.at(1).fileName, "high.dat");
    EXPECT_EQ(workspace.graphs.at(1).fullSeries->y(0), 60);
    EXPECT_EQ(form.ttemp->model()->index(2, 1).data().toString(), "high");
    EXPECT_EQ(minTime(), QTime(10, 0));
    EXPECT_EQ(maxTime(), QTime(17, 0));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Files added from the main window before the chart window was ever shown: its first
// showing already has its time labels and vertical grid lines, and a resize keeps them.
TEST(ChartWindowFirstShow, HasTimeLabelsWithoutAResize) {
    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
    Windows windows = createWindows(workspace);
    QTemporaryDir dir;
    test::LoggerFileBuilder file(1);
    for (int hour = 0; hour <= 4 * 24; ++hour)  // four days: hourly labels would overlap
        file.record(ten + hour / 24.0, 20 + hour % 7, 0);
    ASSERT_TRUE(addLoggerFiles(workspace, {file.writeTo(dir, "t.dat")}));

    TGForm &form = *windows.GForm;
    form.show();  // maximised, as it opens
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(100);  // queued layouts and drawings
    // At least two labels, and none reaching into the next one.
    const auto labelsFit = [&form](const char *when) {
        SCOPED_TRACE(when);
        QCPAxis *axis = form.Fullchart->xAxis;
        const QVector<double> ticks = axis->tickVector();
        const QVector<QString> labels = axis->tickVectorLabels();
        EXPECT_GE(ticks.size(), 2);
        const QFontMetrics metrics(axis->tickLabelFont());
        for (qsizetype i = 0; i + 1 < ticks.size(); ++i)
            EXPECT_GT(axis->coordToPixel(ticks[i + 1]) - axis->coordToPixel(ticks[i]),
                      metrics.horizontalAdvance(labels[i]));
        return ticks.size();
    };
    labelsFit("first showing");

    form.setWindowState(Qt::WindowNoState);
    form.resize(1600, 800);
    QTest::qWait(100);
    const qsizetype wide = labelsFit("wide");
    form.resize(920, 590);
    QTest::qWait(100);
    EXPECT_LT(labelsFit("narrow"), wide);
    form.hide();
}

}  // namespace
}  // namespace dravik

namespace dravik {
namespace {

// "Сохранить изображение...": the kind follows the chosen name's extension; another
// extension is refused with a message and nothing written.
TEST_F(ChartWindowTest, ChartImageIsSavedInTheKindItsNameAsksFor) {
    QTemporaryDir dir;
    struct Case {
        const char *name;
        QByteArray start;  // the first bytes of a file of that kind
    };
    const Case cases[] = {
        {"chart.png", QByteArray("\x89PNG")},
        {"chart.SVG", QByteArray("<?xml")},
        {"chart.pdf", QByteArray("%PDF")},
    };
    for (const Case &c : cases) {
        dialogs.fileAnswers.push_back(dir.filePath(c.name));
        form.SaveImage->trigger();
        QFile file(dir.filePath(c.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_TRUE(file.readAll().startsWith(c.start)) << c.name;
    }
    dialogs.fileAnswers.push_back(dir.filePath("chart.bmp"));
    form.SaveImage->trigger();
    EXPECT_FALSE(QFile::exists(dir.filePath("chart.bmp")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(".png, .svg или .pdf"));

    form.CopyImage->trigger();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    form.StatisticsItem->trigger();
    EXPECT_TRUE(form.statisticsWindow->isVisible());
    form.statisticsWindow->hide();
}

}  // namespace
}  // namespace dravik

namespace dravik {
namespace {

// "Курсоры": a press on a cursor's line drags the cursor and never pans; a press beside
// it pans as before, and the cursors keep their times. The arrow keys move the cursor
// last dragged, the menu brings cursors back into view, and the picture shows them.
TEST_F(ChartWindowTest, DraggingACursorMovesItWhileDraggingElsewherePans) {
    twoFlatCurves();
    const auto cursors = [this] { return workspace.chart.cursors(); };
    form.CursorsItem->trigger();
    ASSERT_TRUE(cursors().on);
    EXPECT_TRUE(form.CursorsItem->isChecked());
    EXPECT_TRUE(form.cursorWindow->isVisible());
    EXPECT_NEAR(cursors().a, ten + (seventeen - ten) / 3, 1e-9);
    EXPECT_NEAR(cursors().b, ten + (seventeen - ten) * 2 / 3, 1e-9);
    draw();
    const int middle = pixel(ten, 50).y();
    const QPoint onA(form.Fullchart->cursorOverlay().pixelOf(CursorId::A), middle);
    EXPECT_EQ(chartImage(*form.Fullchart).pixelColor(onA), CursorOverlay::colorOf(CursorId::A));

    QTest::mouseMove(form.Fullchart, onA + QPoint(2, 0));
    EXPECT_EQ(form.Fullchart->cursor().shape(), Qt::SplitHCursor);
    const QPoint dropped = onA + QPoint(100, 30);
    QTest::mousePress(form.Fullchart, Qt::LeftButton, {}, onA + QPoint(2, 0));
    QTest::mouseMove(form.Fullchart, onA + QPoint(50, 10));
    QTest::mouseMove(form.Fullchart, dropped);
    QTest::mouseRelease(form.Fullchart, Qt::LeftButton, {}, dropped);
    EXPECT_EQ(workspace.chart.timeAxis(), (AxisRange{ten, seventeen}));
    EXPECT_EQ(workspace.chart.valueAxis(), (AxisRange{0, 100}));
    EXPECT_NEAR(cursors().a, form.Fullchart->timeAtPixel(dropped.x()), 1e-9);
    EXPECT_NEAR(cursors().b, ten + (seventeen - ten) * 2 / 3, 1e-9);
    EXPECT_EQ(cursors().lastDragged, CursorId::A);
    ASSERT_EQ(form.cursorWindow->table.rowCount(), 3);
    EXPECT_EQ(form.cursorWindow->table.text(1, 4), QStringLiteral("20,00"));
    EXPECT_EQ(form.cursorWindow->table.text(2, 5), QStringLiteral("60,00"));
    QTest::mouseMove(form.Fullchart, QPoint(pixel(at(2012, 6, 25, 10, 30), 50).x(), middle));
    EXPECT_NE(form.Fullchart->cursor().shape(), Qt::SplitHCursor);

    // The keys move the cursor last dragged, a pixel or ten with Shift.
    const double perPixel = (seventeen - ten) / form.Fullchart->axisRect()->width();
    const double a = cursors().a;
    QTest::keyClick(form.Fullchart, Qt::Key_Right);
    EXPECT_NEAR(cursors().a, a + perPixel, 1e-9);
    QTest::keyClick(form.Fullchart, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_NEAR(cursors().a, a - 9 * perPixel, 1e-9);

    // Beside the cursors the press pans; the cursors stay at their times.
    const MeasuringCursors before = cursors();
    const QPoint from = pixel(at(2012, 6, 25, 10, 30), 90);
    QTest::mousePress(form.Fullchart, Qt::LeftButton, {}, from);
    QTest::mouseMove(form.Fullchart, from + QPoint(100, 0));
    QTest::mouseRelease(form.Fullchart, Qt::LeftButton, {}, from + QPoint(100, 0));
    EXPECT_LT(workspace.chart.timeAxis().min, ten);
    EXPECT_EQ(cursors(), before);

    // Out of view both are drawn at the edge; the menu brings them back to their thirds.
    setAxes({seventeen, seventeen + 3 / 24.0}, {0, 100});
    const QRect plot = form.Fullchart->axisRect()->rect();
    EXPECT_EQ(form.Fullchart->cursorOverlay().pixelOf(CursorId::A), plot.left());
    EXPECT_EQ(form.Fullchart->cursorOverlay().pixelOf(CursorId::B), plot.left());
    form.CursorsIntoView->trigger();
    EXPECT_NEAR(cursors().a, seventeen + 1 / 24.0, 1e-9);
    EXPECT_NEAR(cursors().b, seventeen + 2 / 24.0, 1e-9);

    form.CursorsItem->trigger();
    EXPECT_FALSE(cursors().on);
    EXPECT_FALSE(form.cursorWindow->isVisible());
    draw();
    const QPoint onB(form.Fullchart->cursorOverlay().pixelOf(CursorId::B), middle);
    EXPECT_NE(chartImage(*form.Fullchart).pixelColor(onB), CursorOverlay::colorOf(CursorId::B));
}

}  // namespace
}  // namespace dravik
