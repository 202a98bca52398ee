#include "chart/ui/GraphicForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ApplicationTitle.h"
#include "app/Workspace.h"
#include "chart/ui/ChartView.h"
#include "common/ui/Controls.h"
#include "common/ui/TextGridModel.h"

namespace dravik {

namespace {

// The picture at the top of the left panel: a small chart on a dark blue ground.
class ChartPicture final : public QWidget {
public:
    explicit ChartPicture(QWidget *parent) : QWidget(parent) { setFixedSize(113, 84); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient ground(frame.topLeft(), frame.bottomRight());
        ground.setColorAt(0, QColor(0x1C, 0x3C, 0x78));
        ground.setColorAt(1, QColor(0x4A, 0x7E, 0xBB));
        p.setPen(QPen(QColor(0x10, 0x24, 0x48), 1));
        p.setBrush(ground);
        p.drawRoundedRect(frame, 4, 4);

        const QRectF plot = frame.adjusted(10, 10, -8, -14);
        p.setPen(QPen(QColor(255, 255, 255, 60), 1, Qt::DotLine));
        for (int i = 1; i < 4; ++i) {
            const double y = plot.top() + plot.height() * i / 4;
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        p.setPen(QPen(QColor(255, 255, 255, 200), 1));
        p.drawLine(plot.bottomLeft(), plot.bottomRight());
        p.drawLine(plot.bottomLeft(), plot.topLeft());

        const double temperature[] = {0.55, 0.6, 0.5, 0.35, 0.4, 0.25, 0.3, 0.15, 0.22, 0.1};
        const double humidity[] = {0.8, 0.72, 0.78, 0.7, 0.62, 0.68, 0.58, 0.64, 0.55, 0.6};
        const auto line = [&](const double *values, const QColor &color) {
            QPainterPath path;
            for (int i = 0; i < 10; ++i) {
                const QPointF point(plot.left() + plot.width() * i / 9,
                                    plot.top() + plot.height() * values[i]);
                i == 0 ? path.moveTo(point) : path.lineTo(point);
            }
            p.setPen(QPen(color, 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        };
        line(humidity, QColor(0x7F, 0xE0, 0x7F));
        line(temperature, QColor(0xFF, 0xB0, 0x40));

        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(255, 255, 255, 220));
        p.drawText(frame.adjusted(0, 0, -6, -2), Qt::AlignRight | Qt::AlignBottom,
                   QStringLiteral("Dravik"));
    }
};

QPushButton *bigButton(const QString &name, const QString &caption, QWidget *parent) {
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFixedSize(105, 52);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    button->setFont(font);
    return button;
}

QFrame *separator(QWidget *parent) {
    auto *panel = new QFrame(parent);
    panel->setFixedWidth(13);
    return panel;
}

QAction *menuItem(QMenu *menu, const QString &name, const QString &caption) {
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

}  // namespace

TGForm::TGForm(Workspace &workspace, QWidget *parent)
    : QWidget(parent, Qt::Window), workspace_(workspace) {
    setObjectName(QStringLiteral("GForm"));
    setWindowTitle(applicationTitle);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(902, 573);
    setMinimumSize(920, 590);

    TableTimer = new QTimer(this);
    TableTimer->setObjectName(QStringLiteral("TableTimer"));
    TableTimer->setInterval(500);
    TableTimer->setSingleShot(true);
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(20);
    Timer->setSingleShot(true);
    workspace_.chartWindow.restartTableTimer = [timer = QPointer<QTimer>(TableTimer)] {
        if (timer)
            timer->start();
    };

    Fullchart = new ChartView(workspace_.chart, this);
    Fullchart->setObjectName(QStringLiteral("Fullchart"));
    Fullchart->setMinimumWidth(200);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createLeftPanel());
    layout->addWidget(separator(this));
    layout->addWidget(Fullchart, 1);
    layout->addWidget(separator(this));
    layout->addWidget(createRightPanel());

    createMenus();
    writeTtempHeaders();
    connectControls();
    updateControls();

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
    for (QPushButton *button : {GraphAdd, LMDButton1, AutoZoombtn, SaveArch, LoadArch})
        column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return panel;
}

QWidget *TGForm::createRightPanel() {
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("RightPanel"));
    panel->setFixedWidth(335);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 4, 4, 4);
    column->setSpacing(4);

    TimePanel = new QLabel(panel);
    TimePanel->setObjectName(QStringLiteral("TimePanel"));
    TimePanel->setFixedHeight(41);
    TimePanel->setAlignment(Qt::AlignCenter);
    TimePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    TimePanel->setFocusPolicy(Qt::ClickFocus);
    QFont timeFont(QStringLiteral("Times New Roman"));
    timeFont.setPixelSize(18);
    timeFont.setBold(true);
    TimePanel->setFont(timeFont);
    column->addWidget(TimePanel);

    ttemp = new QTableView(panel);
    ttemp->setObjectName(QStringLiteral("ttemp"));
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
    axes->addWidget(xBox, 1);
    column->addLayout(axes);

    auto *filterBox = new QGroupBox(QStringLiteral("Фильтр графиков"), panel);
    filterBox->setObjectName(QStringLiteral("GroupBoxFilter"));
    auto *filterRow = new QHBoxLayout(filterBox);
    filterRow->setContentsMargins(6, 4, 6, 6);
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
    Zoommenu->setCheckable(true);
    Fullchart->setContextMenuPolicy(Qt::CustomContextMenu);

    SeriesMenu = new QMenu(this);
    SeriesMenu->setObjectName(QStringLiteral("SeriesMenu"));
    first = menuItem(SeriesMenu, QStringLiteral("first"), QStringLiteral("Изменить цвет"));
    second = menuItem(SeriesMenu, QStringLiteral("second"), QStringLiteral("Автомасштаб"));
    DeleteGraphic =
        menuItem(SeriesMenu, QStringLiteral("DeleteGraphic"), QStringLiteral("Удалить график"));

    TableMenu = new QMenu(this);
    TableMenu->setObjectName(QStringLiteral("TableMenu"));
    ColorChange =
        menuItem(TableMenu, QStringLiteral("ColorChange"), QStringLiteral("Изменить цвет"));
    GraphAutoZoom =
        menuItem(TableMenu, QStringLiteral("GraphAutoZoom"), QStringLiteral("Автомасштаб"));
    EraseGraph =
        menuItem(TableMenu, QStringLiteral("EraseGraph"), QStringLiteral("Удалить график"));
}

void TGForm::writeTtempHeaders() {
    static const int widths[] = {24, 93, 90, 92, 58, 64};
    static const char16_t *const headers[] = {u"№",          u"Имя",      u"Параметр",
                                              u"Тек. знач.", u"Ед. изм.", u"М. коэфф."};
    TextGrid &grid = workspace_.ttemp;
    for (int c = 0; c < 6; ++c) {
        grid.setColumnWidth(c, widths[c]);
        grid.setText(0, c, QString::fromUtf16(headers[c]));
    }
    grid.notifyReset();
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
        ChartMenuPopup(point);
        ChartMenu->popup(Fullchart->mapToGlobal(point));
    });
    connect(Zoommenu, &QAction::triggered, this, &TGForm::ZoommenuClick);
    connect(first, &QAction::triggered, this, &TGForm::firstClick);
    connect(second, &QAction::triggered, this, &TGForm::secondClick);
    connect(DeleteGraphic, &QAction::triggered, this, &TGForm::DeleteGraphicClick);
    connect(ColorChange, &QAction::triggered, this, &TGForm::ColorChangeClick);
    connect(GraphAutoZoom, &QAction::triggered, this, &TGForm::GraphAutoZoomClick);
    connect(EraseGraph, &QAction::triggered, this, &TGForm::EraseGraphClick);
    connect(ttemp, &QWidget::customContextMenuRequested, this, [this](const QPoint &point) {
        const QModelIndex cell = ttemp->indexAt(point);
        if (cell.isValid())
            ttempRightClickCell(cell.row(), cell.column());
    });

    connect(Fullchart, &QCustomPlot::mouseMove, this, &TGForm::FullchartMouseMove);
    connect(Fullchart, &QCustomPlot::mousePress, this, &TGForm::FullchartMouseDown);
    connect(Fullchart, &QCustomPlot::mouseRelease, this, &TGForm::FullchartMouseUp);
    connect(Fullchart, &QCustomPlot::mouseWheel, this, &TGForm::FullchartMouseWheel);

    // What the user types or picks goes into the window state; values the program
    // writes arrive with signals blocked and never come through here.
    ChartWindowState &state = workspace_.chartWindow;
    connect(GraphYMax, &QLineEdit::textEdited, this,
            [&state](const QString &text) { state.yMaxText = text; });
    connect(GraphYMin, &QLineEdit::textEdited, this,
            [&state](const QString &text) { state.yMinText = text; });
    const auto dateChange = [this] { DateChange(); };
    onUserPick(GraphXMaxDate, state.xMaxDate, this, dateChange);
    onUserPick(GraphXMaxTime, state.xMaxTime, this, dateChange);
    onUserPick(GraphXMinDate, state.xMinDate, this, dateChange);
    onUserPick(GraphXMinTime, state.xMinTime, this, dateChange);
    connect(GraphFilter, &DropDownComboBox::droppingDown, this, &TGForm::GraphFilterDropDown);
    connect(GraphFilter, &QComboBox::activated, this, [this, &state](int index) {
        state.graphFilterIndex = index;
        GraphFilterSelect();
    });
    connect(&state, &ChartWindowState::controlsChanged, this, &TGForm::updateControls);
}

void TGForm::updateControls() {
    const ChartWindowState &state = workspace_.chartWindow;
    const QSignalBlocker blockYMax(GraphYMax), blockYMin(GraphYMin), blockFilter(GraphFilter);
    if (GraphYMax->text() != state.yMaxText)
        GraphYMax->setText(state.yMaxText);
    if (GraphYMin->text() != state.yMinText)
        GraphYMin->setText(state.yMinText);
    showDate(GraphXMaxDate, state.xMaxDate);
    showTime(GraphXMaxTime, state.xMaxTime);
    showDate(GraphXMinDate, state.xMinDate);
    showTime(GraphXMinTime, state.xMinTime);
    if (TimePanel->text() != state.timePanelText)
        TimePanel->setText(state.timePanelText);

    QStringList items;
    for (int i = 0; i < GraphFilter->count(); ++i)
        items.append(GraphFilter->itemText(i));
    if (items != state.graphFilterItems) {
        GraphFilter->clear();
        GraphFilter->addItems(state.graphFilterItems);
    }
    GraphFilter->setCurrentIndex(state.graphFilterIndex);
}

bool TGForm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyRelease && (watched == GraphYMax || watched == GraphYMin))
        GraphKeyUp();
    return QWidget::eventFilter(watched, event);
}

void TGForm::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    FormShow();
}

// Handlers still to be given their work.
void TGForm::GraphAddClick() {}
void TGForm::LMDButton1Click() {}
void TGForm::AutoZoombtnClick() {}
void TGForm::SaveArchClick() {}
void TGForm::LoadArchClick() {}
void TGForm::TableTimerTimer() {}
void TGForm::TimerTimer() {}
void TGForm::ChartMenuPopup(const QPoint &) {}
void TGForm::ZoommenuClick() {}
void TGForm::firstClick() {}
void TGForm::secondClick() {}
void TGForm::DeleteGraphicClick() {}
void TGForm::ColorChangeClick() {}
void TGForm::GraphAutoZoomClick() {}
void TGForm::EraseGraphClick() {}
void TGForm::ttempRightClickCell(int, int) {}
void TGForm::GraphKeyUp() {}
void TGForm::DateChange() {}
void TGForm::GraphFilterDropDown() {}
void TGForm::GraphFilterSelect() {}
void TGForm::FullchartMouseMove(QMouseEvent *) {}
void TGForm::FullchartMouseDown(QMouseEvent *) {}
void TGForm::FullchartMouseUp(QMouseEvent *) {}
void TGForm::FullchartMouseWheel(QWheelEvent *) {}
void TGForm::FullchartClickSeries(QCPAbstractPlottable *, QMouseEvent *) {}
void TGForm::FormShow() {}

}  // namespace dravik
