/*
 * Builds the main window: a menu bar and two tabs, one with the summary table (comtable) and one
 * with the measurement table (DataTable) under its filter panel. Menu actions and buttons call
 * into the workspace's operations. The filter controls and MainWindowState mirror each other: user
 * edits are written into the state, and updateControls writes the state back into the controls
 * whenever the state reports a change. Following a radio archive is driven by both a file watcher
 * and a 500 ms timer, and closing this window ends the program.
 */
#include "mainwin/ui/MainForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/AddLoggerFile.h"
#include "app/ColorChange.h"
#include "app/DeleteGraphs.h"
#include "app/ExportSpreadsheet.h"
#include "app/FollowRadioArchive.h"
#include "app/OpenFiles.h"
#include "app/RadioArchive.h"
#include "app/Workspace.h"
#include "common/ApplicationTitle.h"
#include "common/ui/Controls.h"
#include "common/ui/Shortcuts.h"
#include "common/ui/TextGridModel.h"
#include "common/ui/Widgets.h"
#include "mainwin/MeasurementTable.h"
#include "mainwin/SummaryTable.h"
#include "mainwin/ui/FixedRowsHeader.h"

namespace dravik {

namespace {

// Flat, button-like tabs, as the classic page control with flat buttons drew them.
const char *const tabStyle = R"(
QTabWidget::pane { border: 1px solid #A0A0A0; top: -1px; }
QTabBar::tab {
    background: #ECE9D8; border: 1px solid #A0A0A0; border-radius: 3px;
    padding: 3px 14px; margin: 2px 3px 4px 0px; font-weight: bold;
}
QTabBar::tab:selected { background: #FFFFFF; border-color: #316AC5; }
QTabBar::tab:hover:!selected { background: #F5F3EA; }
)";

// Wide enough for its caption, which sits on the frame line.
QGroupBox *groupBox(const QString &name, const QString &caption, QWidget *parent) {
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    // The 28 extra pixels leave room for the frame around the caption text.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(caption) + 28);
    return box;
}

QLineEdit *numberEdit(const QString &name, QWidget *parent) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedWidth(72);
    return edit;
}

}  // namespace

// The order of steps is needed: connectControls dereferences the actions made by createMenu and
// the widgets made by the tabs, and updateControls runs last so the controls start out showing the
// current state.
TMainForm::TMainForm(Workspace &workspace, QWidget *parent)
    : QMainWindow(parent), workspace_(workspace) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(applicationTitle);
    setAcceptDrops(true);  // files dropped on the window are opened by their kind
    resize(760, 520);

    createMenu();

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(4, 0, 4, 4);
    column->setSpacing(0);
    auto *topPanel = new QFrame(central);
    topPanel->setObjectName(QStringLiteral("TopPanel"));
    topPanel->setFixedHeight(8);
    column->addWidget(topPanel);

    PageControl = new QTabWidget(central);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setDocumentMode(true);
    PageControl->setStyleSheet(QString::fromLatin1(tabStyle));
    PageControl->addTab(createGeneralTab(), QStringLiteral("Общее"));
    PageControl->addTab(createTableTab(), QStringLiteral("Таблица"));
    column->addWidget(PageControl, 1);
    setCentralWidget(central);

    connectControls();
    updateControls();
}

// These are not owned and may stay null; each handler that uses one checks it first.
void TMainForm::setWindows(QWidget *chartWindow, QWidget *configuratorWindow,
                           QWidget *chartTimePanel) {
    chartWindow_ = chartWindow;
    configuratorWindow_ = configuratorWindow;
    chartTimePanel_ = chartTimePanel;
}

void TMainForm::createMenu() {
    QMenuBar *bar = menuBar();
    GraphShow = bar->addAction(QStringLiteral("График"));
    GraphShow->setObjectName(QStringLiteral("GraphShow"));
    N3 = bar->addMenu(QStringLiteral("Добавить"));
    N3->setObjectName(QStringLiteral("N3"));
    Add = menuItem(N3, QStringLiteral("Add"), QStringLiteral("График"));
    AddRf = menuItem(N3, QStringLiteral("AddRf"), QStringLiteral("Архив RF"));
    FollowRf = menuItem(N3, QStringLiteral("FollowRf"), QStringLiteral("Следить за архивом RF..."));
    N3->addSeparator();
    RecentMenu = N3->addMenu(QStringLiteral("Последние файлы"));
    RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    // The list of recent files is rebuilt each time the menu is about to open, so it is never out
    // of date.
    connect(RecentMenu, &QMenu::aboutToShow, this, &TMainForm::RecentMenuPopup);
    Print = bar->addAction(QStringLiteral("Печать"));
    Print->setObjectName(QStringLiteral("Print"));
    N1 = bar->addMenu(QStringLiteral("Экспорт"));
    N1->setObjectName(QStringLiteral("N1"));
    ExportAll = menuItem(N1, QStringLiteral("ExportAll"), QStringLiteral("Всех знач. в Excel"));
    ExportCsv = menuItem(N1, QStringLiteral("ExportCsv"), QStringLiteral("В CSV..."));
    ConfigRF = bar->addAction(QStringLiteral("Конфиг RF"));
    ConfigRF->setObjectName(QStringLiteral("ConfigRF"));
    shortcuts::assign(Add, shortcuts::addLoggerFile());
    shortcuts::assign(AddRf, shortcuts::importRadioArchive());
    shortcuts::assign(FollowRf, shortcuts::followRadioArchive());
    shortcuts::assign(Print, shortcuts::print());
    shortcuts::assign(ExportAll, shortcuts::exportWorkbook());
    shortcuts::assign(ExportCsv, shortcuts::exportCsv());
}

QWidget *TMainForm::createGeneralTab() {
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(4, 6, 4, 4);
    comtable = new QTableView(page);
    comtable->setObjectName(QStringLiteral("comtable"));
    // The two numbers are the row heights handed to showGrid, the same pair that the measurement
    // table uses.
    comtableModel = showGrid(*comtable, workspace_.comtable, {20, 22});
    QFont headerFont(QStringLiteral("Times New Roman"));
    headerFont.setPixelSize(13);
    headerFont.setBold(true);
    comtableModel->setHeaderFont(headerFont);
    comtable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    comtable->setSelectionMode(QAbstractItemView::SingleSelection);
    // A custom menu policy sends right clicks to onCellRightClick, which is wired in
    // connectControls.
    comtable->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(comtable);

    ComTableMenu = new QMenu(this);
    ComTableMenu->setObjectName(QStringLiteral("ComTableMenu"));
    ColorChange =
        menuItem(ComTableMenu, QStringLiteral("ColorChange"), QStringLiteral("Изменить цвет"));
    DelGraph = menuItem(ComTableMenu, QStringLiteral("DelGraph"), QStringLiteral("Удалить график"));
    DeleteAll = menuItem(ComTableMenu, QStringLiteral("DeleteAll"), QStringLiteral("Удалить всё"));
    return page;
}

QWidget *TMainForm::createTableTab() {
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(4, 6, 4, 4);
    column->setSpacing(6);
    auto *filters = new QHBoxLayout;
    filters->setSpacing(8);

    auto *valueBox =
        groupBox(QStringLiteral("GroupBoxValues"), QStringLiteral("Фильтр по значениям"), page);
    auto *valueGrid = new QGridLayout(valueBox);
    valueGrid->setContentsMargins(8, 4, 8, 6);
    valueGrid->setVerticalSpacing(4);
    FilterYMax = numberEdit(QStringLiteral("FilterYMax"), valueBox);
    FilterYMin = numberEdit(QStringLiteral("FilterYMin"), valueBox);
    FilterValueCheck = new QCheckBox(QStringLiteral("Включить"), valueBox);
    FilterValueCheck->setObjectName(QStringLiteral("FilterValueCheck"));
    valueGrid->addWidget(new QLabel(QStringLiteral("Макс."), valueBox), 0, 0);
    valueGrid->addWidget(FilterYMax, 0, 1);
    valueGrid->addWidget(new QLabel(QStringLiteral("Мин."), valueBox), 1, 0);
    valueGrid->addWidget(FilterYMin, 1, 1);
    valueGrid->addWidget(FilterValueCheck, 2, 0, 1, 2);
    filters->addWidget(valueBox);

    auto *timeBox = groupBox(QStringLiteral("GroupBoxTimes"),
                             QStringLiteral("Фильтр по времени измерения"), page);
    auto *timeGrid = new QGridLayout(timeBox);
    timeGrid->setContentsMargins(8, 4, 8, 6);
    timeGrid->setVerticalSpacing(4);
    FilterXMaxDate = createDatePicker(QStringLiteral("FilterXMaxDate"), timeBox);
    FilterXMaxTime = createTimePicker(QStringLiteral("FilterXMaxTime"), timeBox);
    FilterXMinDate = createDatePicker(QStringLiteral("FilterXMinDate"), timeBox);
    FilterXMinTime = createTimePicker(QStringLiteral("FilterXMinTime"), timeBox);
    FilterDataCheck = new QCheckBox(QStringLiteral("Включить"), timeBox);
    FilterDataCheck->setObjectName(QStringLiteral("FilterDataCheck"));
    timeGrid->addWidget(new QLabel(QStringLiteral("Макс."), timeBox), 0, 0);
    timeGrid->addWidget(FilterXMaxDate, 0, 1);
    timeGrid->addWidget(FilterXMaxTime, 0, 2);
    timeGrid->addWidget(new QLabel(QStringLiteral("Мин."), timeBox), 1, 0);
    timeGrid->addWidget(FilterXMinDate, 1, 1);
    timeGrid->addWidget(FilterXMinTime, 1, 2);
    timeGrid->addWidget(FilterDataCheck, 2, 0, 1, 3);
    filters->addWidget(timeBox);

    Filterbtn = bigButton(QStringLiteral("Filterbtn"), QStringLiteral("Фильтровать"), page);
    LMDButton1 =
        bigButton(QStringLiteral("LMDButton1"), QStringLiteral("Вернуть\nв исходное"), page);
    filters->addWidget(Filterbtn, 0, Qt::AlignVCenter);
    filters->addWidget(LMDButton1, 0, Qt::AlignVCenter);
    filters->addStretch(1);
    column->addLayout(filters);

    // The model computes each text when a row scrolls into view; rows of one height
    // let the view place them without asking for their contents.
    DataTable = new QTableView(page);
    DataTable->setObjectName(QStringLiteral("DataTable"));
    constexpr GridRowHeights heights{20, 22};
    // Order matters here: the header is attached before showGrid gives the view its model, and
    // followModel comes after, once view.model() exists.
    auto *fixedRows = new FixedRowsHeader(2, heights.header);
    fixedRows->attachTo(*DataTable);
    DataTableModel = showGrid(*DataTable, workspace_.dataTable, heights);
    fixedRows->followModel(*DataTable);
    DataTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DataTable->verticalHeader()->setDefaultSectionSize(heights.data);
    DataTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataTable->setSelectionMode(QAbstractItemView::SingleSelection);
    column->addWidget(DataTable, 1);
    return page;
}

// Must run after both tabs are built: DataTable's selection model, used below, exists only once
// showGrid has given the view its model.
void TMainForm::connectControls() {
    connect(GraphShow, &QAction::triggered, this, &TMainForm::GraphShowClick);
    connect(Add, &QAction::triggered, this, &TMainForm::AddClick);
    connect(AddRf, &QAction::triggered, this, &TMainForm::AddRfClick);
    connect(FollowRf, &QAction::triggered, this, &TMainForm::FollowRfClick);
    // Change notifications do not reach every file system: a poll backs them up.
    FollowTimer = new QTimer(this);
    FollowTimer->setObjectName(QStringLiteral("FollowTimer"));
    // The timer is only configured here; startFollowChecks starts it and checkFollowedFile stops
    // it.
    FollowTimer->setInterval(500);
    FollowWatcher = new QFileSystemWatcher(this);
    connect(FollowTimer, &QTimer::timeout, this, &TMainForm::checkFollowedFile);
    connect(FollowWatcher, &QFileSystemWatcher::fileChanged, this, &TMainForm::checkFollowedFile);
    connect(Print, &QAction::triggered, this, &TMainForm::PrintClick);
    connect(ExportAll, &QAction::triggered, this, &TMainForm::ExportAllClick);
    connect(ExportCsv, &QAction::triggered, this, &TMainForm::ExportCsvClick);
    connect(ConfigRF, &QAction::triggered, this, &TMainForm::ConfigRFClick);
    connect(ColorChange, &QAction::triggered, this, &TMainForm::ColorChangeClick);
    connect(DelGraph, &QAction::triggered, this, &TMainForm::DelGraphClick);
    connect(DeleteAll, &QAction::triggered, this, &TMainForm::DeleteAllClick);
    onCellRightClick(comtable, this,
                     [this](int row, int column) { comtableRightClickCell(row, column); });
    connect(Filterbtn, &QPushButton::clicked, this, &TMainForm::FilterbtnClick);
    connect(LMDButton1, &QPushButton::clicked, this, &TMainForm::LMDButton1Click);
    // Invalid indexes, which come when the current cell is cleared, are not recorded.
    connect(DataTable->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &cell) {
                if (cell.isValid())
                    DataTableSelectCell(cell.column(), cell.row());
            });

    // What the user types, ticks or picks goes into the window state; values the
    // program writes arrive with signals blocked and never come through here.
    MainWindowState &state = workspace_.mainWindow;
    connect(FilterYMax, &QLineEdit::textEdited, this,
            [&state](const QString &text) { state.filterYMaxText = text; });
    connect(FilterYMin, &QLineEdit::textEdited, this,
            [&state](const QString &text) { state.filterYMinText = text; });
    connect(FilterValueCheck, &QCheckBox::toggled, this,
            [&state](bool on) { state.filterValueCheck = on; });
    connect(FilterDataCheck, &QCheckBox::toggled, this,
            [&state](bool on) { state.filterDataCheck = on; });
    // Each date and time picker writes into its own field of the state.
    onUserPick(FilterXMaxDate, state.filterXMaxDate, this, {});
    onUserPick(FilterXMaxTime, state.filterXMaxTime, this, {});
    onUserPick(FilterXMinDate, state.filterXMinDate, this, {});
    onUserPick(FilterXMinTime, state.filterXMinTime, this, {});
    // Any change to the state refreshes every filter control at once.
    connect(&state, &MainWindowState::controlsChanged, this, &TMainForm::updateControls);

    // Key presses in the two number fields first pass through eventFilter.
    FilterYMax->installEventFilter(this);
    FilterYMin->installEventFilter(this);
}

// The blockers stay in place until the method returns, so setChecked here does not emit toggled
// back into the state.
void TMainForm::updateControls() {
    const MainWindowState &state = workspace_.mainWindow;
    const QSignalBlocker blockYMax(FilterYMax), blockYMin(FilterYMin);
    const QSignalBlocker blockValue(FilterValueCheck), blockData(FilterDataCheck);
    showText(FilterYMax, state.filterYMaxText);
    showText(FilterYMin, state.filterYMinText);
    FilterValueCheck->setChecked(state.filterValueCheck);
    FilterDataCheck->setChecked(state.filterDataCheck);
    showDate(FilterXMaxDate, state.filterXMaxDate);
    showTime(FilterXMaxTime, state.filterXMaxTime);
    showDate(FilterXMinDate, state.filterXMinDate);
    showTime(FilterXMinTime, state.filterXMinTime);
}

// Only key presses in the two value fields are checked. A press that FilterKeyPress discards is
// consumed; every other event goes on to the base class.
bool TMainForm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && (watched == FilterYMax || watched == FilterYMin) &&
        FilterKeyPress(static_cast<QLineEdit *>(watched), static_cast<QKeyEvent *>(event)))
        return true;  // the character never reaches the text
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::FilterKeyPress(QLineEdit *edit, QKeyEvent *event) {
    return discardsNumberKey(*edit, *event);
}

// Following stops before the window closes.
void TMainForm::closeEvent(QCloseEvent *event) {
    stopFollowing(workspace_);
    // Closing the main window ends the program, whatever other windows are open.
    QMainWindow::closeEvent(event);
    // The program quits only if the close was accepted.
    if (event->isAccepted())
        QApplication::quit();
}

void TMainForm::GraphShowClick() {
    if (!chartWindow_)
        return;
    chartWindow_->show();
    chartWindow_->raise();
    chartWindow_->activateWindow();
}

void TMainForm::ConfigRFClick() {
    if (!configuratorWindow_)
        return;
    configuratorWindow_->show();
    configuratorWindow_->raise();
    configuratorWindow_->activateWindow();
}

void TMainForm::AddClick() {
    stopFollowing(workspace_);
    // Following stops first, then a logger file is added with the main window as the entry point.
    addLoggerFileAndRefresh(workspace_, AddEntry::MainWindow);
}

// Handlers still to be given their work.
void TMainForm::AddRfClick() {
    // When the chart window is showing, the focus moves to its time panel.
    if (chartWindow_ && chartWindow_->isVisible() && chartTimePanel_)
        chartTimePanel_->setFocus();
    stopFollowing(workspace_);
    ImportRadioArchive(workspace_);
}

void TMainForm::FollowRfClick() {
    if (chartWindow_ && chartWindow_->isVisible() && chartTimePanel_)
        chartTimePanel_->setFocus();
    // Checks start only when FollowRadioArchive reports success.
    if (FollowRadioArchive(workspace_))
        startFollowChecks();
}

void TMainForm::startFollowChecks() {
    if (!isFollowing(workspace_))
        return;
    // Any earlier path is removed so the watcher follows just the one file.
    if (!FollowWatcher->files().isEmpty())
        FollowWatcher->removePaths(FollowWatcher->files());
    FollowWatcher->addPath(workspace_.follower->path());
    // The timer and the watcher both call checkFollowedFile, so a change is picked up even if one
    // of them misses it.
    FollowTimer->start();
}

// Called by either trigger. If following has ended, the timer is stopped and every watched path is
// removed, so neither trigger fires again.
void TMainForm::checkFollowedFile() {
    checkFollowedArchive(workspace_);
    if (isFollowing(workspace_)) {
        // A file replaced under its name is watched again under it.
        if (FollowWatcher->files().isEmpty())
            FollowWatcher->addPath(workspace_.follower->path());
        return;
    }
    FollowTimer->stop();
    if (!FollowWatcher->files().isEmpty())
        FollowWatcher->removePaths(FollowWatcher->files());
}
void TMainForm::PrintClick() {
    // Nothing happens when no print handler is set.
    if (printRequested)
        printRequested();
}
void TMainForm::ExportAllClick() {
    // Offscreen (the window tests, screenshots) Qt has no desktop and opens nothing.
    if (const std::optional<QString> saved = exportAllValues(workspace_))
        QDesktopServices::openUrl(QUrl::fromLocalFile(*saved));
}

void TMainForm::ExportCsvClick() {
    if (const std::optional<QString> saved = exportCsv(workspace_))
        QDesktopServices::openUrl(QUrl::fromLocalFile(*saved));
}

void TMainForm::RecentMenuPopup() {
    RecentMenu->clear();
    const QStringList &paths = workspace_.recentFiles.paths();
    // A disabled placeholder shows that the list is empty.
    if (paths.isEmpty())
        RecentMenu->addAction(QStringLiteral("(пусто)"))->setEnabled(false);
    for (const QString &path : paths) {
        QAction *item = RecentMenu->addAction(QDir::toNativeSeparators(path));
        // Each item captures its own path, so a later change to the list does not alter what it
        // opens.
        connect(item, &QAction::triggered, this,
                [this, path] { openRecentFile(workspace_, path, AddEntry::MainWindow); });
    }
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event) {
    acceptFileDrag(event);
}

void TMainForm::dropEvent(QDropEvent *event) {
    takeDroppedFiles(event, this, [this](const QStringList &files) {
        // Dropped files go through the same opening path as the other entries from the main
        // window.
        openFiles(workspace_, files, AddEntry::MainWindow);
    });
}

void TMainForm::comtableRightClickCell(int row, int) {
    // The column is ignored; the menu opens only on a graph's row.
    if (selectSummaryGraph(workspace_.graphs, workspace_.mainWindow, row))
        ComTableMenu->popup(QCursor::pos());
}

void TMainForm::ColorChangeClick() {
    chooseSummaryGraphColor(workspace_);
}

void TMainForm::DelGraphClick() {
    // The chart's series menu may have removed graphs since the row was clicked.
    const int selected = workspace_.mainWindow.selectedGraph;
    // The selected index is checked against the registry again before anything is deleted.
    if (workspace_.graphs.contains(selected))
        DeleteGraphAt(workspace_, selected, DeleteEntry::SummaryMenu);
}

void TMainForm::DeleteAllClick() {
    // Following stops before the graphs are removed.
    stopFollowing(workspace_);
    DeleteAllGraphs(workspace_);
}

void TMainForm::FilterbtnClick() {
    // A date or time still being typed counts as picked.
    for (QAbstractSpinBox *picker : {static_cast<QAbstractSpinBox *>(FilterXMaxDate),
                                     static_cast<QAbstractSpinBox *>(FilterXMaxTime),
                                     static_cast<QAbstractSpinBox *>(FilterXMinDate),
                                     static_cast<QAbstractSpinBox *>(FilterXMinTime)})
        picker->interpretText();
    // This must come after interpretText, since the filter reads its dates and times from the
    // window state. ttemp supplies the parameter and unit texts for header row 1.
    runMeasurementFilter(workspace_.graphs, workspace_.ttemp, workspace_.mainWindow,
                         workspace_.dataTable, workspace_.progress, workspace_.dialogs);
}

void TMainForm::LMDButton1Click() {
    const GridCell cell =
        restoreMeasurementTable(workspace_.graphs, workspace_.ttemp, workspace_.chart.timeAxis(),
                                workspace_.mainWindow, workspace_.dataTable);
    // The table takes focus before the stored cell is made current and scrolled into view.
    DataTable->setFocus();
    const QModelIndex index = DataTableModel->index(cell.row, cell.column);
    if (!index.isValid())
        return;  // the refilled table no longer reaches that far
    DataTable->setCurrentIndex(index);
    DataTable->scrollTo(index);
}

void TMainForm::DataTableSelectCell(int column, int row) {
    // The selected cell is stored as (column, row), and it is this cell that the filter later
    // saves.
    rememberMeasurementCell(workspace_.mainWindow, column, row);
}

}  // namespace dravik
