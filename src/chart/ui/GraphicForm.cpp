/*
 * Builds the chart window: a left column of command buttons, the chart in the middle, and on the
 * right the pointer-time label, the follow-status row, the editable value table, the axis-range
 * editors and the graph filter. The constructor's order matters: the timers and chart come first,
 * then the panels, then the menus (which need Fullchart), then the connections, the state hooks, a
 * first copy of the state into the controls, and last the wheel routing, which walks the child
 * widgets that exist at that moment. Controls and the shared ChartWindowState in the workspace
 * meet in both directions: user edits write into the state through connectControls, and
 * controlsChanged copies the state back through updateControls with signals blocked. Button and
 * menu handlers forward to window-free operations on the workspace, which reach back into the
 * window only through the callbacks that installStateHooks stores in the state.
 */
#include "chart/ui/GraphicForm.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/AddLoggerFile.h"
#include "app/ColorChange.h"
#include "app/DeleteGraphs.h"
#include "app/FollowRadioArchive.h"
#include "app/GraphArchive.h"
#include "app/OpenFiles.h"
#include "app/RadioArchive.h"
#include "app/RefreshChain.h"
#include "app/Workspace.h"
#include "chart/AxisRanges.h"
#include "chart/ChartNavigation.h"
#include "chart/CurrentValues.h"
#include "chart/GraphFilter.h"
#include "chart/ui/ChartImage.h"
#include "chart/ui/ChartPicture.h"
#include "chart/ui/ChartView.h"
#include "chart/ui/CursorWindow.h"
#include "chart/ui/SegmentListDelegate.h"
#include "chart/ui/StatisticsWindow.h"
#include "common/ApplicationTitle.h"
#include "common/ui/Controls.h"
#include "common/ui/Shortcuts.h"
#include "common/ui/TextGridModel.h"
#include "common/ui/Widgets.h"

namespace dravik {

namespace {

// Distance in pixels within which a press counts as a press on a curve.
constexpr int curveReach = 4;

// A blank frame, 13 pixels wide, that spaces the chart from each side panel; the parent owns it.
QFrame *separator(QWidget *parent) {
    auto *panel = new QFrame(parent);
    panel->setFixedWidth(13);
    return panel;
}

}  // namespace

TGForm::TGForm(Workspace &workspace, QWidget *parent)
    : QWidget(parent, Qt::Window), workspace_(workspace) {
    setObjectName(QStringLiteral("GForm"));
    setWindowTitle(applicationTitle);
    setAcceptDrops(true);  // files dropped on the window are opened by their kind
    // Closing this window does not count toward quitting the application when the last window
    // closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(902, 573);
    setMinimumSize(920, 590);

    // Both timers are one-shot and are started only through the hooks stored in installStateHooks;
    // their timeouts are connected in connectControls.
    TableTimer = new QTimer(this);
    TableTimer->setObjectName(QStringLiteral("TableTimer"));
    TableTimer->setInterval(500);
    TableTimer->setSingleShot(true);
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(20);
    Timer->setSingleShot(true);

    // The chart must exist before createZoomRectangle, which attaches its item to it, and before
    // createMenus, which sets its context-menu policy.
    Fullchart = new ChartView(workspace_.chart, this);
    Fullchart->setObjectName(QStringLiteral("Fullchart"));
    Fullchart->setMinimumWidth(200);
    // Panning, zooming and the wheel go through the window's handlers, so that the axes
    // change only under the program's control.
    Fullchart->setInteractions(QCP::Interactions());
    // plottableUnder starts its search at this tolerance, so a curve more than 4 pixels from a
    // press is never picked.
    Fullchart->setSelectionTolerance(curveReach);
    // Through this filter the window sees the chart's Leave and key-press events; eventFilter lets
    // the chart's own wheel events pass, and they arrive through the mouseWheel signal instead.
    Fullchart->installEventFilter(this);
    createZoomRectangle();

    auto *layout = new QHBoxLayout(this);
    // A margin below, so the panel frames never sit on the window's last pixel row.
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(0);
    // Both side panels have fixed widths and the chart has stretch 1, so all extra width of the
    // window goes to the chart.
    layout->addWidget(createLeftPanel());
    layout->addWidget(separator(this));
    layout->addWidget(Fullchart, 1);
    layout->addWidget(separator(this));
    layout->addWidget(createRightPanel());

    createMenus();
    connectControls();
    installStateHooks();
    // Fills the controls once before the first show, so whatever the state already holds appears
    // without waiting for controlsChanged.
    updateControls();
    // Must run last: it hooks only the child widgets that exist now, and a widget created after
    // this call gets no wheel routing.
    routeWheelTurns();

    // Opens maximised; the normal size is centred on the screen.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    setWindowState(Qt::WindowMaximized);
}

QWidget *TGForm::createLeftPanel() {
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("LeftPanel"));
    panel->setFixedWidth(121);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(8);
    column->addWidget(new ChartPicture(panel), 0, Qt::AlignHCenter);
    column->addSpacing(6);
    GraphAdd = bigButton(QStringLiteral("GraphAdd"), QStringLiteral("Добавить\nГрафик"), panel);
    LMDButton1 = bigButton(QStringLiteral("LMDButton1"), QStringLiteral("Удалить\nВсё"), panel);
    AutoZoombtn =
        bigButton(QStringLiteral("AutoZoombtn"), QStringLiteral("Общее\nМасштаб."), panel);
    SaveArch = bigButton(QStringLiteral("SaveArch"), QStringLiteral("Сохр. граф.\nв архив"), panel);
    LoadArch = bigButton(QStringLiteral("LoadArch"), QStringLiteral("Загрузить\nархив"), panel);
    // The buttons appear from top to bottom in the order of this list.
    for (QPushButton *button : {GraphAdd, LMDButton1, AutoZoombtn, SaveArch, LoadArch})
        column->addWidget(button, 0, Qt::AlignHCenter);
    shortcuts::assign(GraphAdd, shortcuts::addLoggerFile(), QStringLiteral("Добавить график"));
    shortcuts::assign(LMDButton1, shortcuts::deleteAll(), QStringLiteral("Удалить все графики"));
    shortcuts::assign(AutoZoombtn, shortcuts::fitEverything(), QStringLiteral("Показать всё"));
    shortcuts::assign(SaveArch, shortcuts::saveGraphArchive(),
                      QStringLiteral("Сохранить графики в архив"));
    shortcuts::assign(LoadArch, shortcuts::loadGraphArchive(), QStringLiteral("Загрузить архив"));
    // The stretch keeps the picture and buttons packed at the top of the panel.
    column->addStretch(1);
    return panel;
}

QWidget *TGForm::createRightPanel() {
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("RightPanel"));
    panel->setFixedWidth(335);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 4, 4, 0);
    column->setSpacing(4);

    TimePanel = new QLabel(panel);
    TimePanel->setObjectName(QStringLiteral("TimePanel"));
    TimePanel->setFixedHeight(41);
    TimePanel->setAlignment(Qt::AlignCenter);
    TimePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Click focus lets the label hold the focus; ttempComboChange and GraphFilterSelect move the
    // focus here after a choice is made.
    TimePanel->setFocusPolicy(Qt::ClickFocus);
    QFont timeFont(QStringLiteral("Times New Roman"));
    timeFont.setPixelSize(18);
    timeFont.setBold(true);
    TimePanel->setFont(timeFont);
    column->addWidget(TimePanel);

    // While a radio archive is followed: its status and the command that stops it.
    auto *followRow = new QHBoxLayout();
    FollowStatus = new QLabel(panel);
    FollowStatus->setObjectName(QStringLiteral("FollowStatus"));
    // Both stay hidden until updateControls finds a follow status in the state.
    FollowStatus->setVisible(false);
    StopFollowing = new QPushButton(stopFollowingCaption, panel);
    StopFollowing->setObjectName(QStringLiteral("StopFollowing"));
    StopFollowing->setVisible(false);
    // The button's visibility follows isFollowing in updateControls, so it disappears after the
    // next controlsChanged.
    connect(StopFollowing, &QPushButton::clicked, this, [this] { stopFollowing(workspace_); });
    followRow->addWidget(FollowStatus, 1);
    followRow->addWidget(StopFollowing);
    column->addLayout(followRow);

    ttemp = new QTableView(panel);
    ttemp->setObjectName(QStringLiteral("ttemp"));
    // showGrid binds the view to the workspace's ttemp grid; the model it returns is kept to set
    // the header font and editing below.
    ttempModel = showGrid(*ttemp, workspace_.ttemp);
    QFont headerFont(QStringLiteral("Tahoma"));
    headerFont.setPixelSize(11);
    headerFont.setBold(true);
    ttempModel->setHeaderFont(headerFont);
    ttempModel->setEditable(true);
    ttemp->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    ttemp->setSelectionMode(QAbstractItemView::SingleSelection);
    ttemp->setContextMenuPolicy(Qt::CustomContextMenu);
    // The delegate asks ttempGetEditorType for each cell: a list of strings gives a combo editor
    // with those entries, nullopt gives a text editor; a pick in the combo is reported to
    // ttempComboChange as the row and the chosen position.
    ttemp->setItemDelegate(new SegmentListDelegate(
        [this](int row, int column) { return ttempGetEditorType(row, column); },
        [this](int row, int position) { ttempComboChange(row, position); }, ttemp));
    // Stretch 1: the table takes all the height the other rows leave.
    column->addWidget(ttemp, 1);

    // "Ось Y" and "Ось X" side by side, their "Макс." and "Мин." rows level.
    auto *axes = new QHBoxLayout;
    axes->setSpacing(4);
    auto *yBox = new QGroupBox(QStringLiteral("Ось Y"), panel);
    yBox->setObjectName(QStringLiteral("GroupBoxY"));
    auto *yGrid = new QGridLayout(yBox);
    yGrid->setContentsMargins(6, 4, 6, 6);
    yGrid->setVerticalSpacing(4);
    yGrid->setHorizontalSpacing(4);
    GraphYMax = new QLineEdit(panel);
    GraphYMax->setObjectName(QStringLiteral("GraphYMax"));
    GraphYMin = new QLineEdit(panel);
    GraphYMin->setObjectName(QStringLiteral("GraphYMin"));
    for (QLineEdit *edit : {GraphYMax, GraphYMin}) {
        edit->setFixedWidth(52);
        // The filter lets eventFilter screen each key press through FilterKeyPress and apply the
        // range on each key release.
        edit->installEventFilter(this);
    }
    yGrid->addWidget(new QLabel(QStringLiteral("Макс."), yBox), 0, 0);
    yGrid->addWidget(GraphYMax, 0, 1);
    yGrid->addWidget(new QLabel(QStringLiteral("Мин."), yBox), 1, 0);
    yGrid->addWidget(GraphYMin, 1, 1);
    axes->addWidget(yBox);

    auto *xBox = new QGroupBox(QStringLiteral("Ось X"), panel);
    xBox->setObjectName(QStringLiteral("GroupBoxX"));
    auto *xGrid = new QGridLayout(xBox);
    xGrid->setContentsMargins(6, 4, 4, 6);
    xGrid->setVerticalSpacing(4);
    xGrid->setHorizontalSpacing(4);
    GraphXMaxDate = createDatePicker(QStringLiteral("GraphXMaxDate"), xBox);
    GraphXMaxTime = createTimePicker(QStringLiteral("GraphXMaxTime"), xBox);
    GraphXMinDate = createDatePicker(QStringLiteral("GraphXMinDate"), xBox);
    GraphXMinTime = createTimePicker(QStringLiteral("GraphXMinTime"), xBox);
    for (QWidget *picker :
         {static_cast<QWidget *>(GraphXMaxDate), static_cast<QWidget *>(GraphXMinDate)})
        picker->setFixedWidth(98);
    for (QWidget *picker :
         {static_cast<QWidget *>(GraphXMaxTime), static_cast<QWidget *>(GraphXMinTime)})
        picker->setFixedWidth(72);
    xGrid->addWidget(new QLabel(QStringLiteral("Макс."), xBox), 0, 0);
    xGrid->addWidget(GraphXMaxDate, 0, 1);
    xGrid->addWidget(GraphXMaxTime, 0, 2);
    xGrid->addWidget(new QLabel(QStringLiteral("Мин."), xBox), 1, 0);
    xGrid->addWidget(GraphXMinDate, 1, 1);
    xGrid->addWidget(GraphXMinTime, 1, 2);
    // The X box takes whatever width of the 335-pixel panel the Y box leaves.
    axes->addWidget(xBox, 1);
    column->addLayout(axes);

    auto *filterBox = new QGroupBox(QStringLiteral("Фильтр графиков"), panel);
    filterBox->setObjectName(QStringLiteral("GroupBoxFilter"));
    auto *filterRow = new QHBoxLayout(filterBox);
    filterRow->setContentsMargins(6, 4, 6, 6);
    // Its droppingDown signal, connected in connectControls, runs GraphFilterDropDown before the
    // list opens, ahead of any pick.
    GraphFilter = new DropDownComboBox(filterBox);
    GraphFilter->setObjectName(QStringLiteral("GraphFilter"));
    GraphFilter->setEditable(false);
    GraphFilter->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    filterRow->addWidget(GraphFilter);
    column->addWidget(filterBox);
    return panel;
}

void TGForm::createMenus() {
    ChartMenu = new QMenu(this);
    ChartMenu->setObjectName(QStringLiteral("ChartMenu"));
    Zoommenu = menuItem(ChartMenu, QStringLiteral("Zoommenu"), QStringLiteral("Масштаб"));
    // Checked by ZoommenuClick while the area zoom is on; endAreaZoom clears the check on the left
    // release.
    Zoommenu->setCheckable(true);
    ChartMenu->addSeparator();
    CursorsItem = menuItem(ChartMenu, QStringLiteral("CursorsItem"), QStringLiteral("Курсоры"));
    // Its check mark is set from the model's cursorsChanged signal, so it also follows cursor
    // changes that come from elsewhere.
    CursorsItem->setCheckable(true);
    CursorsIntoView = menuItem(ChartMenu, QStringLiteral("CursorsIntoView"),
                               QStringLiteral("Курсоры в видимую область"));
    // Parented to this window; CursorsClick shows or hides it, and CursorsIntoViewClick always
    // shows it.
    cursorWindow = new CursorWindow(workspace_.graphs, workspace_.chart, this);
    StatisticsItem =
        menuItem(ChartMenu, QStringLiteral("StatisticsItem"), QStringLiteral("Статистика"));
    CopyImage =
        menuItem(ChartMenu, QStringLiteral("CopyImage"), QStringLiteral("Копировать изображение"));
    SaveImage = menuItem(ChartMenu, QStringLiteral("SaveImage"),
                         QStringLiteral("Сохранить изображение..."));
    statisticsWindow = new StatisticsWindow(workspace_.graphs, workspace_.chart, this);
    // A custom menu policy makes the chart emit customContextMenuRequested, so the press point can
    // be recorded before ChartMenu pops up.
    Fullchart->setContextMenuPolicy(Qt::CustomContextMenu);

    // Popped up by FullchartClickSeries when pressSeries answers OpenMenu for a press on a curve.
    SeriesMenu = new QMenu(this);
    SeriesMenu->setObjectName(QStringLiteral("SeriesMenu"));
    first = menuItem(SeriesMenu, QStringLiteral("first"), QStringLiteral("Изменить цвет"));
    second = menuItem(SeriesMenu, QStringLiteral("second"), QStringLiteral("Автомасштаб"));
    DeleteGraphic =
        menuItem(SeriesMenu, QStringLiteral("DeleteGraphic"), QStringLiteral("Удалить график"));

    // Popped up by ttempRightClickCell; its items act on chartWindow.selectedRow, which that
    // handler sets first.
    TableMenu = new QMenu(this);
    TableMenu->setObjectName(QStringLiteral("TableMenu"));
    ColorChange =
        menuItem(TableMenu, QStringLiteral("ColorChange"), QStringLiteral("Изменить цвет"));
    GraphAutoZoom =
        menuItem(TableMenu, QStringLiteral("GraphAutoZoom"), QStringLiteral("Автомасштаб"));
    EraseGraph =
        menuItem(TableMenu, QStringLiteral("EraseGraph"), QStringLiteral("Удалить график"));
}

// What the window-free operations ask of the window: its timers and the pointer's time.
void TGForm::installStateHooks() {
    ChartWindowState &state = workspace_.chartWindow;
    // The hooks are stored in the workspace's state, not in the window, so each one checks this
    // guarded pointer and does nothing once the window is deleted.
    const QPointer<TGForm> form(this);
    state.restartTableTimer = [form] {
        if (form) {
            // Stopping and starting restarts the full 500 ms, so a burst of calls ends in a single
            // TableTimerTimer, 500 ms after the last call.
            form->TableTimer->stop();
            form->TableTimer->start();
        }
    };
    // The throttle ends either through stopThrottleTimer or when the 20 ms pass and TimerTimer
    // calls stopUpdateThrottle.
    state.mouse.startThrottleTimer = [form] {
        if (form)
            form->Timer->start();
    };
    state.mouse.stopThrottleTimer = [form] {
        if (form)
            form->Timer->stop();
    };
    // Mapped through the model's time axis: a refresh may run before the chart has drawn
    // the axis it was last given (or while the window was never shown).
    state.timeUnderPointer = [form, &state, &chart = workspace_.chart] {
        // Without a window, the last time stored in the state stands in for the pointer.
        if (!form)
            return state.pointerTime;
        const QRect plot = form->Fullchart->axisRect()->rect();
        const int x = form->Fullchart->mapFromGlobal(QCursor::pos()).x();
        const AxisRange axis = chart.timeAxis();
        // Linear mapping of the pointer's column within the plotting area: with plot left 50,
        // width 400 and axis 0..100, x = 250 gives 0 + 200 * 100 / 400 = 50. A column outside the
        // area extrapolates past the axis ends, and std::max keeps a zero-width area from dividing
        // by zero.
        return axis.min + (x - plot.left()) * (axis.max - axis.min) / std::max(1, plot.width());
    };
}

void TGForm::connectControls() {
    connect(GraphAdd, &QPushButton::clicked, this, &TGForm::GraphAddClick);
    connect(LMDButton1, &QPushButton::clicked, this, &TGForm::LMDButton1Click);
    connect(AutoZoombtn, &QPushButton::clicked, this, &TGForm::AutoZoombtnClick);
    connect(SaveArch, &QPushButton::clicked, this, &TGForm::SaveArchClick);
    connect(LoadArch, &QPushButton::clicked, this, &TGForm::LoadArchClick);
    connect(TableTimer, &QTimer::timeout, this, &TGForm::TableTimerTimer);
    connect(Timer, &QTimer::timeout, this, &TGForm::TimerTimer);

    connect(Fullchart, &QWidget::customContextMenuRequested, this, [this](const QPoint &point) {
        // The point is recorded before the menu opens, so ZoommenuClick can start the zoom
        // rectangle where the right click was.
        ChartMenuPopup(point);
        ChartMenu->popup(Fullchart->mapToGlobal(point));
    });
    connect(Zoommenu, &QAction::triggered, this, &TGForm::ZoommenuClick);
    connect(StatisticsItem, &QAction::triggered, this, &TGForm::StatisticsClick);
    connect(CursorsItem, &QAction::triggered, this, &TGForm::CursorsClick);
    connect(CursorsIntoView, &QAction::triggered, this, &TGForm::CursorsIntoViewClick);
    connect(&workspace_.chart, &ChartModel::cursorsChanged, this,
            [this] { CursorsItem->setChecked(workspace_.chart.cursors().on); });
    connect(CopyImage, &QAction::triggered, this, &TGForm::CopyImageClick);
    connect(SaveImage, &QAction::triggered, this, &TGForm::SaveImageClick);
    connect(first, &QAction::triggered, this, &TGForm::firstClick);
    connect(second, &QAction::triggered, this, &TGForm::secondClick);
    connect(DeleteGraphic, &QAction::triggered, this, &TGForm::DeleteGraphicClick);
    connect(ColorChange, &QAction::triggered, this, &TGForm::ColorChangeClick);
    connect(GraphAutoZoom, &QAction::triggered, this, &TGForm::GraphAutoZoomClick);
    connect(EraseGraph, &QAction::triggered, this, &TGForm::EraseGraphClick);
    // The table's cell right-clicks arrive as row and column; ttempRightClickCell decides which
    // rows have a menu.
    onCellRightClick(ttemp, this,
                     [this](int row, int column) { ttempRightClickCell(row, column); });

    connect(Fullchart, &QCustomPlot::mouseMove, this, &TGForm::FullchartMouseMove);
    connect(Fullchart, &QCustomPlot::mousePress, this, &TGForm::FullchartMouseDown);
    connect(Fullchart, &QCustomPlot::mouseRelease, this, &TGForm::FullchartMouseUp);
    // The chart accepts every wheel event; it hands them to the window's wheel zoom.
    connect(Fullchart, &QCustomPlot::mouseWheel, this, &TGForm::FullchartMouseWheel);

    // What the user types or picks goes into the window state; values the program
    // writes arrive with signals blocked and never come through here.
    ChartWindowState &state = workspace_.chartWindow;
    // textEdited fires only for user edits, not for setText, so the writes of updateControls never
    // come back into the state.
    connect(GraphYMax, &QLineEdit::textEdited, this,
            [&state](const QString &text) { state.yMaxText = text; });
    connect(GraphYMin, &QLineEdit::textEdited, this,
            [&state](const QString &text) { state.yMinText = text; });
    const auto dateChange = [this] { DateChange(); };
    // Each picker writes its own state field, and any of the four then reapplies the whole time
    // range through DateChange.
    onUserPick(GraphXMaxDate, state.xMaxDate, this, dateChange);
    onUserPick(GraphXMaxTime, state.xMaxTime, this, dateChange);
    onUserPick(GraphXMinDate, state.xMinDate, this, dateChange);
    onUserPick(GraphXMinTime, state.xMinTime, this, dateChange);
    connect(GraphFilter, &DropDownComboBox::droppingDown, this, &TGForm::GraphFilterDropDown);
    // activated fires only on a user's choice; the index goes into the state first because
    // applyGraphFilter reads it from there.
    connect(GraphFilter, &QComboBox::activated, this, [this, &state](int index) {
        state.graphFilterIndex = index;
        GraphFilterSelect();
    });
    // Any change to the state that announces controlsChanged redraws the controls from it.
    connect(&state, &ChartWindowState::controlsChanged, this, &TGForm::updateControls);
}

void TGForm::updateControls() {
    const ChartWindowState &state = workspace_.chartWindow;
    // The user's typing reaches the state at every edit, so an edit whose text equals
    // the state is left alone and keeps its caret.
    showText(GraphYMax, state.yMaxText);
    showText(GraphYMin, state.yMinText);
    showDate(GraphXMaxDate, state.xMaxDate);
    showTime(GraphXMaxTime, state.xMaxTime);
    showDate(GraphXMinDate, state.xMinDate);
    showTime(GraphXMinTime, state.xMinTime);
    // The label is set only when its text differs, since this runs on every handled pointer move.
    if (TimePanel->text() != state.timePanelText)
        TimePanel->setText(state.timePanelText);
    FollowStatus->setText(state.followStatus);
    FollowStatus->setVisible(!state.followStatus.isEmpty());
    StopFollowing->setVisible(isFollowing(workspace_));

    const QStringList &items = state.graphFilterItems;
    // The items are compared one by one, for example state ["A", "B"] against a combo holding
    // ["A", "B"] keeps the list untouched; only a difference in count or text rebuilds it.
    bool sameItems = GraphFilter->count() == items.size();
    for (int i = 0; sameItems && i < items.size(); ++i)
        sameItems = GraphFilter->itemText(i) == items.at(i);
    // No signal of the combo box fires while it is refilled or its index is set.
    const QSignalBlocker blockFilter(GraphFilter);
    if (!sameItems) {
        GraphFilter->clear();
        GraphFilter->addItems(items);
    }
    // Refilling leaves the combo at its first item, so the index is compared and set only after
    // the items are in place.
    if (GraphFilter->currentIndex() != state.graphFilterIndex)
        GraphFilter->setCurrentIndex(state.graphFilterIndex);
}

// Every widget of the window but the chart (which zooms by itself) shows its wheel
// turns to the window first. No control takes the focus from a wheel turn, which would
// otherwise come before the window sees the turn.
void TGForm::routeWheelTurns() {
    // The bit that WheelFocus adds to StrongFocus: a combo box with WheelFocus (15) is left with
    // StrongFocus (11), still taking focus by tab and click.
    constexpr int wheelFocusBit = Qt::WheelFocus & ~Qt::StrongFocus;
    // findChildren searches recursively, so inner parts such as viewports and the line edits of
    // pickers are hooked too.
    for (QWidget *widget : findChildren<QWidget *>()) {
        // The chart and its inner widgets are skipped; their wheel turns come through the chart's
        // mouseWheel signal.
        if (widget == Fullchart || Fullchart->isAncestorOf(widget))
            continue;
        widget->installEventFilter(this);
        if (widget->focusPolicy() & wheelFocusBit)
            widget->setFocusPolicy(Qt::FocusPolicy(widget->focusPolicy() & ~wheelFocusBit));
    }
}

// Whether the control that `widget` belongs to (a picker, list, edit or table, of
// which `widget` may be an inner part) has the keyboard focus.
static bool controlHasFocus(QWidget *widget) {
    QWidget *control = widget;
    // The walk starts at the widget itself and stops at the nearest picker, list, scroll area or
    // line edit; with none found, the widget stands for itself.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w) ||
            qobject_cast<QAbstractScrollArea *>(w) || qobject_cast<QLineEdit *>(w)) {
            control = w;
            break;
        }
    }
    const QWidget *focus = QApplication::focusWidget();
    // Focus anywhere inside the control also counts: for a wheel turn over the table's viewport
    // the control is ttemp, and an open cell editor inside it holds the focus.
    return focus && (focus == control || control->isAncestorOf(focus));
}

bool TGForm::eventFilter(QObject *watched, QEvent *event) {
    // The wheel zooms the time axis wherever the pointer is, unless the control under
    // it has the focus: an unfocused picker or list must not change by itself.
    if (event->type() == QEvent::Wheel && watched != Fullchart) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && !controlHasFocus(widget)) {
            wheelTurned(static_cast<QWheelEvent *>(event));
            // Consuming the event keeps an unfocused control from scrolling or changing its value.
            return true;
        }
        // A focused control gets the wheel as usual.
        return QWidget::eventFilter(watched, event);
    }
    if (watched == GraphYMax || watched == GraphYMin) {
        auto *edit = static_cast<QLineEdit *>(watched);
        if (event->type() == QEvent::KeyPress &&
            FilterKeyPress(edit, static_cast<QKeyEvent *>(event)))
            return true;  // the character never reaches the text
        // Every key release, cursor keys included, copies the edit's text into the state and
        // reapplies the value range.
        if (event->type() == QEvent::KeyRelease)
            GraphKeyUp(edit);
    } else if (watched == Fullchart && event->type() == QEvent::Leave) {
        // Leaving the chart ends any panning or cursor drag, as the release may happen outside it.
        FullchartMouseLeave();
    } else if (watched == Fullchart && event->type() == QEvent::KeyPress &&
               moveCursorByKey(static_cast<QKeyEvent *>(event))) {
        // A consumed arrow key moves a cursor and does nothing else in the chart.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TGForm::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Runs after the base class on every show, so a series press armed before the window was
    // hidden does not carry over.
    FormShow();
}

void TGForm::GraphAddClick() {
    // Following a radio archive stops before graphs are added, deleted or loaded; saving an
    // archive and fitting leave it running.
    stopFollowing(workspace_);
    addLoggerFileAndRefresh(workspace_, AddEntry::ChartWindow);
}

void TGForm::LMDButton1Click() {
    stopFollowing(workspace_);
    DeleteAllGraphs(workspace_);
}

void TGForm::AutoZoombtnClick() {
    fitAllIgnoringMark(workspace_.chart, workspace_.chartWindow);
}

void TGForm::SaveArchClick() {
    SaveGraphArchive(workspace_);
}

void TGForm::LoadArchClick() {
    stopFollowing(workspace_);
    LoadGraphArchive(workspace_);
}

void TGForm::TableTimerTimer() {
    // Stopping the already fired one-shot timer is harmless; the refresh runs 500 ms after the
    // last restartTableTimer.
    TableTimer->stop();
    refreshForVisibleTimeRange(workspace_);
}

void TGForm::TimerTimer() {
    // The 20 ms pause after a current-value update is over.
    stopUpdateThrottle(workspace_.chartWindow.mouse);
}

void TGForm::firstClick() {
    chooseClickedSeriesColor(workspace_);
}

void TGForm::secondClick() {
    FitSeries(workspace_.chart, workspace_.chartWindow);
}

void TGForm::DeleteGraphicClick() {
    deleteClickedSeriesGraph(workspace_);
}

void TGForm::ColorChangeClick() {
    chooseSelectedGraphColor(workspace_);
}

void TGForm::GraphAutoZoomClick() {
    FitGraph(workspace_.graphs, workspace_.chart, workspace_.chartWindow);
}

void TGForm::EraseGraphClick() {
    // selectedRow was set by ttempRightClickCell just before TableMenu opened, already converted
    // to a graph index.
    DeleteGraphAt(workspace_, workspace_.chartWindow.selectedRow, DeleteEntry::TableMenu);
}

void TGForm::ttempRightClickCell(int row, int) {
    // Row 0 of the table is the header and rows 1 to count are the graphs: with 3 graphs, a right
    // click on row 2 selects graph 1, and one on row 4 opens no menu.
    if (row < 1 || row > workspace_.graphs.count())
        return;  // the header row and empty rows have no menu
    // Stored before the menu opens, because its actions read it from the state.
    workspace_.chartWindow.selectedRow = row - 1;
    TableMenu->popup(QCursor::pos());
}

std::optional<QStringList> TGForm::ttempGetEditorType(int row, int column) const {
    return segmentChoices(workspace_, row, column);
}

void TGForm::ttempComboChange(int row, int position) {
    // The focus leaves the table's editor for TimePanel before the segment is chosen.
    TimePanel->setFocus();
    chooseRadioSegment(workspace_, row, position);
}

void TGForm::GraphKeyUp(QLineEdit *edit) {
    ChartWindowState &state = workspace_.chartWindow;
    (edit == GraphYMax ? state.yMaxText : state.yMinText) = edit->text();
    ApplyValueRange(workspace_.chart, state);
}

bool TGForm::FilterKeyPress(QLineEdit *edit, QKeyEvent *event) {
    // True makes eventFilter consume the press, so the character never reaches the edit.
    return discardsNumberKey(*edit, *event);
}

void TGForm::DateChange() {
    ApplyTimeRange(workspace_.chart, workspace_.chartWindow);
}

void TGForm::GraphFilterDropDown() {
    // Runs as the list drops down, before any pick that leads to GraphFilterSelect.
    rememberFilterGraph(workspace_.graphs, workspace_.chartWindow);
}

void TGForm::GraphFilterSelect() {
    applyGraphFilter(workspace_.graphs, workspace_.chart, workspace_.chartWindow, workspace_.ttemp,
                     workspace_.progress);
    // Afterwards the focus is parked on TimePanel.
    TimePanel->setFocus();
}

void TGForm::FormShow() {
    disarmSeriesClick(workspace_.chartWindow.mouse);
}

}  // namespace dravik

namespace dravik {

void TGForm::dragEnterEvent(QDragEnterEvent *event) {
    acceptFileDrag(event);
}

void TGForm::dropEvent(QDropEvent *event) {
    takeDroppedFiles(event, this, [this](const QStringList &files) {
        // Dropped files take the same opening path as files added from this window, marked with
        // AddEntry::ChartWindow.
        openFiles(workspace_, files, AddEntry::ChartWindow);
    });
}

void TGForm::StatisticsClick() {
    // Raising brings an already open statistics window to the front on each click.
    statisticsWindow->show();
    statisticsWindow->raise();
}

void TGForm::CursorsClick() {
    // switchChartCursors returns whether the cursors are now on; the chart takes the focus so that
    // the filter passes arrow keys to moveCursorByKey.
    if (switchChartCursors(workspace_.chart)) {
        cursorWindow->show();
        cursorWindow->raise();
        Fullchart->setFocus();  // for the arrow keys
    } else {
        cursorWindow->hide();
    }
}

void TGForm::CursorsIntoViewClick() {
    // The cursors are moved into the visible range and the window is shown either way, with the
    // chart focused for the arrow keys.
    bringChartCursorsIntoView(workspace_.chart);
    cursorWindow->show();
    cursorWindow->raise();
    Fullchart->setFocus();
}

void TGForm::CopyImageClick() {
    // The clipboard receives the image that chartImage renders from the chart.
    QApplication::clipboard()->setImage(chartImage(*Fullchart));
}

void TGForm::SaveImageClick() {
    Dialogs &dialogs = workspace_.dialogs;
    const auto path = dialogs.saveFile(chartImageFilter(), QStringLiteral("график.png"));
    // An empty optional means the save dialog was cancelled, and nothing is written.
    if (!path)
        return;
    // saveChartImage returns a failure message only when the save fails; it is then shown through
    // the workspace's dialogs.
    if (const auto failure = saveChartImage(*Fullchart, *path))
        dialogs.error(*failure);
}

}  // namespace dravik
