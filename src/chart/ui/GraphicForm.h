#pragma once

// The chart window GForm: the buttons on the left, the chart in the middle, the pointer
// time, the current-value table and the axis and filter controls on the right. The
// controls mirror ChartWindowState; handlers forward to the window-free operations.

#include <QStringList>
#include <QWidget>
#include <optional>

#include "chart/MeasuringCursors.h"

class QDateEdit;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QAction;
class QLabel;
class QPushButton;
class QTableView;
class QTimeEdit;
class QTimer;
class QMouseEvent;
class QWheelEvent;
class QCPAbstractPlottable;
class QCPItemRect;

namespace dravik {

struct Workspace;
class ChartView;
class CursorWindow;
class DropDownComboBox;
class StatisticsWindow;
class TextGridModel;

class TGForm final : public QWidget {
    Q_OBJECT
public:
    explicit TGForm(Workspace &workspace, QWidget *parent = nullptr);

    Workspace &workspace() const { return workspace_; }

    // Left panel.
    QPushButton *GraphAdd = nullptr;
    QPushButton *LMDButton1 = nullptr;
    QPushButton *AutoZoombtn = nullptr;
    QPushButton *SaveArch = nullptr;
    QPushButton *LoadArch = nullptr;

    // Centre.
    ChartView *Fullchart = nullptr;
    QMenu *ChartMenu = nullptr;
    QAction *Zoommenu = nullptr;
    QAction *CursorsItem = nullptr;      // "Курсоры"
    QAction *CursorsIntoView = nullptr;  // "Курсоры в видимую область"
    QAction *StatisticsItem = nullptr;   // "Статистика"
    QAction *CopyImage = nullptr;        // "Копировать изображение"
    QAction *SaveImage = nullptr;        // "Сохранить изображение..."
    StatisticsWindow *statisticsWindow = nullptr;
    CursorWindow *cursorWindow = nullptr;
    QMenu *SeriesMenu = nullptr;
    QAction *first = nullptr;
    QAction *second = nullptr;
    QAction *DeleteGraphic = nullptr;

    // Right panel.
    QLabel *TimePanel = nullptr;
    QLabel *FollowStatus = nullptr;        // "Слежение: 14:02:31, +12 строк"
    QPushButton *StopFollowing = nullptr;  // "Остановить слежение"
    QTableView *ttemp = nullptr;
    TextGridModel *ttempModel = nullptr;
    QMenu *TableMenu = nullptr;
    QAction *ColorChange = nullptr;
    QAction *GraphAutoZoom = nullptr;
    QAction *EraseGraph = nullptr;
    QLineEdit *GraphYMax = nullptr;
    QLineEdit *GraphYMin = nullptr;
    QDateEdit *GraphXMaxDate = nullptr;
    QTimeEdit *GraphXMaxTime = nullptr;
    QDateEdit *GraphXMinDate = nullptr;
    QTimeEdit *GraphXMinTime = nullptr;
    DropDownComboBox *GraphFilter = nullptr;

    QTimer *TableTimer = nullptr;  // 500 ms, one-shot: deferred refresh after range changes
    QTimer *Timer = nullptr;       // 20 ms, one-shot: update throttle of the current values

    // Handlers.
    void GraphAddClick();
    void LMDButton1Click();
    void AutoZoombtnClick();
    void SaveArchClick();
    void LoadArchClick();
    void TableTimerTimer();
    void TimerTimer();
    void ChartMenuPopup(const QPoint &point);
    void ZoommenuClick();
    void StatisticsClick();
    void CursorsClick();
    void CursorsIntoViewClick();
    void CopyImageClick();
    void SaveImageClick();
    void firstClick();
    void secondClick();
    void DeleteGraphicClick();
    void ColorChangeClick();
    void GraphAutoZoomClick();
    void EraseGraphClick();
    void ttempRightClickCell(int row, int column);
    // The editor of a cell: the segment list of a radio graph's parameter cell (its
    // entries), or nothing for the ordinary text editor.
    std::optional<QStringList> ttempGetEditorType(int row, int column) const;
    void ttempComboChange(int row, int position);
    void GraphKeyUp(QLineEdit *edit);
    // Returns whether the typed character is discarded (never reaches the text).
    bool FilterKeyPress(QLineEdit *edit, QKeyEvent *event);
    void DateChange();
    void GraphFilterDropDown();
    void GraphFilterSelect();
    void FullchartMouseMove(QMouseEvent *event);
    void FullchartMouseDown(QMouseEvent *event);
    void FullchartMouseUp(QMouseEvent *event);
    void FullchartMouseLeave();
    void FullchartMouseWheel(QWheelEvent *event);
    void FullchartClickSeries(QCPAbstractPlottable *plottable, QMouseEvent *event);
    void FormShow();

    // Copies ChartWindowState into the controls without firing any handler. Runs on
    // every handled pointer move, so it touches only controls whose value differs.
    void updateControls();

    // The dashed rectangle of the area zoom (hidden while the mode is off).
    QCPItemRect *zoomRectangle() const { return zoomRect_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QWidget *createLeftPanel();
    QWidget *createRightPanel();
    void createMenus();
    void createZoomRectangle();
    void connectControls();
    void installStateHooks();
    void routeWheelTurns();

    // The visible data curve within reach of `pos` (chart pixels), if any.
    QCPAbstractPlottable *plottableUnder(const QPointF &pos) const;
    void panTo(const QPoint &pos);
    void endAreaZoom(const QPoint &end);
    // The dragged cursor follows the pointer's column, kept inside the plotting area.
    void dragCursorTo(int x);
    // The arrow keys on the focused chart; returns whether the key moved a cursor.
    bool moveCursorByKey(QKeyEvent *event);
    void showZoomRectangle(bool shown);
    // One zoom step per notch of the wheel, whichever widget received it.
    void wheelTurned(QWheelEvent *event);

    Workspace &workspace_;
    QCPItemRect *zoomRect_ = nullptr;
    // Panning: a left drag that began on the plot background, and where it was last.
    bool panning_ = false;
    QPoint panFrom_;
    // The measuring cursor a left press took, until its release.
    std::optional<CursorId> draggedCursor_;
    // Wheel turns not yet amounting to a whole notch.
    int wheelRest_ = 0;
};

}  // namespace dravik
