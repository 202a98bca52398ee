#pragma once

// The configurator window RFForm: the archive-time settings, the receiver's name grid
// and a picture of the devices at the top, the channel table in the middle, the
// auto-configuration mode and the compare and save buttons at the bottom.

#include <QWidget>
#include <optional>

#include "configurator/Configurator.h"

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimeEdit;
class QTimer;

namespace dravik {

class ChannelTableModel;

class TRFForm final : public QWidget {
    Q_OBJECT
public:
    // The window shows `configurator`'s state and passes the user's actions to it.
    explicit TRFForm(Configurator &configurator, QWidget *parent = nullptr);

    // "Настройки времени".
    QDateEdit *StartDate = nullptr;
    QTimeEdit *StartTime = nullptr;
    QDateEdit *StopDate = nullptr;
    QTimeEdit *StopTime = nullptr;
    QTimeEdit *Period = nullptr;
    QPushButton *Synch = nullptr;
    QPushButton *SaveT = nullptr;

    QTableView *namedat = nullptr;
    QPushButton *change = nullptr;

    QTableView *conftable = nullptr;
    ChannelTableModel *conftableModel = nullptr;

    QGroupBox *TypeConf = nullptr;
    QButtonGroup *typeConfButtons = nullptr;  // item 0 immediate, item 1 deferred
    QPushButton *Check = nullptr;
    QPushButton *Save = nullptr;

    QTimer *timer1 = nullptr;  // 1 s, runs while waiting for the device
    QTimer *Timer2 = nullptr;  // 1 s, the clock, always running

    Configurator &configurator;

    // Handlers.
    void FormShow();
    void changeClick();
    void SaveClick();
    void CheckClick();
    void TypeConfClick(int item);
    void timer1Timer();
    void Timer2Timer();
    void StartDateChange();
    void SaveTime();
    void SynchClick();

    // The channel table's handlers; its model and editor delegate call them.
    CellEditor conftableGetEditorType(int column, int row) const;
    void conftableComboChange(int column, int item);
    void conftableEditCellDone(int column, int row, const QString &text);
    // A click on a selection box (column 0 is the select-all box).
    void conftableCheckBoxClick(int column, bool on);
    // Background and text colour of a channel cell; nothing for the caption column.
    struct CellColors {
        int background;
        int text;
    };
    std::optional<CellColors> conftableGetCellColor(int column, int row) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *createTimeSettings();
    QWidget *createNameGrid();
    QWidget *createChannelTable();
    QWidget *createBottomBand();
    void connectControls();
    // Shows the configurator's state in the pickers, the buttons and the mode.
    void showState();
    // Moves the window so that its frame lies on its screen.
    void keepOnScreen();
    ArchiveTimes pickedTimes() const;
};

}  // namespace dravik
