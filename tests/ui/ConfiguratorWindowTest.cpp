// The configurator window driven as a user drives it: mouse and keys on the channel
// table's cells and boxes, the buttons, the time pickers, and the wait's timer.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include "app/Workspace.h"
#include "common/ScriptedDialogs.h"
#include "configurator/ui/ChannelTable.h"
#include "configurator/ui/RadioForm.h"
#include "support/ConfigLogBuilder.h"

namespace dravik {
namespace {

using test::ConfigChannel;

class ConfiguratorWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(device.isValid());
        test::writeTextFile(configLog(), test::configLogBytes(test::configLogLines({{}, {}})));
        ASSERT_FALSE(workspace.devicePaths.record(QStringLiteral("config.log"), configLog()));
        // Nothing to compare yet: the show asks for autoconfig.log once; the user cancels.
        dialogs.fileAnswers.push_back(std::nullopt);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        dialogs.shown.clear();
    }
    void TearDown() override { form.hide(); }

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

}  // namespace
}  // namespace dravik
