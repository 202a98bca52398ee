#pragma once

// The configurator window RFForm: the archive-time settings, the receiver's name grid
// and a picture of the devices at the top, the channel table in the middle, the
// auto-configuration mode and the compare and save buttons at the bottom.

#include <QWidget>

#include "common/TextGrid.h"

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimeEdit;
class QTimer;

namespace dravik {

class TextGridModel;

class TRFForm final : public QWidget {
    Q_OBJECT
public:
    explicit TRFForm(QWidget *parent = nullptr);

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
    TextGridModel *conftableModel = nullptr;

    QGroupBox *TypeConf = nullptr;
    QButtonGroup *typeConfButtons = nullptr;  // item 0 immediate, item 1 deferred
    QPushButton *Check = nullptr;
    QPushButton *Save = nullptr;

    QTimer *timer1 = nullptr;  // 1 s, runs while waiting for the device
    QTimer *Timer2 = nullptr;  // 1 s, the clock, always running

    // The grids the tables show; `mirror` is the receiver's own copy, never shown.
    TextGrid conftableGrid{10, 17};
    TextGrid mirror{10, 17};
    TextGrid namedatGrid{4, 2};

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

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *createTimeSettings();
    QWidget *createNameGrid();
    QWidget *createChannelTable();
    QWidget *createBottomBand();
    void connectControls();
};

}  // namespace dravik
