#include "mainwin/ui/MainForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "app/ApplicationTitle.h"
#include "app/Workspace.h"
#include "common/ui/Controls.h"
#include "common/ui/TextGridModel.h"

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

QAction *menuItem(QMenu *menu, const QString &name, const QString &caption) {
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

QPushButton *filterButton(const QString &name, const QString &caption, QWidget *parent) {
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFixedSize(105, 52);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    button->setFont(font);
    return button;
}

// Wide enough for its caption, which sits on the frame line.
QGroupBox *groupBox(const QString &name, const QString &caption, QWidget *parent) {
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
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

TMainForm::TMainForm(Workspace &workspace, QWidget *parent)
    : QMainWindow(parent), workspace_(workspace) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(applicationTitle);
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

    writeComtableHeaders();
    connectControls();
    updateControls();
}

void TMainForm::setWindows(QWidget *chartWindow, QWidget *configuratorWindow) {
    chartWindow_ = chartWindow;
    configuratorWindow_ = configuratorWindow;
}

void TMainForm::createMenu() {
    QMenuBar *bar = menuBar();
    GraphShow = bar->addAction(QStringLiteral("График"));
    GraphShow->setObjectName(QStringLiteral("GraphShow"));
    N3 = bar->addMenu(QStringLiteral("Добавить"));
    N3->setObjectName(QStringLiteral("N3"));
    Add = menuItem(N3, QStringLiteral("Add"), QStringLiteral("График"));
    AddRf = menuItem(N3, QStringLiteral("AddRf"), QStringLiteral("Архив RF"));
    Print = bar->addAction(QStringLiteral("Печать"));
    Print->setObjectName(QStringLiteral("Print"));
    N1 = bar->addMenu(QStringLiteral("Экспорт"));
    N1->setObjectName(QStringLiteral("N1"));
    ExportAll = menuItem(N1, QStringLiteral("ExportAll"), QStringLiteral("Всех знач. в Excel"));
    ConfigRF = bar->addAction(QStringLiteral("Конфиг RF"));
    ConfigRF->setObjectName(QStringLiteral("ConfigRF"));
}

QWidget *TMainForm::createGeneralTab() {
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(4, 6, 4, 4);
    comtable = new QTableView(page);
    comtable->setObjectName(QStringLiteral("comtable"));
    comtableModel = showGrid(*comtable, workspace_.comtable, {20, 22});
    QFont headerFont(QStringLiteral("Times New Roman"));
    headerFont.setPixelSize(13);
    headerFont.setBold(true);
    comtableModel->setHeaderFont(headerFont);
    comtable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    comtable->setSelectionMode(QAbstractItemView::SingleSelection);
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

    Filterbtn = filterButton(QStringLiteral("Filterbtn"), QStringLiteral("Фильтровать"), page);
    LMDButton1 =
        filterButton(QStringLiteral("LMDButton1"), QStringLiteral("Вернуть\nв исходное"), page);
    filters->addWidget(Filterbtn, 0, Qt::AlignVCenter);
    filters->addWidget(LMDButton1, 0, Qt::AlignVCenter);
    filters->addStretch(1);
    column->addLayout(filters);

    DataTable = new QTableView(page);
    DataTable->setObjectName(QStringLiteral("DataTable"));
    dataGrid_.setFixedRows(2);
    DataTableModel = showGrid(*DataTable, dataGrid_);
    DataTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataTable->setSelectionMode(QAbstractItemView::SingleSelection);
    column->addWidget(DataTable, 1);
    return page;
}

void TMainForm::writeComtableHeaders() {
    static const int widths[] = {31, 108, 102, 64, 115, 116, 83};
    static const char16_t *const headers[] = {u"№",
                                              u"Имя",
                                              u"Изм. параметр",
                                              u"Ед. изм.",
                                              u"Начало измерений",
                                              u"Конец измерений",
                                              u"Кол-во изм."};
    TextGrid &grid = workspace_.comtable;
    for (int c = 0; c < 7; ++c) {
        grid.setColumnWidth(c, widths[c]);
        grid.setText(0, c, QString::fromUtf16(headers[c]));
    }
    grid.notifyReset();
}

void TMainForm::connectControls() {
    connect(GraphShow, &QAction::triggered, this, &TMainForm::GraphShowClick);
    connect(Add, &QAction::triggered, this, &TMainForm::AddClick);
    connect(AddRf, &QAction::triggered, this, &TMainForm::AddRfClick);
    connect(Print, &QAction::triggered, this, &TMainForm::PrintClick);
    connect(ExportAll, &QAction::triggered, this, &TMainForm::ExportAllClick);
    connect(ConfigRF, &QAction::triggered, this, &TMainForm::ConfigRFClick);
    connect(ColorChange, &QAction::triggered, this, &TMainForm::ColorChangeClick);
    connect(DelGraph, &QAction::triggered, this, &TMainForm::DelGraphClick);
    connect(DeleteAll, &QAction::triggered, this, &TMainForm::DeleteAllClick);
    connect(comtable, &QWidget::customContextMenuRequested, this, [this](const QPoint &point) {
        const QModelIndex cell = comtable->indexAt(point);
        if (cell.isValid())
            comtableRightClickCell(cell.row(), cell.column());
    });
    connect(Filterbtn, &QPushButton::clicked, this, &TMainForm::FilterbtnClick);
    connect(LMDButton1, &QPushButton::clicked, this, &TMainForm::LMDButton1Click);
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
    onUserPick(FilterXMaxDate, state.filterXMaxDate, this, {});
    onUserPick(FilterXMaxTime, state.filterXMaxTime, this, {});
    onUserPick(FilterXMinDate, state.filterXMinDate, this, {});
    onUserPick(FilterXMinTime, state.filterXMinTime, this, {});
    connect(&state, &MainWindowState::controlsChanged, this, &TMainForm::updateControls);
}

void TMainForm::updateControls() {
    const MainWindowState &state = workspace_.mainWindow;
    const QSignalBlocker blockYMax(FilterYMax), blockYMin(FilterYMin);
    const QSignalBlocker blockValue(FilterValueCheck), blockData(FilterDataCheck);
    if (FilterYMax->text() != state.filterYMaxText)
        FilterYMax->setText(state.filterYMaxText);
    if (FilterYMin->text() != state.filterYMinText)
        FilterYMin->setText(state.filterYMinText);
    FilterValueCheck->setChecked(state.filterValueCheck);
    FilterDataCheck->setChecked(state.filterDataCheck);
    showDate(FilterXMaxDate, state.filterXMaxDate);
    showTime(FilterXMaxTime, state.filterXMaxTime);
    showDate(FilterXMinDate, state.filterXMinDate);
    showTime(FilterXMinTime, state.filterXMinTime);
}

void TMainForm::closeEvent(QCloseEvent *event) {
    // Closing the main window ends the program, whatever other windows are open.
    QMainWindow::closeEvent(event);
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

// Handlers still to be given their work.
void TMainForm::AddClick() {}
void TMainForm::AddRfClick() {}
void TMainForm::PrintClick() {}
void TMainForm::ExportAllClick() {}
void TMainForm::ColorChangeClick() {}
void TMainForm::DelGraphClick() {}
void TMainForm::DeleteAllClick() {}
void TMainForm::comtableRightClickCell(int, int) {}
void TMainForm::FilterbtnClick() {}
void TMainForm::LMDButton1Click() {}
void TMainForm::DataTableSelectCell(int, int) {}

}  // namespace dravik
