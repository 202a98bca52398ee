/*
 * Builds the configurator window and keeps it in step with a Configurator. Each user action, timer
 * tick and channel-table edit goes to a configurator method, and most handlers then call showState
 * to copy the archive times, the enabled state of the two save buttons and the mode back into the
 * controls. showState writes the pickers with their signals blocked, so a refresh never re-enters
 * the time handler. timer1 is started and stopped only through the callback the configurator
 * calls, while Timer2 drives the clock from construction on. The channel table's proxy and
 * delegate call the conftable methods to fetch editors and colours and to report edits.
 */
#include "configurator/ui/RadioForm.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "common/ui/Controls.h"
#include "common/ui/QtDialogs.h"
#include "common/ui/TextGridModel.h"
#include "common/ui/Widgets.h"
#include "configurator/Configurator.h"
#include "configurator/ui/ChannelTable.h"

namespace dravik {

namespace {

// Size shared by the two large buttons of the bottom band, Check and Save.
constexpr QSize configuratorButton(120, 44);

// The picture of the devices: the receiver with its display and three radio sensors.
class DevicesPicture final : public QWidget {
public:
    // paintEvent draws at fixed coordinates inside this fixed size, so the picture never scales.
    explicit DevicesPicture(QWidget *parent) : QWidget(parent) { setFixedSize(315, 122); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, height());
        sky.setColorAt(0, QColor(0xF4, 0xF7, 0xFB));
        sky.setColorAt(1, QColor(0xD6, 0xE0, 0xEE));
        p.setPen(QPen(QColor(0x90, 0x9C, 0xB0), 1));
        p.setBrush(sky);
        // The half-pixel inset puts the 1-pixel antialiased border on whole pixels inside the
        // widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

        // Receiver.
        const QRectF body(18, 34, 128, 70);
        QLinearGradient metal(body.topLeft(), body.bottomLeft());
        metal.setColorAt(0, QColor(0x5A, 0x62, 0x70));
        metal.setColorAt(1, QColor(0x2E, 0x33, 0x3C));
        p.setPen(QPen(QColor(0x20, 0x24, 0x2A), 1));
        p.setBrush(metal);
        p.drawRoundedRect(body, 6, 6);
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 3, Qt::SolidLine, Qt::RoundCap));
        // The antenna runs from near the receiver's top right corner up to y 8.
        p.drawLine(QPointF(body.right() - 18, body.top()), QPointF(body.right() - 8, 8));
        const QRectF display(body.left() + 10, body.top() + 10, 78, 26);
        p.setPen(QPen(QColor(0x10, 0x30, 0x10), 1));
        p.setBrush(QColor(0x9C, 0xD8, 0x8A));
        p.drawRect(display);
        QFont lcd(QStringLiteral("Courier New"));
        lcd.setPixelSize(13);
        lcd.setBold(true);
        p.setFont(lcd);
        p.setPen(QColor(0x14, 0x38, 0x14));
        // The display shows fixed sample text; nothing here reads a measured value.
        p.drawText(display, Qt::AlignCenter, QStringLiteral("21.5 °C"));
        QFont label(QStringLiteral("Arial"));
        label.setPixelSize(10);
        label.setBold(true);
        p.setFont(label);
        p.setPen(QColor(0xE0, 0xE4, 0xEA));
        p.drawText(QRectF(body.left() + 10, body.bottom() - 22, 90, 16), Qt::AlignLeft,
                   QStringLiteral("ND-1-3A"));
        // Three indicator lights stacked 14 pixels apart; only the first is lit green.
        for (int i = 0; i < 3; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(i == 0 ? QColor(0x40, 0xE0, 0x40) : QColor(0x80, 0x88, 0x90));
            p.drawEllipse(QPointF(body.right() - 24 + 0.0, body.top() + 16 + i * 14.0), 4, 4);
        }

        // Sensors and their radio waves.
        for (int i = 0; i < 3; ++i) {
            // Each sensor sits 36 pixels right of the one before and 16 pixels higher: tops at 70,
            // 54 and 38.
            const QRectF sensor(200 + i * 36, 60 - i * 16 + 10, 26, 40);
            p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
            p.setBrush(QColor(0xF2, 0xF2, 0xF2));
            p.drawRoundedRect(sensor, 4, 4);
            p.setBrush(QColor(0x31, 0x6A, 0xC5));
            p.drawRect(QRectF(sensor.left() + 5, sensor.top() + 6, 16, 8));
            p.setPen(QPen(QColor(0x50, 0x50, 0x50), 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(sensor.center().x(), sensor.top()),
                       QPointF(sensor.center().x(), sensor.top() - 10));
            p.setPen(QPen(QColor(0x31, 0x6A, 0xC5, 150), 1.5));
            p.setBrush(Qt::NoBrush);
            const QPointF tip(sensor.center().x(), sensor.top() - 10);
            // QPainter angles are in sixteenths of a degree, so each arc starts at 120 degrees and
            // spans 60, centred on the vertical above the antenna tip; radii 6, 10 and 14 give
            // three waves.
            for (int r = 6; r <= 14; r += 4)
                p.drawArc(QRectF(tip.x() - r, tip.y() - r, 2.0 * r, 2.0 * r), 120 * 16, 60 * 16);
        }
    }
};

}  // namespace

TRFForm::TRFForm(Configurator &configurator, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      configurator(configurator) {
    setObjectName(QStringLiteral("RFForm"));
    setWindowTitle(QStringLiteral("Конфигуратор ND-1-3A"));
    // Closing this window does not make the application quit, even if it is the last one shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(963, 495);

    timer1 = new QTimer(this);
    timer1->setObjectName(QStringLiteral("timer1"));
    // Both timers tick once a second; only Timer2 is started here, and timer1 waits for the
    // configurator's callback.
    timer1->setInterval(1000);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(createTimeSettings());
    top->addWidget(createNameGrid(), 1);
    top->addWidget(new DevicesPicture(this), 0, Qt::AlignTop);
    // The top band has a fixed height, so the channel table, added with stretch 1, takes all
    // remaining height of the fixed-size window.
    auto *topBand = new QWidget(this);
    topBand->setFixedHeight(132 - 4);
    topBand->setLayout(top);
    top->setContentsMargins(0, 0, 0, 0);
    column->addWidget(topBand);
    column->addWidget(createChannelTable(), 1);
    column->addWidget(createBottomBand());

    // Signals are connected before the first refresh; showState blocks the pickers' signals, so
    // the values it writes do not reach StartDateChange.
    connectControls();
    // The configurator switches the wait timer through this callback: true starts timer1, false
    // stops it.
    configurator.waitTimer = [this](bool running) {
        if (running)
            timer1->start();
        else
            timer1->stop();
    };
    showState();
    // Called once right away so the clock shows before Timer2's first tick a second later.
    Timer2Timer();
    Check->setFocus();
    Timer2->start();
    // A first start opens the window in the middle of the screen; the viewer's settings
    // then put it where the user left it.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TRFForm::keepOnScreen() {
    // Uses the screen under the frame's centre, else the window's own screen; with neither it does
    // nothing.
    const QScreen *screen = QGuiApplication::screenAt(frameGeometry().center());
    if (!screen)
        screen = this->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = frameGeometry();
    // Before the window is first mapped its frame is not known yet: count a caption bar.
    if (frame == geometry())
        frame.setTop(frame.top() - style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const QPoint before = frame.topLeft();
    // The right and bottom edges first: in a window larger than the screen the caption
    // and the left edge stay reachable.
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    // Only the offset is added to pos(), so the window moves exactly as far as the frame was
    // shifted and stays put when it already fits. Example: with the area's right edge at 1919 and
    // the frame's at 2000, both move left by 81.
    if (frame.topLeft() != before)
        move(pos() + frame.topLeft() - before);
}

QWidget *TRFForm::createTimeSettings() {
    auto *box = new QGroupBox(QStringLiteral("Настройки времени"), this);
    box->setObjectName(QStringLiteral("GroupBoxTime"));
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    StartDate = createDatePicker(QStringLiteral("StartDate"), box);
    StartTime = createTimePicker(QStringLiteral("StartTime"), box);
    StopDate = createDatePicker(QStringLiteral("StopDate"), box);
    StopTime = createTimePicker(QStringLiteral("StopTime"), box);
    Period = createTimePicker(QStringLiteral("Period"), box);
    Period->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    grid->addWidget(new QLabel(QStringLiteral("Старт архива"), box), 0, 0);
    grid->addWidget(StartDate, 0, 1);
    grid->addWidget(StartTime, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Стоп архива"), box), 1, 0);
    grid->addWidget(StopDate, 1, 1);
    grid->addWidget(StopTime, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Период архива"), box), 2, 0);
    // Period has no date, so column 1 of its row stays empty.
    grid->addWidget(Period, 2, 2);

    Synch = new QPushButton(QStringLiteral("Синхронизация"), box);
    Synch->setObjectName(QStringLiteral("Synch"));
    SaveT = new QPushButton(QStringLiteral("Запись"), box);
    SaveT->setObjectName(QStringLiteral("SaveT"));
    // Starts disabled; showState then sets it from saveTimeEnabled during construction.
    SaveT->setEnabled(false);
    for (QPushButton *button : {Synch, SaveT})
        button->setFixedWidth(108);
    grid->addWidget(Synch, 0, 3);
    grid->addWidget(SaveT, 1, 3);
    return box;
}

QWidget *TRFForm::createNameGrid() {
    auto *panel = new QWidget(this);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(6);
    namedat = new QTableView(panel);
    namedat->setObjectName(QStringLiteral("namedat"));
    // Bolds column 0 of the name grid; the row argument is ignored.
    configurator.namedat.styleHook = [](int, int column) {
        CellStyle style;
        if (column == 0)
            style.bold = true;
        return style;
    };
    showGrid(*namedat, configurator.namedat, {19, 19});
    // The name grid is read-only, and with a fixed size and both scroll bars off, content beyond
    // its frame cannot be scrolled into view.
    namedat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    namedat->setFixedSize(44 + 196 + 2, 4 * 19 + 2);
    namedat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    namedat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(namedat);

    change = new QPushButton(QStringLiteral("Выбрать"), panel);
    change->setObjectName(QStringLiteral("change"));
    change->setFixedWidth(90);
    column->addWidget(change, 0, Qt::AlignRight);
    column->addStretch(1);
    return panel;
}

QWidget *TRFForm::createChannelTable() {
    conftable = new QTableView(this);
    conftable->setObjectName(QStringLiteral("conftable"));
    configurator.conftable.styleHook = [](int, int column) {
        CellStyle style;
        if (column == 0)
            style.bold = true;
        return style;
    };
    TextGridModel *cells = showGrid(*conftable, configurator.conftable, {22, 22});
    conftableModel = new ChannelTableModel(*this, conftable);
    // The proxy wraps the model showGrid returned and becomes the view's model, so every read and
    // write of the view passes through ChannelTableModel.
    conftableModel->setSourceModel(cells);
    conftable->setModel(conftableModel);
    // The view takes its columns from the proxy, which resets after the grid's own model
    // has applied the widths: a load that adds channels would leave the new columns at
    // the view's default width. The widths are applied again once the view has them.
    connect(conftableModel, &QAbstractItemModel::modelReset, conftable, [this] {
        // Each column the proxy reports gets the width the configurator's grid gives it.
        for (int c = 0; c < conftableModel->columnCount(); ++c)
            conftable->setColumnWidth(c, configurator.conftable.columnWidth(c));
    });
    conftable->setItemDelegate(new ChannelEditorDelegate(*this, conftable));
    // Editing starts on a double-click, the platform's edit key or any typed key; the delegate
    // then picks the editor, or none.
    conftable->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    conftable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    conftable->setSelectionMode(QAbstractItemView::SingleSelection);
    return conftable;
}

QWidget *TRFForm::createBottomBand() {
    auto *band = new QWidget(this);
    band->setFixedHeight(90 - 8);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    TypeConf = new QGroupBox(QStringLiteral("Режим автоконфигурации"), band);
    TypeConf->setObjectName(QStringLiteral("TypeConf"));
    TypeConf->setToolTip(QStringLiteral(
        "«Непосредственный» - включает ражим авто конфигурации сразу после «Сохранить»."));
    auto *items = new QVBoxLayout(TypeConf);
    items->setContentsMargins(10, 4, 10, 6);
    // Button IDs 0 and 1 are the values TypeConfClick and showState convert to and from
    // ConfigMode.
    typeConfButtons = new QButtonGroup(this);
    const QString captions[] = {QStringLiteral("Непосредственный"), QStringLiteral("Отложенный")};
    for (int i = 0; i < 2; ++i) {
        auto *item = new QRadioButton(captions[i], TypeConf);
        typeConfButtons->addButton(item, i);
        items->addWidget(item);
    }
    typeConfButtons->button(1)->setChecked(true);  // the window opens in deferred mode
    TypeConf->setFixedWidth(240);
    row->addWidget(TypeConf);
    row->addStretch(1);

    Check = bigButton(QStringLiteral("Check"), QStringLiteral("Сверить"), band, configuratorButton);
    Check->setToolTip(
        QStringLiteral("Cравнение параметров до (файл autoconfig.log) и после "
                       "(файл config.log) автоконфигурации."));
    Save = bigButton(QStringLiteral("Save"), QStringLiteral("Сохранить"), band, configuratorButton);
    Save->setToolTip(
        QStringLiteral("Записать параметры автоконфигурации (в файл autoconfig.log)."));
    // Starts disabled until showState applies saveEnabled.
    Save->setEnabled(false);
    row->addWidget(Check, 0, Qt::AlignVCenter);
    row->addWidget(Save, 0, Qt::AlignVCenter);
    return band;
}

void TRFForm::connectControls() {
    connect(change, &QPushButton::clicked, this, &TRFForm::changeClick);
    connect(Save, &QPushButton::clicked, this, &TRFForm::SaveClick);
    connect(Check, &QPushButton::clicked, this, &TRFForm::CheckClick);
    // idClicked fires only on user clicks, so showState's setChecked calls do not reach
    // TypeConfClick.
    connect(typeConfButtons, &QButtonGroup::idClicked, this, &TRFForm::TypeConfClick);
    connect(timer1, &QTimer::timeout, this, &TRFForm::timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TRFForm::Timer2Timer);
    connect(SaveT, &QPushButton::clicked, this, &TRFForm::SaveTime);
    connect(Synch, &QPushButton::clicked, this, &TRFForm::SynchClick);
    // All five pickers share one handler, which reads every picker anew through pickedTimes.
    for (QDateEdit *date : {StartDate, StopDate})
        connect(date, &QDateEdit::dateChanged, this, &TRFForm::StartDateChange);
    for (QTimeEdit *time : {StartTime, StopTime, Period})
        connect(time, &QTimeEdit::timeChanged, this, &TRFForm::StartDateChange);
}

void TRFForm::showState() {
    const ArchiveTimes &times = configurator.times;
    // An invalid date or time leaves the picker's current value. The blocker keeps dateChanged and
    // timeChanged from calling StartDateChange while the value is written.
    const auto show = [](QDateTimeEdit *picker, const QDate &date, const QTime &time) {
        const QSignalBlocker block(picker);
        if (date.isValid())
            picker->setDate(date);
        if (time.isValid())
            picker->setTime(time);
    };
    // Each picker gets only its part: a date for the date pickers, a time for the time pickers and
    // the period.
    show(StartDate, times.startDate, {});
    show(StartTime, {}, times.startTime);
    show(StopDate, times.stopDate, {});
    show(StopTime, {}, times.stopTime);
    show(Period, {}, times.period);
    Save->setEnabled(configurator.saveEnabled);
    SaveT->setEnabled(configurator.saveTimeEnabled);
    // Blocked so checking the mode's button here emits nothing from the group.
    const QSignalBlocker block(typeConfButtons);
    // ConfigMode converts straight to a button ID: 0 immediate, 1 deferred.
    typeConfButtons->button(static_cast<int>(configurator.mode))->setChecked(true);
}

ArchiveTimes TRFForm::pickedTimes() const {
    // Field order follows ArchiveTimes: start date, start time, stop date, stop time, period.
    return {StartDate->date(), StartTime->time(), StopDate->date(), StopTime->time(),
            Period->time()};
}

void TRFForm::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Every show reloads config.log; a window restored from the taskbar keeps its edits.
    if (!event->spontaneous()) {
        // This first check uses the estimated frame; the queued call repeats it with the real one.
        keepOnScreen();
        // Once the window is mapped its frame is known: check again with the real frame.
        QTimer::singleShot(0, this, &TRFForm::keepOnScreen);
        FormShow();
    }
}

void TRFForm::FormShow() {
    // Boxes the configurator asks for belong to this window (every handler below).
    const DialogOwner owner(this);
    // The configurator reloads first, so showState copies what was just read.
    configurator.reloadOnShow();
    showState();
}

void TRFForm::changeClick() {
    const DialogOwner owner(this);
    configurator.chooseConfigLog();
    showState();
}

void TRFForm::SaveClick() {
    const DialogOwner owner(this);
    configurator.saveRequest();
    // After the save request, the current cell returns to the top-left corner of the channel
    // table.
    conftable->setCurrentIndex(conftableModel->index(0, 0));
    showState();
}

void TRFForm::CheckClick() {
    const DialogOwner owner(this);
    // Here the current cell moves to the top-left before the comparison runs.
    conftable->setCurrentIndex(conftableModel->index(0, 0));
    configurator.compareOnRequest();
    showState();
}

void TRFForm::TypeConfClick(int item) {
    // The button's ID is cast straight to ConfigMode.
    configurator.chooseMode(static_cast<ConfigMode>(item));
    showState();
}

void TRFForm::timer1Timer() {
    const DialogOwner owner(this);
    // Each timer1 tick goes to waitTick under this window's DialogOwner, and showState then shows
    // any state it changed.
    configurator.waitTick();
    showState();
}

void TRFForm::Timer2Timer() {
    // Only the clock is updated; the controls are not refreshed.
    configurator.showClock();
}

void TRFForm::StartDateChange() {
    // A change in any one picker sends all five values at once.
    configurator.editArchiveTimes(pickedTimes());
    showState();
}

void TRFForm::SaveTime() {
    const DialogOwner owner(this);
    configurator.saveArchiveTimes();
    showState();
}

void TRFForm::SynchClick() {
    const DialogOwner owner(this);
    // No showState follows, so the controls keep their current values.
    configurator.rewriteConfigLog();
}

CellEditor TRFForm::conftableGetEditorType(int column, int row) const {
    // Asked again by the proxy's flags and by the delegate each time editing starts.
    return configurator.editorFor(column, row);
}

void TRFForm::conftableComboChange(int column, int item) {
    // Called from the unit list's activated handler before the commit, with no DialogOwner and no
    // refresh.
    configurator.chooseUnit(column, item);
}

void TRFForm::conftableEditCellDone(int column, int row, const QString &text) {
    const DialogOwner owner(this);
    // The text arrives through the proxy's setData from spin boxes and the unit list alike.
    configurator.finishEdit(column, row, text);
    showState();
}

void TRFForm::conftableCheckBoxClick(int column, bool on) {
    // The proxy reads the box back from configurator.checked, so the box changes only if
    // clickCheckBox updates it.
    configurator.clickCheckBox(column, on);
    showState();
}

std::optional<TRFForm::CellColors> TRFForm::conftableGetCellColor(int column, int row) const {
    // Only channel columns 1 through receiverChannels and rows 0 through configRows-1 have
    // colours.
    if (column < 1 || column > receiverChannels || row < 0 || row >= configRows)
        return std::nullopt;
    // Column 1 maps to slot 0, so column 3, row 2 reads backColor[2][2] and fontColor[2][2].
    const auto slot = static_cast<size_t>(column - 1);
    return CellColors{configurator.backColor[slot][static_cast<size_t>(row)],
                      configurator.fontColor[slot][static_cast<size_t>(row)]};
}

}  // namespace dravik
