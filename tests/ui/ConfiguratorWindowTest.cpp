// The configurator window driven as a user drives it: mouse and keys on the channel
// table's cells and boxes, the buttons, the time pickers, and the wait's timer.

#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include "app/Workspace.h"
#include "app/ui/DelInfo.h"
#include "common/ScriptedDialogs.h"
#include "common/ui/QtDialogs.h"
#include "configurator/ui/ChannelTable.h"
#include "configurator/ui/RadioForm.h"
#include "data/AutoconfigFormat.h"
#include "receiver/ReceiverEmulator.h"
#include "support/ConfigLogBuilder.h"

namespace dravik {
namespace {

using test::ConfigChannel;

// Qt's warnings that an edit was finished with an editor the view no longer holds.
QStringList &foreignEditorWarnings() {
    static QStringList warnings;
    return warnings;
}

QtMessageHandler previousHandler = nullptr;

void recordForeignEditors(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (text.contains(QLatin1String("does not belong to this view")))
        foreignEditorWarnings().append(text);
    if (previousHandler)
        previousHandler(type, context, text);
}

class ConfiguratorWindowTest : public testing::Test {
protected:
    void SetUp() override {
        foreignEditorWarnings().clear();
        previousHandler = qInstallMessageHandler(recordForeignEditors);
        ASSERT_TRUE(device.isValid());
        test::writeTextFile(configLog(), test::configLogBytes(test::configLogLines({{}, {}})));
        ASSERT_FALSE(workspace.devicePaths.record(QStringLiteral("config.log"), configLog()));
        // Nothing to compare yet: the show asks for autoconfig.log once; the user cancels.
        dialogs.fileAnswers.push_back(std::nullopt);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        dialogs.shown.clear();
    }
    void TearDown() override {
        form.hide();
        QApplication::processEvents();
        qInstallMessageHandler(previousHandler);
        EXPECT_EQ(foreignEditorWarnings(), QStringList());
    }

    QString configLog() const { return device.filePath(QStringLiteral("config.log")); }
    QModelIndex cellIndex(int column, int row) const {
        return form.conftable->model()->index(row, column);
    }
    QPoint cellCentre(int column, int row) const {
        return form.conftable->visualRect(cellIndex(column, row)).center();
    }
    // Double-clicks a cell and returns the editor that opened, if any.
    template <typename Editor>
    Editor *openEditor(int column, int row) {
        QWidget *viewport = form.conftable->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCentre(column, row));
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, cellCentre(column, row));
        QApplication::processEvents();
        return form.conftable->findChild<Editor *>();
    }
    Configurator &core() { return workspace.configurator; }

    QTemporaryDir device;
    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
    TRFForm form{workspace.configurator};
};

TEST_F(ConfiguratorWindowTest, ShowLoadsTheTableWithItsBoxes) {
    EXPECT_EQ(form.conftable->model()->columnCount(), 3);
    EXPECT_EQ(cellIndex(1, RowSensorId).data().toString(), "123");
    EXPECT_EQ(cellIndex(0, RowConfiguration).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(cellIndex(2, RowConfiguration).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(cellIndex(1, RowSensorId).data(Qt::CheckStateRole).isValid());
    EXPECT_EQ(form.StopTime->time(), QTime(18, 45, 0));
    EXPECT_EQ(form.Period->time(), QTime(0, 1, 0));
    EXPECT_FALSE(form.SaveT->isEnabled());
    EXPECT_FALSE(form.Save->isEnabled());
}

TEST_F(ConfiguratorWindowTest, TypingIntoThePeriodMarksAndSelectsTheChannel) {
    auto *spin = openEditor<QSpinBox>(1, RowPeriod);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->minimum(), 1);
    EXPECT_EQ(spin->maximum(), 60);
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("25"));
    QTest::keyClick(spin, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(core().conftable.text(RowPeriod, 1), "25");
    EXPECT_EQ(cellIndex(1, RowPeriod).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(Qt::yellow));
    EXPECT_EQ(cellIndex(1, RowConfiguration).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(form.Save->isEnabled());
}

// Every way of ending an edit goes through the delegate and the view that holds the
// editor; the fixture fails on Qt's warning about an editor of another view.
TEST_F(ConfiguratorWindowTest, EditsEndedEveryWayReachTheTable) {
    struct Case {
        const char *name;
        int column;
        int row;
        const char *typed;
        std::function<void(QSpinBox *)> end;
    };
    const Case cases[] = {
        {"Return", 1, RowPeriod, "25",
         [](QSpinBox *spin) { QTest::keyClick(spin, Qt::Key_Return); }},
        {"Tab", 2, RowPeriod, "30", [](QSpinBox *spin) { QTest::keyClick(spin, Qt::Key_Tab); }},
        {"Escape keeps the text", 1, RowChannelNumber, "9",
         [](QSpinBox *spin) { QTest::keyClick(spin, Qt::Key_Escape); }},
        {"click on another cell", 2, RowChannelNumber, "7",
         [this](QSpinBox *) {
             QTest::mouseClick(form.conftable->viewport(), Qt::LeftButton, {},
                               cellCentre(1, RowSensorId));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = core().conftable.text(c.row, c.column);
        auto *spin = openEditor<QSpinBox>(c.column, c.row);
        ASSERT_NE(spin, nullptr);
        spin->selectAll();
        QTest::keyClicks(spin, QString::fromLatin1(c.typed));
        c.end(spin);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor
        const bool kept = QString::fromLatin1(c.name).startsWith(QLatin1String("Escape"));
        EXPECT_EQ(core().conftable.text(c.row, c.column),
                  kept ? before : QString::fromLatin1(c.typed));
        EXPECT_EQ(form.conftable->findChild<QSpinBox *>(), nullptr);
    }
    auto *list = openEditor<QComboBox>(1, RowUnit);
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(3);
    emit list->activated(3);
    QApplication::processEvents();
    EXPECT_EQ(core().conftable.text(RowUnit, 1), "%");
    EXPECT_EQ(foreignEditorWarnings(), QStringList());
}

TEST_F(ConfiguratorWindowTest, CellsWithoutEditorOpenNone) {
    for (int row : {int(RowSensorId), int(RowSymbol), int(RowMeasured)}) {
        EXPECT_EQ(openEditor<QSpinBox>(1, row), nullptr) << row;
        EXPECT_EQ(form.conftable->findChild<QComboBox *>(), nullptr) << row;
        EXPECT_FALSE(form.conftable->model()->flags(cellIndex(1, row)) & Qt::ItemIsEditable);
    }
}

TEST_F(ConfiguratorWindowTest, ChoosingAUnitSetsItsSymbol) {
    auto *list = openEditor<QComboBox>(2, RowUnit);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 10);
    EXPECT_EQ(list->currentText(), "oC");
    list->setCurrentIndex(8);
    emit list->activated(8);
    QApplication::processEvents();
    EXPECT_EQ(core().conftable.text(RowUnit, 2), "Hz");
    EXPECT_EQ(core().conftable.text(RowSymbol, 2), "F");
    EXPECT_EQ(core().unitCode[1], 8);
    EXPECT_EQ(cellIndex(2, RowSymbol).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(Qt::yellow));
}

TEST_F(ConfiguratorWindowTest, ClickingTheSelectAllBoxSelectsEveryChannel) {
    const QRect cell = form.conftable->visualRect(cellIndex(0, RowConfiguration));
    // The box stands at the cell's left edge.
    QTest::mouseClick(form.conftable->viewport(), Qt::LeftButton, {},
                      QPoint(cell.left() + 10, cell.center().y()));
    QApplication::processEvents();
    EXPECT_TRUE(core().checked[0]);
    EXPECT_TRUE(core().checked[1]);
    EXPECT_TRUE(core().checked[2]);
    EXPECT_TRUE(form.Save->isEnabled());
}

TEST_F(ConfiguratorWindowTest, ImmediateSaveStartsTheWaitAndCancelStopsIt) {
    form.typeConfButtons->button(0)->click();
    EXPECT_TRUE(form.Save->isEnabled());
    form.Save->click();
    EXPECT_TRUE(form.timer1->isActive());
    EXPECT_TRUE(workspace.progress.isOpen());
    EXPECT_TRUE(workspace.progress.cancelVisible());
    form.timer1Timer();
    EXPECT_EQ(workspace.progress.timeText(), "Время ожидания: 479");
    workspace.progress.cancel();
    EXPECT_FALSE(form.timer1->isActive());
    EXPECT_FALSE(core().waiting);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ConfiguratorWindowTest, ChangingAPickerEnablesWritingTheTimes) {
    form.StopTime->setFocus();
    form.StopTime->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClick(form.StopTime, Qt::Key_Up);
    EXPECT_TRUE(form.SaveT->isEnabled());
    form.SaveT->click();
    EXPECT_EQ(test::readTextLines(configLog()).value(4), "Stop   арх  26.06.2012 19:45:00");
    EXPECT_TRUE(dialogs.shown.empty());
}

// "Выбрать" loading a config.log with more channels: every channel column gets the same
// 50 px, so all 16 fit beside the captions without scrolling them away.
TEST_F(ConfiguratorWindowTest, ChosenConfigLogGivesEveryChannelColumnTheSameWidth) {
    struct Case {
        const char *name;
        int before;  // channels of the config.log chosen first
    };
    const Case cases[] = {{"4 to 16", 4}, {"0 to 16", 0}, {"16 to 16", 16}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int channels : {c.before, 16}) {
            const QString path = device.filePath(QStringLiteral("%1/config.log").arg(channels));
            test::writeTextFile(path, test::configLogBytes(test::configLogLines(
                                          std::vector<ConfigChannel>(size_t(channels)))));
            dialogs.fileAnswers.push_back(path);
            dialogs.fileAnswers.push_back(std::nullopt);  // no autoconfig.log: cancelled
            QTest::mouseClick(form.change, Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_EQ(form.conftable->model()->columnCount(), channels + 1);
        }
        EXPECT_EQ(form.conftable->columnWidth(0), 150);
        for (int column = 1; column <= 16; ++column)
            EXPECT_EQ(form.conftable->columnWidth(column), 50) << column;
        EXPECT_EQ(form.conftable->horizontalScrollBar()->maximum(), 0);
    }
}

}  // namespace
}  // namespace dravik

namespace dravik {
namespace {

// The configurator's boxes, shown by the program's own dialogs: each belongs to the
// configurator window even while another window is active, and during the wait it stays
// above the always-on-top waiting window.
TEST(ConfiguratorBoxes, BelongToTheConfiguratorAndStayAboveTheWaitingWindow) {
    QTemporaryDir device;
    ASSERT_TRUE(device.isValid());
    const QString config = device.filePath(QStringLiteral("config.log"));
    test::writeTextFile(config, test::configLogBytes(test::configLogLines({{}})));
    QStringList request = {QStringLiteral("01*05  00123 10 0 2 0000 0100 ")};
    while (request.size() < 16)
        request.append(placeholderLine());
    test::writeTextFile(device.filePath(QStringLiteral("autoconfig.log")),
                        test::configLogBytes(request));

    QtDialogs boxes;
    Workspace workspace{boxes};
    ASSERT_FALSE(workspace.devicePaths.record(QStringLiteral("config.log"), config));
    QWidget main;
    main.setWindowTitle(QStringLiteral("main"));
    main.resize(300, 200);
    boxes.setFallbackParent(&main);
    TInfoForm waiting(workspace.progress);
    TRFForm form{workspace.configurator, &main};
    main.show();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    struct Seen {
        QWidget *parent = nullptr;
        bool onTop = false;
        QString text;
    };
    // Closes the next box as soon as it is up and notes what it was.
    const auto answerNextBox = [](Seen &seen) {
        auto *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = {box->parentWidget(), box->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                    box->text()};
            box->done(QMessageBox::Ok);
            poll->deleteLater();
        });
        poll->start(5);
    };
    for (bool duringWait : {false, true}) {
        SCOPED_TRACE(duringWait ? "during the wait" : "idle");
        if (duringWait) {
            workspace.progress.setCaption(QStringLiteral("Идет конфигурация прибора..."));
            workspace.progress.show();
            ASSERT_TRUE(waiting.isVisible());
        }
        QApplication::setActiveWindow(&main);
        QFile::rename(config, config + QStringLiteral(".away"));
        Seen seen;
        answerNextBox(seen);
        QTest::mouseClick(form.Synch, Qt::LeftButton);
        QFile::rename(config + QStringLiteral(".away"), config);
        EXPECT_EQ(seen.text, "config.log не найден.");
        EXPECT_EQ(seen.parent, &form);
        EXPECT_EQ(seen.onTop, duringWait);
    }
    workspace.progress.close();
    form.hide();
}

// The configurator opens on the screen: a place below the screen's bottom (a smaller
// screen than when it was saved) is moved up until the whole window shows.
TEST(ConfiguratorPlace, OpensOnTheScreen) {
    QTemporaryDir device;
    ASSERT_TRUE(device.isValid());
    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
    TRFForm form{workspace.configurator};
    const QRect area = form.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(form.geometry().center()));  // a first start: the middle
    form.move(area.left() + 10, area.bottom() - 100);
    dialogs.fileAnswers.push_back(std::nullopt);  // no config.log recorded: cancelled
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect frame = form.frameGeometry();
    EXPECT_LE(frame.bottom(), area.bottom());
    EXPECT_GE(frame.top(), area.top());
    EXPECT_GE(frame.left(), area.left());
    if (frame.width() <= area.width())
        EXPECT_EQ(frame.left(), area.left() + 10);  // only as far as needed
    form.hide();
}

// The whole round trip with the receiver emulator answering through the device
// directory: the user edits a period and a unit, saves in immediate mode, the receiver
// takes the request (refusing one channel's period), and the window shows what it applied
// in green and what it refused in red.
TEST(ConfiguratorWithReceiver, ImmediateRequestComesBackColoured) {
    QTemporaryDir device;
    ASSERT_TRUE(device.isValid());
    QDateTime clock(QDate(2026, 12, 12), QTime(10, 0, 0));
    receiver::ReceiverOptions options;
    options.directory = device.path();
    options.channels = 3;
    options.applyAfterSeconds = 2;
    options.refuseChannel = 2;
    options.now = [&clock] { return clock; };
    receiver::ReceiverEmulator emulator(options);
    ASSERT_EQ(emulator.start(), std::nullopt);

    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
    ASSERT_FALSE(
        workspace.devicePaths.record(QStringLiteral("config.log"), emulator.configLogPath()));
    TRFForm form{workspace.configurator};
    form.configurator.now = [&clock] { return clock; };
    dialogs.fileAnswers.push_back(std::nullopt);  // no autoconfig.log yet: the user cancels
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Configurator &core = workspace.configurator;
    ASSERT_EQ(core.channelCount, 3);
    const QString oldPeriod2 = core.conftable.text(RowPeriod, 2);
    const auto otherPeriod = [&core](int column) {
        return core.conftable.text(RowPeriod, column) == QLatin1String("33") ? QStringLiteral("34")
                                                                             : QStringLiteral("33");
    };
    const QString period1 = otherPeriod(1);
    const QString period2 = otherPeriod(2);
    const int unit1 = (unitCodeOf(core.conftable.text(RowUnit, 1)).value_or(0) + 1) % unitCount;

    // The edits, as the window's editors end them.
    QAbstractItemModel &model = *form.conftable->model();
    model.setData(model.index(RowPeriod, 1), period1, Qt::EditRole);
    model.setData(model.index(RowPeriod, 2), period2, Qt::EditRole);
    core.chooseUnit(1, unit1);
    model.setData(model.index(RowUnit, 1), unitText(unit1), Qt::EditRole);
    EXPECT_TRUE(core.checked[1] && core.checked[2] && !core.checked[3]);

    form.typeConfButtons->button(0)->click();
    form.Save->click();
    ASSERT_TRUE(form.timer1->isActive());
    emulator.tick();  // the receiver takes the request and removes config.log
    EXPECT_FALSE(QFile::exists(emulator.configLogPath()));
    for (int second = 1; second <= 10; ++second) {
        clock = clock.addSecs(1);
        emulator.tick();
        form.timer1Timer();
    }
    ASSERT_TRUE(QFile::exists(emulator.configLogPath()));  // back after two seconds
    EXPECT_TRUE(form.timer1->isActive());                  // the first ten ticks do not look
    clock = clock.addSecs(1);
    form.timer1Timer();
    EXPECT_FALSE(form.timer1->isActive());
    EXPECT_FALSE(workspace.progress.isOpen());

    const auto font = [&core](int column, int row) {
        return core.fontColor[size_t(column - 1)][size_t(row)];
    };
    EXPECT_EQ(font(1, RowPeriod), colorGreen);
    EXPECT_EQ(font(1, RowUnit), colorGreen);
    EXPECT_EQ(font(1, RowSymbol), colorGreen);
    EXPECT_EQ(font(2, RowPeriod), colorRed);
    EXPECT_EQ(font(2, RowSensorId), colorGreen);
    EXPECT_EQ(font(3, RowPeriod), colorGreen);  // not selected: still as requested
    // The table shows the receiver's file: channel 1 as asked, channel 2 as it was.
    EXPECT_EQ(core.conftable.text(RowPeriod, 1), period1);
    EXPECT_EQ(core.conftable.text(RowUnit, 1), unitText(unit1));
    EXPECT_EQ(core.conftable.text(RowSymbol, 1), unitSymbol(unit1));
    EXPECT_EQ(core.conftable.text(RowPeriod, 2), oldPeriod2);
    EXPECT_EQ(form.conftable->model()
                  ->index(RowPeriod, 2)
                  .data(Qt::ForegroundRole)
                  .value<QBrush>()
                  .color(),
              QColor(255, 0, 0));
    // The request asked nothing more of the user.
    EXPECT_EQ(dialogs.messages(), QStringList({"autoconfig.log НЕ обнаружен! Укажите путь к файлу",
                                               "Не удалось найти autoconfig.log."}));
    form.hide();
}

}  // namespace
}  // namespace dravik
