#pragma once

// The main window MainForm: the main menu, the summary table on the "Общее" tab and
// the value and time filter with the measurement table on the "Таблица" tab. The
// filter controls mirror MainWindowState.

#include <QMainWindow>
#include <functional>

class QAction;
class QFileSystemWatcher;
class QTimer;
class QCheckBox;
class QDateEdit;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimeEdit;

namespace dravik {

struct Workspace;
class TextGridModel;

class TMainForm final : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(Workspace &workspace, QWidget *parent = nullptr);

    // The windows the menu opens; set once all windows exist.
    // The windows the menu opens, and the chart window's pointer-time panel, which takes
    // the focus before a radio import.
    void setWindows(QWidget *chartWindow, QWidget *configuratorWindow,
                    QWidget *chartTimePanel = nullptr);

    Workspace &workspace() const { return workspace_; }

    // Main menu.
    QAction *GraphShow = nullptr;
    QMenu *N3 = nullptr;
    QAction *Add = nullptr;
    QAction *AddRf = nullptr;
    QAction *FollowRf = nullptr;    // "Следить за архивом RF..."
    QTimer *FollowTimer = nullptr;  // 500 ms while an archive is followed
    QFileSystemWatcher *FollowWatcher = nullptr;
    QMenu *RecentMenu = nullptr;  // "Последние файлы"
    QAction *Print = nullptr;
    QMenu *N1 = nullptr;
    QAction *ExportAll = nullptr;
    QAction *ExportCsv = nullptr;  // "В CSV..."
    QAction *ConfigRF = nullptr;

    QTabWidget *PageControl = nullptr;

    // "Общее".
    QTableView *comtable = nullptr;
    TextGridModel *comtableModel = nullptr;
    QMenu *ComTableMenu = nullptr;
    QAction *ColorChange = nullptr;
    QAction *DelGraph = nullptr;
    QAction *DeleteAll = nullptr;

    // "Таблица".
    QLineEdit *FilterYMax = nullptr;
    QLineEdit *FilterYMin = nullptr;
    QCheckBox *FilterValueCheck = nullptr;
    QDateEdit *FilterXMaxDate = nullptr;
    QTimeEdit *FilterXMaxTime = nullptr;
    QDateEdit *FilterXMinDate = nullptr;
    QTimeEdit *FilterXMinTime = nullptr;
    QCheckBox *FilterDataCheck = nullptr;
    QPushButton *Filterbtn = nullptr;
    QPushButton *LMDButton1 = nullptr;
    QTableView *DataTable = nullptr;
    TextGridModel *DataTableModel = nullptr;

    // Handlers.
    void GraphShowClick();
    void AddClick();
    void AddRfClick();
    void FollowRfClick();
    // Reads what the followed archive gained; stops the checks once following ended.
    void checkFollowedFile();
    // Starts the watcher and the poll on the archive the workspace follows.
    void startFollowChecks();
    void PrintClick();
    // What "Печать" does; start-up installs it, since it needs the chart window.
    std::function<void()> printRequested;
    void ExportAllClick();
    void ExportCsvClick();
    // Lists the recent files when "Последние файлы" opens.
    void RecentMenuPopup();
    void ConfigRFClick();
    void ColorChangeClick();
    void DelGraphClick();
    void DeleteAllClick();
    void comtableRightClickCell(int row, int column);
    void FilterbtnClick();
    void LMDButton1Click();
    void DataTableSelectCell(int column, int row);

    // Key filter of FilterYMax and FilterYMin: returns whether the typed character is
    // discarded (never reaches the text).
    bool FilterKeyPress(QLineEdit *edit, QKeyEvent *event);

    // Copies MainWindowState into the filter controls without firing any handler.
    void updateControls();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenu();
    QWidget *createGeneralTab();
    QWidget *createTableTab();
    void connectControls();

    Workspace &workspace_;
    QWidget *chartWindow_ = nullptr;
    QWidget *configuratorWindow_ = nullptr;
    QWidget *chartTimePanel_ = nullptr;
};

}  // namespace dravik
