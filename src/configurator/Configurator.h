#pragma once

// The configurator without its window: the channel table and the receiver's own copy of
// it, their colour tables, the selection boxes, the archive times, the mode, the wait for
// the receiver, and every operation the window's buttons, editors and timers start. The
// window shows this state and passes the user's actions in.

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>

#include "common/TextGrid.h"
#include "data/ConfigLogFormat.h"

namespace dravik {

class Dialogs;
class DevicePaths;
class ProgressState;

enum class ConfigMode { Immediate = 0, Deferred = 1 };  // the items of "Режим автоконфигурации"

// Colours as red + 256 * green + 65536 * blue.
inline constexpr int colorWhite = 0xFFFFFF;
inline constexpr int colorYellow = 0x00FFFF;
inline constexpr int colorRed = 0x0000FF;
inline constexpr int colorGreen = 0x008000;
inline constexpr int colorBlack = 0x000000;

// The editor a cell of the channel table gets when the user starts editing it.
struct CellEditor {
    enum class Kind { None, SpinBox, UnitList };
    Kind kind = Kind::None;
    int minimum = 0;
    int maximum = 0;
    int step = 1;
};

// Seconds the program waits for the receiver's new config.log.
inline constexpr int deviceWaitSeconds = 480;
// The first ticks of the wait do not look for the file: the receiver removes it first.
inline constexpr int deviceWaitQuietTicks = 10;

class Configurator final {
public:
    Configurator(Dialogs &dialogs, DevicePaths &paths, ProgressState &progress);

    // Tables: column 0 the captions, row 0 the header row, columns 1..n the channels.
    TextGrid conftable{configRows, receiverChannels + 1};
    TextGrid mirror{configRows, receiverChannels + 1};  // config.log as the receiver wrote it
    TextGrid namedat{4, 2};                             // "Имя", "ID", "Дата", "Путь"

    // Colour tables, indexed [channel column - 1][row].
    using ColorTable = std::array<std::array<int, configRows>, receiverChannels>;
    ColorTable backColor{};
    ColorTable fontColor{};
    std::array<int, receiverChannels> unitCode{};

    // Selection boxes of row 0: columns 0 (select all) to boxCount - 1 have one.
    int boxCount = 0;
    std::array<bool, receiverChannels + 1> checked{};

    int channelCount = 0;
    QDateTime configAge;  // config.log's modification time when conftable was loaded
    ArchiveTimes times;   // what the five time pickers hold
    ConfigMode mode = ConfigMode::Deferred;
    bool saveEnabled = false;      // "Сохранить"
    bool saveTimeEnabled = false;  // "Запись"

    // The wait for the receiver.
    bool waiting = false;
    int waitCounter = 0;
    QString configPath;

    // The computer's clock; tests set a fixed one.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // --- Files (the device directory and config.log) ---
    // The path of "config.log" or "autoconfig.log": recorded in path.ini, found beside the
    // recorded config.log (autoconfig.log only), or asked of the user. Empty when none.
    QString FindDeviceFile(const QString &deviceFileName, bool loadTable);
    enum class Target { Conftable, Mirror };
    // Fills the target table from config.log; false (after a message) when it cannot.
    bool LoadConfigTable(const QString &path, Target target);
    // The window is shown: reload everything from config.log and compare.
    void reloadOnShow();
    // "Выбрать": the user picks another config.log.
    void chooseConfigLog();
    // Colours cleared, config.log at `path` into both tables, every selection box off.
    // False (after the load's message) when either table could not be loaded.
    bool loadBothTables(const QString &path);

    // --- The channel table ---
    CellEditor editorFor(int column, int row) const;
    // A unit was chosen from the list in column `column`.
    void chooseUnit(int column, int unitIndex);
    // An edit of cell (column, row) ended with `text` in the cell.
    void finishEdit(int column, int row, const QString &text);
    void MarkEditedCell(int column, int row);
    // The user set a selection box (column 0 selects or clears them all).
    void clickCheckBox(int column, bool on);
    void UpdateSaveEnabled();
    void chooseMode(ConfigMode newMode);
    void ResetCellColors(bool keepEdited);
    bool ValidateTable();
    // The autoconfig.log line of channel column `column`, or nothing (after a message
    // and marking the cell red) when a value does not fit its field.
    std::optional<QString> FormatChannelLine(int column);

    // --- Saving and waiting ---
    // "Сохранить": autoconfig.log, and in immediate mode config.log and the wait.
    struct SaveResult {
        bool requestWritten = false;  // autoconfig.log
        bool configWritten = false;   // config.log with the asterisk (immediate mode)
    };
    SaveResult saveRequest();
    // One second of the wait.
    void waitTick();
    // "Отмена" on the waiting window, or the wait's own end.
    void endWait();

    // --- Comparing ---
    bool CheckAutoconfigLine(const RadioLines &lines, int index, AutoconfigFields &fields);
    void CompareWithDevice();
    // "Сверить".
    void compareOnRequest();

    // --- Archive times and clock ---
    // A time picker changed.
    void editArchiveTimes(const ArchiveTimes &newTimes);
    // "Запись": the pickers' times into config.log.
    void saveArchiveTimes();
    // "Синхронизация": config.log rewritten unchanged, with a fresh modification time.
    void rewriteConfigLog();
    // The clock row of namedat.
    void showClock();

    // Starts (true) or stops (false) the one-second timer of the wait; the window owns it.
    std::function<void(bool)> waitTimer;

private:
    void repaint();
    void createCheckBoxes();
    // conftable was reloaded from config.log: no cell stays marked as edited, no channel
    // stays selected and "Сохранить" waits for the next edit.
    void forgetEdits();
    // Every value of the request fits its field of autoconfig.log; else the cells are
    // marked red and the user is told.
    bool requestFitsFields();
    void startWait(const QString &path);
    void fillTarget(const ConfigLog &log, Target target);
    void clearChannelColumns(TextGrid &grid);
    // config.log as recorded in path.ini (no fall-back, no dialog), or empty.
    QString recordedConfigLog() const;
    // Records a config.log the user picked; an autoconfig.log recorded for another folder
    // is dropped, so that the request beside this config.log is the one compared.
    void recordConfigLog(const QString &path);
    // The lines of config.log or autoconfig.log (no more than configFileLimit bytes), or
    // nothing after an error message naming the file.
    std::optional<RadioLines> readLines(const QString &path);
    bool writeLines(const QString &path, const QByteArray &bytes);

    Dialogs &dialogs_;
    DevicePaths &paths_;
    ProgressState &progress_;
    QString openFilter_;  // the open dialog's filter as FindDeviceFile last set it
};

}  // namespace dravik
