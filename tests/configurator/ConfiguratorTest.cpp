// The configurator without its window: finding the files, loading both tables, the
// editors and their repairs, the colours, the selection, validation, saving in both
// modes, the wait tick by tick, the comparison and the archive times.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "common/FileAccess.h"
#include "common/ProgressState.h"
#include "common/ScriptedDialogs.h"
#include "configurator/Configurator.h"
#include "configurator/DevicePaths.h"
#include "support/ConfigLogBuilder.h"

namespace dravik::test {
namespace {

// Fixture for the configurator without its window. Each test gets its own temporary folder with
// device/ and settings/ inside, a scripted dialogs double that records messages and answers file
// questions from a queue, and a Configurator wired to them. Members are built in declaration
// order, so dir exists before paths takes a file path from it, and dialogs, paths and progress all
// exist before configurator is built.
class ConfiguratorTest : public ::testing::Test {
public:
    // The test stops at once if the temporary folder could not be made. The configurator's clock
    // is pinned, so the dates it writes can be checked exactly: an immediate save, for example,
    // stamps 12.12.2026 10:20:30 into config.log.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        configurator.now = [] { return QDateTime(QDate(2026, 12, 12), QTime(10, 20, 30)); };
    }

    // Every receiver file lives under device/ in the temporary folder, so autoconfig.log always
    // lies beside config.log unless a test picks another folder on purpose.
    QString device(const QString &name) const {
        return dir.filePath(QStringLiteral("device/") + name);
    }
    QString configLog() const { return device(QStringLiteral("config.log")); }
    QString autoconfigLog() const { return device(QStringLiteral("autoconfig.log")); }

    // Writes config.log with these channels and records it in path.ini.
    void receiverHas(const std::vector<ConfigChannel> &channels,
                     const QString &dateLine = QStringLiteral("Дата        12.12.2026 10:00:00")) {
        // Each ConfigChannel becomes one channel column of the file. The default date line carries
        // no '*' mark, unlike the one an immediate save writes.
        writeTextFile(configLog(), configLogBytes(configLogLines(channels, dateLine)));
        // record reports a value only when it fails, so false means the path was stored. An ASSERT
        // inside a helper returns only from the helper, so the calling test keeps running after
        // such a failure.
        ASSERT_FALSE(paths.record(QStringLiteral("config.log"), configLog()));
    }
    // Receiver's config.log, loaded as the window does when it is shown.
    void shown(const std::vector<ConfigChannel> &channels) {
        receiverHas(channels);
        // Fills both the visible table and its hidden copy. Later edits and comparisons are judged
        // against that copy.
        configurator.loadBothTables(configLog());
        // Forgets the dialogs the load showed, so each test sees only the messages caused by its
        // own steps.
        dialogs.shown.clear();
    }
    void writeRequest(const QStringList &lines) {
        // The request is encoded with the same builder as config.log, so both files share one line
        // format and line ending.
        writeTextFile(autoconfigLog(), configLogBytes(lines));
    }
    // autoconfig.log asking for these channels, placeholders after them.
    static QStringList requestLines(const QStringList &channelLines) {
        // A request always has 16 lines. One channel line, for example, gets 15 placeholders after
        // it. A list already longer than 16 is left as it is.
        QStringList lines = channelLines;
        while (lines.size() < 16)
            lines.append(placeholderLine());
        return lines;
    }
    // Moves config.log's modification time, as a rewrite by the receiver would.
    void touchConfigLog(int seconds) {
        // setFileTime needs an open file. ReadWrite opens it without truncating the content.
        QFile file(configLog());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The shift is relative to the current time. +5 makes the file newer than the age recorded
        // at load, and -3600 makes it an hour older.
        ASSERT_TRUE(file.setFileTime(QFileInfo(configLog()).lastModified().addSecs(seconds),
                                     QFileDevice::FileModificationTime));
    }
    // Table columns are 1-based because column 0 holds the row names, while the colour arrays are
    // 0-based per channel. back(2, RowUnit), for example, reads backColor[1][RowUnit]. unitCode
    // and the other per-channel arrays use the same shift.
    int back(int column, int row) const {
        return configurator.backColor[size_t(column - 1)][size_t(row)];
    }
    int font(int column, int row) const {
        return configurator.fontColor[size_t(column - 1)][size_t(row)];
    }
    // conftable.text takes row first, while these helpers take column first.
    QString cell(int column, int row) const { return configurator.conftable.text(row, column); }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // path.ini sits in the temporary folder, so tests never touch real settings. Deleting the file
    // forgets every record.
    DevicePaths paths{dir.filePath(QStringLiteral("settings/path.ini"))};
    ProgressState progress;
    // Declared last, so it is built after the three objects it is given.
    Configurator configurator{dialogs, paths, progress};
};

// --- Finding the files ---

TEST_F(ConfiguratorTest, RecordedConfigLogIsTakenWithoutAsking) {
    // A single default channel is enough. The asserts below read the name table that the lookup
    // fills from the file's header.
    receiverHas({{}});
    // With true, the lookup also fills namedat (rows 0, 1 and 3 of column 1) and channelCount.
    // Elsewhere it is called with false and only the returned path is checked.
    EXPECT_EQ(configurator.FindDeviceFile(QStringLiteral("config.log"), true), configLog());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(configurator.namedat.text(3, 1), configLog());
    EXPECT_EQ(configurator.namedat.text(0, 1), "ND-3A");
    EXPECT_EQ(configurator.namedat.text(1, 1), "000123");
    // One channel column in the file gives a count of 1.
    EXPECT_EQ(configurator.channelCount, 1);
}

TEST_F(ConfiguratorTest, MissingOrGoneFileIsAskedForAndItsNameChecked) {
    struct Case {
        const char *name;
        bool recordGoneFile;
        QString picked;
        QString result;
        QStringList messages;
    };
    const QString good = dir.filePath(QStringLiteral("other/config.log"));
    const QString wrong = dir.filePath(QStringLiteral("other/Config.log"));
    // The first message of every case: the file is asked for before anything is picked.
    const QString notFound = QStringLiteral("config.log НЕ обнаружен! Укажите путь к файлу");
    const Case cases[] = {
        {"not recorded, right name", false, good, good, {notFound}},
        {"recorded file deleted", true, good, good, {notFound}},
        {"name differs in case",
         false,
         wrong,
         QString(),
         {notFound, QStringLiteral("Открываемый файл не является config.log")}},
    };
    // Each case runs on a clean path.ini and its own configurator, so nothing recorded or queued
    // carries over between cases.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets whatever the previous case recorded.
        QFile::remove(paths.iniPath());
        if (c.recordGoneFile) {
            // Records a path under device/gone that was never created, so the record exists but
            // its file does not.
            ASSERT_FALSE(paths.record(QStringLiteral("config.log"), device("gone/config.log")));
        }
        // A dialogs double of its own per case keeps each answer queue and message list separate.
        // The fixture's dialogs are not used here.
        ScriptedDialogs asked;
        asked.fileAnswers.push_back(c.picked);
        Configurator fresh(asked, paths, progress);
        // Only a file named exactly config.log is accepted. Config.log differs only in case, so it
        // yields an empty result and a second message.
        EXPECT_EQ(fresh.FindDeviceFile(QStringLiteral("config.log"), false), c.result);
        EXPECT_EQ(asked.messages(), c.messages);
        // A rejected pick is not asked for again: every case shows exactly one open-file dialog.
        EXPECT_EQ(asked.dialogCount(ScriptedDialogs::Kind::OpenFile), 1);
        // Only a file of the right name is recorded.
        const auto recorded = paths.recorded(QStringLiteral("config.log"));
        // For a rejected pick, the record may be absent or hold something else. It must only not
        // be the picked path, hence EXPECT_NE instead of a check for emptiness.
        if (c.result.isEmpty())
            EXPECT_NE(recorded, std::optional<QString>(c.picked));
        else
            EXPECT_EQ(recorded, std::optional<QString>(c.result));
    }
}

TEST_F(ConfiguratorTest, AutoconfigBesideTheRecordedConfigLogIsFoundWithoutAsking) {
    receiverHas({{}});
    writeRequest(requestLines({}));
    // Snapshot of path.ini taken before the lookup. Comparing it afterwards proves that finding
    // autoconfig.log beside config.log records nothing new.
    const QByteArray ini = readTextLines(paths.iniPath()).join('\n').toUtf8();
    EXPECT_EQ(configurator.FindDeviceFile(QStringLiteral("autoconfig.log"), false),
              autoconfigLog());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(readTextLines(paths.iniPath()).join('\n').toUtf8(), ini);
}

// --- Loading ---

// A config.log picked by hand in another folder drops the autoconfig.log picked by hand
// for the old one, so the comparison reads the request beside the new config.log; one
// picked in the same folder keeps it.
TEST_F(ConfiguratorTest, PickedConfigLogDropsAnAutoconfigOfAnotherFolder) {
    struct Case {
        const char *name;
        QString requestFolder;  // where the hand-picked autoconfig.log is
        bool byChange;          // "Выбрать", else asked for by the search
        bool keyKept;
    };
    const Case cases[] = {
        {"Выбрать, another folder", QStringLiteral("old"), true, false},
        {"asked for, another folder", QStringLiteral("old"), false, false},
        {"Выбрать, same folder", QStringLiteral("device"), true, true},
    };
    const QString autoconfigKey = QStringLiteral("autoconfig.log");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(paths.iniPath());
        // config.log is rewritten each case. The previous case's pick left it recorded, but
        // path.ini was removed just above.
        writeTextFile(configLog(), configLogBytes(configLogLines({{}})));
        // The request beside config.log asks for what the receiver holds: all green.
        writeRequest(requestLines({QStringLiteral("01*05  00123 10 0 2 0000 0100 ")}));
        // When requestFolder is device, the picked path is the request beside config.log itself,
        // so no second request is written.
        const QString picked = dir.filePath(c.requestFolder + QStringLiteral("/autoconfig.log"));
        // The request in old/ names channel 06, sensor 00999 and period 20. Reading it would turn
        // the compared cells red, not green.
        if (c.requestFolder != QLatin1String("device"))
            writeTextFile(
                picked,
                configLogBytes(requestLines({QStringLiteral("01*06  00999 20 1 1 0000 0100 ")})));
        ASSERT_FALSE(paths.record(autoconfigKey, picked));
        // An unrelated key shows that only the autoconfig.log record is dropped, not the whole
        // file.
        ASSERT_FALSE(paths.record(QStringLiteral("settings-only"), QStringLiteral("kept")));

        ScriptedDialogs asked;
        Configurator fresh(asked, paths, progress);
        // Queued after the configurator is built. Answers are taken only when a dialog opens.
        asked.fileAnswers.push_back(configLog());
        if (c.byChange) {
            fresh.chooseConfigLog();
        } else {
            // path.ini has no config.log record at this point, so the search asks and takes the
            // queued answer.
            EXPECT_EQ(fresh.FindDeviceFile(QStringLiteral("config.log"), false), configLog());
            fresh.CompareWithDevice();
        }
        EXPECT_EQ(paths.recorded(QStringLiteral("config.log")), std::optional(configLog()));
        // The record survives only when the pick lies in the same folder as the new config.log.
        EXPECT_EQ(paths.recorded(autoconfigKey).has_value(), c.keyKept);
        EXPECT_EQ(paths.recorded(QStringLiteral("settings-only")),
                  std::optional(QStringLiteral("kept")));
        // Green on the period and the sensor ID proves that the comparison read
        // device/autoconfig.log, whose line matches the default channel, and not the request in
        // old/.
        EXPECT_EQ(fresh.fontColor[0][RowPeriod], colorGreen);
        EXPECT_EQ(fresh.fontColor[0][RowSensorId], colorGreen);
        EXPECT_EQ(asked.dialogCount(ScriptedDialogs::Kind::Error), 0);
    }
}

TEST_F(ConfiguratorTest, LoadFillsTheTableAndTheTimePickers) {
    // The cleared lower and upper strings leave both bound cells empty in the file.
    ConfigChannel noBounds;
    noBounds.lower.clear();
    noBounds.upper.clear();
    receiverHas({{}, noBounds});
    // Set beforehand so the assert below shows that a load turns it off.
    configurator.saveTimeEnabled = true;
    ASSERT_TRUE(configurator.LoadConfigTable(configLog(), Configurator::Target::Conftable));
    // Three columns: the row-name column plus one column per channel.
    EXPECT_EQ(configurator.conftable.columnCount(), 3);
    EXPECT_EQ(cell(1, RowSensorId), "123");
    EXPECT_EQ(cell(2, RowLowerBound), "");
    EXPECT_EQ(cell(1, RowUnit), "oC");
    // The time pickers are filled from the header lines of config.log, with the builder's default
    // archive start and period.
    EXPECT_EQ(configurator.times.startDate, QDate(2012, 6, 25));
    EXPECT_EQ(configurator.times.period, QTime(0, 1, 0));
    // configAge keeps the file's modification time at load. touchConfigLog moves the file past it,
    // as a rewrite by the receiver would.
    EXPECT_EQ(configurator.configAge, QFileInfo(configLog()).lastModified());
    EXPECT_FALSE(configurator.saveTimeEnabled);
    // The hidden copy is filled alone.
    EXPECT_EQ(configurator.mirror.text(RowSensorId, 1), "");
}

TEST_F(ConfiguratorTest, HeaderBlockFailureEmptiesTheChannelColumns) {
    // Both tables are loaded first, so the assert on the visible table below can show that it
    // survives a failed load of the mirror.
    shown({{}, {}});
    QStringList lines = configLogLines({{}, {}});
    // A broken first line breaks the header block.
    lines[0] = QStringLiteral("x");
    writeTextFile(configLog(), configLogBytes(lines));
    EXPECT_FALSE(configurator.LoadConfigTable(configLog(), Configurator::Target::Mirror));
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Ошибка в формате Config.log. Загрузка невозможна, проверьте формат!"});
    // Only the channel columns are emptied. Column 0 keeps its row names.
    EXPECT_EQ(configurator.mirror.text(RowSensorId, 1), "");
    EXPECT_EQ(configurator.mirror.text(RowSensorId, 0), "Sensor ID");
    EXPECT_EQ(cell(1, RowSensorId), "123");  // the other table is untouched
}

TEST_F(ConfiguratorTest, UnreadableValueChangesNothingAndNamesFileAndLine) {
    shown({{}, {}});
    QStringList lines = configLogLines({{}, {}});
    // The ninth line (index 8) carries the unreadable period. The earlier Sensor ID line is
    // changed to valid values that must still not be applied.
    lines[8] = QStringLiteral("Период передачи 20 NoCon");
    lines[7] = QStringLiteral("Sensor ID 555 556");
    writeTextFile(configLog(), configLogBytes(lines));
    EXPECT_FALSE(configurator.LoadConfigTable(configLog(), Configurator::Target::Conftable));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(configLog()));
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("строка №9")));
    // The table still shows 123 and not 555: a load applies nothing unless every value reads.
    EXPECT_EQ(cell(1, RowSensorId), "123");
    EXPECT_EQ(cell(1, RowPeriod), "10");
}

// config.log and autoconfig.log are a few kilobytes: a file over the limit is refused by
// name before it is read (a file of millions of empty lines would take the memory), one
// at the limit is read as always.
TEST_F(ConfiguratorTest, FilesOverTheSizeLimitAreRefusedByName) {
    shown({{}});
    // A channel whose sensor ID is 777, so the reload at the limit is visible in the table.
    QByteArray bytes = configLogBytes(configLogLines({{QStringLiteral("1"), "777"}}));
    // Pads with newlines up to exactly configFileLimit bytes: the limit minus the bytes already
    // there.
    bytes.append(QByteArray(configFileLimit - bytes.size(), '\n'));
    writeTextFile(configLog(), bytes);
    EXPECT_TRUE(configurator.LoadConfigTable(configLog(), Configurator::Target::Conftable));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(cell(1, RowSensorId), "777");

    // A whole file placed in front of the padded bytes pushes the size past the limit.
    writeTextFile(configLog(), configLogBytes(configLogLines({{}})) + bytes);
    EXPECT_FALSE(configurator.LoadConfigTable(configLog(), Configurator::Target::Conftable));
    // The size is measured after the write, because the message quotes it through byteCountText.
    const qint64 size = QFileInfo(configLog()).size();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Ошибка в формате файла \"%1\": в нём %2, а в "
                                         "config.log и autoconfig.log бывает не больше 1048576 "
                                         "байт. Проверьте формат!")
                              .arg(configLog(), byteCountText(size))});
    EXPECT_EQ(cell(1, RowSensorId), "777");  // unchanged

    shown({{}});
    // Period 30 differs from the file's 10. Any reload or colouring caused by the comparison would
    // therefore show.
    configurator.finishEdit(1, RowPeriod, QStringLiteral("30"));
    // configFileLimit extra lines, each ending in at least one byte, make the request larger than
    // the limit.
    writeRequest(requestLines({}) + QStringList(configFileLimit, QString()));
    configurator.compareOnRequest();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(
        QStringLiteral("Ошибка в формате файла \"%1\"").arg(autoconfigLog())));
    EXPECT_EQ(font(1, RowPeriod), colorBlack);  // nothing compared
}

TEST_F(ConfiguratorTest, ShowWithoutConfigLogWarnsAndKeepsTheTables) {
    // A nullopt answer stands for a cancelled file dialog.
    dialogs.fileAnswers.push_back(std::nullopt);
    configurator.reloadOnShow();
    // First the request for a path, then the failure, and no load after it.
    EXPECT_EQ(dialogs.messages(), QStringList({"config.log НЕ обнаружен! Укажите путь к файлу",
                                               "Не удалось найти config.log"}));
}

TEST_F(ConfiguratorTest, ShowLoadsBothTablesCreatesBoxesAndCompares) {
    receiverHas({{}, {}});
    // The first line matches the default channel. The second asks for period 20 against the
    // receiver's 10, so column 1 turns green and column 2 red.
    writeRequest(requestLines({QStringLiteral("01*05  00123 10 0 2 0000 0100 "),
                               QStringLiteral("01*05  00123 20 0 2 0000 0100 ")}));
    configurator.reloadOnShow();
    EXPECT_TRUE(dialogs.shown.empty());
    // One box per channel plus box 0, which selects all channels.
    EXPECT_EQ(configurator.boxCount, 3);
    // The hidden copy is filled on show as well, not only the visible table.
    EXPECT_EQ(configurator.mirror.text(RowPeriod, 2), "10");
    EXPECT_EQ(font(1, RowPeriod), colorGreen);
    EXPECT_EQ(font(2, RowPeriod), colorRed);
}

// --- Editors, repairs, colours and selection ---

TEST_F(ConfiguratorTest, EditorsFollowTheRowAndTheBoundsTheReceiverHas) {
    ConfigChannel noBounds;
    noBounds.lower.clear();
    noBounds.upper.clear();
    shown({{}, noBounds});
    using Kind = CellEditor::Kind;
    struct Case {
        int column;
        int row;
        Kind kind;
        int minimum;
        int maximum;
    };
    // Column 2 has no bounds, so its decimal code and bounds get no editor. Column 3 lies beyond
    // the channels and column 0 holds the row names.
    const Case cases[] = {
        {1, RowConfiguration, Kind::None, 0, 0},
        {1, RowSensorId, Kind::None, 0, 0},
        {1, RowPeriod, Kind::SpinBox, 1, 60},
        {1, RowChannelNumber, Kind::SpinBox, 0, 99},
        {1, RowSymbol, Kind::None, 0, 0},
        {1, RowDecimalCode, Kind::SpinBox, 0, 3},
        {1, RowLowerBound, Kind::SpinBox, -999, 9999},
        {1, RowUpperBound, Kind::SpinBox, -999, 9999},
        {1, RowMeasured, Kind::None, 0, 0},
        {1, RowUnit, Kind::UnitList, 0, 0},
        {2, RowDecimalCode, Kind::None, 0, 0},
        {2, RowLowerBound, Kind::None, 0, 0},
        {2, RowUpperBound, Kind::None, 0, 0},
        {3, RowPeriod, Kind::None, 0, 0},
        {0, RowPeriod, Kind::None, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " row " << c.row);
        const CellEditor editor = configurator.editorFor(c.column, c.row);
        EXPECT_EQ(editor.kind, c.kind);
        // Ranges are checked only for spin boxes. The other kinds carry none.
        if (c.kind == Kind::SpinBox) {
            EXPECT_EQ(editor.minimum, c.minimum);
            EXPECT_EQ(editor.maximum, c.maximum);
        }
    }
    // The decimal code follows the visible lower bound; the bounds the receiver's copy.
    configurator.finishEdit(1, RowLowerBound, QString());
    EXPECT_EQ(configurator.editorFor(1, RowDecimalCode).kind, Kind::None);
    EXPECT_EQ(configurator.editorFor(1, RowLowerBound).kind, Kind::SpinBox);
}

TEST_F(ConfiguratorTest, EditsAreRepairedIntoTheirRanges) {
    shown({{}});
    struct Case {
        int row;
        const char *typed;
        const char *kept;
    };
    // The cases run in order on the same cells. An out-of-range value is replaced with 1, not
    // clamped: 75 in the period becomes 1, not 60. An in-range value such as 60 is kept. An empty
    // upper bound stays empty.
    const Case cases[] = {
        {RowPeriod, "75", "1"},         {RowPeriod, "0", "1"},
        {RowPeriod, "60", "60"},        {RowChannelNumber, "0", "0"},
        {RowChannelNumber, "100", "1"}, {RowDecimalCode, "4", "1"},
        {RowLowerBound, "-10000", "1"}, {RowLowerBound, "-9999", "-9999"},
        {RowUpperBound, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        configurator.finishEdit(1, c.row, QString::fromUtf8(c.typed));
        EXPECT_EQ(cell(1, c.row), c.kept);
    }
    // Repairs happen silently, with no dialog.
    EXPECT_TRUE(dialogs.shown.empty());
    // A text that is not an integer is left in the cell and reported, not repaired.
    configurator.finishEdit(1, RowPeriod, QStringLiteral("1x"));
    EXPECT_EQ(cell(1, RowPeriod), "1x");
    EXPECT_EQ(dialogs.messages(), QStringList{"«1x» не является целым числом."});
}

TEST_F(ConfiguratorTest, EditedCellsTurnYellowAndSelectTheirChannel) {
    shown({{}, {}});
    configurator.finishEdit(1, RowPeriod, QStringLiteral("20"));
    EXPECT_EQ(back(1, RowPeriod), colorYellow);
    // checked[0] belongs to the select-all box, so checked[1] is channel 1.
    EXPECT_TRUE(configurator.checked[1]);
    EXPECT_FALSE(configurator.checked[2]);
    EXPECT_TRUE(configurator.saveEnabled);

    // Restoring config.log's value turns the cell white and the channel off again.
    configurator.finishEdit(1, RowPeriod, QStringLiteral("10"));
    EXPECT_EQ(back(1, RowPeriod), colorWhite);
    EXPECT_FALSE(configurator.checked[1]);
    EXPECT_FALSE(configurator.saveEnabled);

    // A unit marks the unit and its symbol; choosing the old one again clears both.
    configurator.chooseUnit(2, 8);
    configurator.finishEdit(2, RowUnit, QStringLiteral("Hz"));
    EXPECT_EQ(cell(2, RowSymbol), "F");
    // Column 2 maps to index 1.
    EXPECT_EQ(configurator.unitCode[1], 8);
    EXPECT_EQ(back(2, RowUnit), colorYellow);
    EXPECT_EQ(back(2, RowSymbol), colorYellow);
    configurator.chooseUnit(2, 3);
    EXPECT_EQ(cell(2, RowSymbol), "R");
    EXPECT_EQ(configurator.unitCode[1], 3);
    // Code 0 and oC are what config.log holds, so both marks and the selection go away.
    configurator.chooseUnit(2, 0);
    configurator.finishEdit(2, RowUnit, QStringLiteral("oC"));
    EXPECT_EQ(back(2, RowUnit), colorWhite);
    EXPECT_EQ(back(2, RowSymbol), colorWhite);
    EXPECT_FALSE(configurator.checked[2]);
}

TEST_F(ConfiguratorTest, EditComparesWithTheReceiversLatestFile) {
    shown({{}});
    ConfigChannel changed;
    changed.period = QStringLiteral("20");
    // The receiver's file now holds period 20.
    writeTextFile(configLog(), configLogBytes(configLogLines({changed})));
    // Moving the time 5 seconds past configAge makes the configurator reread the file on the next
    // edit.
    touchConfigLog(5);
    // The hidden copy is refreshed to 20 first, so the edit equals the receiver's value and the
    // cell stays white and unselected.
    configurator.finishEdit(1, RowPeriod, QStringLiteral("20"));
    EXPECT_EQ(configurator.mirror.text(RowPeriod, 1), "20");
    EXPECT_EQ(back(1, RowPeriod), colorWhite);
}

TEST_F(ConfiguratorTest, WithoutRecordedConfigLogEditsAreNotCompared) {
    shown({{}});
    // The record still points here, but the file is gone.
    QFile::remove(configLog());
    configurator.finishEdit(1, RowPeriod, QStringLiteral("20"));
    // The text is kept, but with nothing to compare against there is no yellow and no selection.
    EXPECT_EQ(cell(1, RowPeriod), "20");
    EXPECT_EQ(back(1, RowPeriod), colorWhite);
    EXPECT_FALSE(configurator.checked[1]);
}

TEST_F(ConfiguratorTest, SelectAllAndTheSaveButtonRule) {
    shown({{}, {}, {}});
    EXPECT_FALSE(configurator.saveEnabled);
    // Box 0 selects all channels.
    configurator.clickCheckBox(0, true);
    // The first four entries: box 0 and the three channels.
    EXPECT_EQ(std::count(configurator.checked.begin(), configurator.checked.begin() + 4, true), 4);
    EXPECT_TRUE(configurator.saveEnabled);
    configurator.clickCheckBox(0, false);
    EXPECT_EQ(std::count(configurator.checked.begin(), configurator.checked.end(), true), 0);
    EXPECT_FALSE(configurator.saveEnabled);
    // Immediate mode allows saving with no channel selected. Such a save writes only config.log.
    configurator.chooseMode(ConfigMode::Immediate);
    EXPECT_TRUE(configurator.saveEnabled);
    configurator.chooseMode(ConfigMode::Deferred);
    EXPECT_FALSE(configurator.saveEnabled);
    configurator.clickCheckBox(2, true);
    EXPECT_TRUE(configurator.saveEnabled);
}

// --- Validation ---

TEST_F(ConfiguratorTest, ValidationStagesMarkEveryOffendingCell) {
    struct Case {
        const char *name;
        std::vector<std::tuple<int, int, QString>> cells;  // column, row, text
        std::vector<std::pair<int, int>> red;
        const char *message;
    };
    const Case cases[] = {
        {"empty cells in two channels",
         {{1, RowSensorId, ""}, {2, RowUnit, ""}},
         {{1, RowSensorId}, {2, RowUnit}},
         "Обнаружены пустые строки, сохранение невозможно!"},
        {"a text in a numeric row",
         {{2, RowChannelNumber, "x"}},
         {{2, RowChannelNumber}},
         "Неверный формат данных, сохранение невозможно!"},
        {"a unit with a capital O",
         {{1, RowUnit, "OC"}},
         {{1, RowUnit}},
         "Неправильно задана единица измерения! Выберите из выпадающего списка символа "
         "индикации и повторите попытку"},
        {"a symbol that does not fit the unit",
         {{2, RowUnit, "mA"}},
         {{2, RowSymbol}},
         "Неправильный или несоответствующий ед. изм. символ индикации! Выберите из "
         "выпадающего списка символ индикации и повторите попытку"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shown({{}, {}});
        // Texts are written straight into the table, bypassing finishEdit, so no repair or colour
        // is applied before validation.
        for (const auto &[column, row, text] : c.cells)
            configurator.conftable.setText(row, column, text);
        // Colours are cleared first, so the count below sees only what ValidateTable marks.
        configurator.ResetCellColors(false);
        EXPECT_FALSE(configurator.ValidateTable());
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.message)});
        // Counts red cells over both channel columns and all rows. This proves that no cell beyond
        // the expected ones was marked.
        int reds = 0;
        for (int column = 1; column <= 2; ++column)
            for (int row = 0; row < configRows; ++row)
                reds += back(column, row) == colorRed;
        EXPECT_EQ(reds, static_cast<int>(c.red.size()));
        for (const auto &[column, row] : c.red)
            EXPECT_EQ(back(column, row), colorRed);
    }
    // A matching unit and symbol pass every stage.
    shown({{}, {}});
    configurator.conftable.setText(RowUnit, 2, QStringLiteral("Hz"));
    configurator.conftable.setText(RowSymbol, 2, QStringLiteral("F"));
    EXPECT_TRUE(configurator.ValidateTable());
    // Validation also stores the code for column 2: Hz with F gives 8.
    EXPECT_EQ(configurator.unitCode[1], 8);
}

// --- Saving ---

TEST_F(ConfiguratorTest, DeferredSaveWritesTheRequestOnly) {
    ConfigChannel second;
    // The second channel gives the request line its formats: period 7, lower bound -5 and no upper
    // bound.
    second.sensorId = QStringLiteral("123");
    second.period = QStringLiteral("7");
    second.lower = QStringLiteral("-5");
    second.upper.clear();
    shown({{}, second, {}});
    // Snapshot proving that a deferred save leaves config.log untouched.
    const QByteArray config = readTextLines(configLog()).join('\n').toUtf8();
    // Only channel 2 is edited, so only channel 2 is selected.
    configurator.chooseUnit(2, 8);
    configurator.finishEdit(2, RowUnit, QStringLiteral("Hz"));
    ASSERT_TRUE(configurator.saveEnabled);
    const auto result = configurator.saveRequest();
    EXPECT_TRUE(result.requestWritten);
    EXPECT_FALSE(result.configWritten);
    EXPECT_TRUE(dialogs.shown.empty());
    // The selected channel's line carries '*' after 01, and the others a space. Period 7 is
    // written as 07, lower -5 as -005, the missing upper bound as 0000, and the unit code as 8.
    QStringList expected = {QStringLiteral("01 05  00123 10 0 2 0000 0100 "),
                            QStringLiteral("01*05  00123 07 8 2 -005 0000 "),
                            QStringLiteral("01 05  00123 10 0 2 0000 0100 ")};
    // Written as 16 lines, the same as a request padded by requestLines.
    EXPECT_EQ(readTextLines(autoconfigLog()), requestLines(expected));
    QFile file(autoconfigLog());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), 16 * 32);  // 30 characters and CR LF a line
    EXPECT_EQ(readTextLines(configLog()).join('\n').toUtf8(), config);
    // A deferred save never starts the wait.
    EXPECT_FALSE(configurator.waiting);
}

TEST_F(ConfiguratorTest, ImmediateSaveMarksConfigLogAndWaits) {
    shown({{}});
    configurator.chooseMode(ConfigMode::Immediate);
    // A new stop time that the save must write into config.log.
    configurator.times.stopTime = QTime(12, 0, 0);
    const auto result = configurator.saveRequest();
    EXPECT_TRUE(result.configWritten);
    EXPECT_FALSE(result.requestWritten);  // nothing selected: no autoconfig.log
    EXPECT_FALSE(QFile::exists(autoconfigLog()));
    const QStringList lines = readTextLines(configLog());
    // The date line gains '*' and the pinned current time.
    EXPECT_EQ(lines[2], "Дата   *    12.12.2026 10:20:30");
    // The stop line keeps its date and takes the new time.
    EXPECT_EQ(lines[4], "Stop   арх  26.06.2012 12:00:00");
    // Every line from index 6 on matches the file the receiver wrote.
    EXPECT_EQ(lines.mid(6), configLogLines({{}}).mid(6));
    EXPECT_TRUE(configurator.waiting);
    // The wait starts at 480. Each tick lowers it by one.
    EXPECT_EQ(configurator.waitCounter, 480);
    EXPECT_EQ(configurator.configPath, configLog());
    EXPECT_TRUE(progress.isOpen());
    EXPECT_EQ(progress.caption(), "Идет конфигурация прибора...");
    EXPECT_TRUE(progress.cancelVisible());
    EXPECT_TRUE(progress.timeVisible());
}

TEST_F(ConfiguratorTest, SaveRefusalsWriteNothing) {
    struct Case {
        const char *name;
        std::function<void(ConfiguratorTest &)> prepare;
        const char *message;
    };
    const Case cases[] = {
        {"a bound that is not a number",
         [](ConfiguratorTest &t) { t.configurator.conftable.setText(RowUpperBound, 1, "1x"); },
         "Неверный формат данных, сохранение невозможно!"},
        {"a bound too long for its field",
         [](ConfiguratorTest &t) { t.configurator.conftable.setText(RowLowerBound, 1, "-5000"); },
         "Значение не помещается в поле autoconfig.log, сохранение невозможно!"},
        {"a config.log that breaks off",
         [](ConfiguratorTest &t) {
             writeTextFile(t.configLog(), configLogBytes(configLogLines({{}}).mid(0, 12)));
         },
         nullptr},
        {"a config.log that lost its header",
         [](ConfiguratorTest &t) {
             QStringList lines = configLogLines({{}});
             lines[0] = QStringLiteral("x");
             writeTextFile(t.configLog(), configLogBytes(lines));
         },
         "Ошибка в формате Config.log. Сохранение невозможно, проверьте формат!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shown({{}});
        // Removed so that its absence afterwards proves no request was written.
        QFile::remove(autoconfigLog());
        // Immediate mode with channel 1 selected would write both files if the save went through.
        configurator.chooseMode(ConfigMode::Immediate);
        configurator.clickCheckBox(1, true);
        // The fault is prepared after the selection, so only the fault stops the save.
        c.prepare(*this);
        // Snapshot proving that config.log is left as it was.
        const QStringList before = readTextLines(configLog());
        const auto result = configurator.saveRequest();
        EXPECT_FALSE(result.requestWritten || result.configWritten);
        if (c.message) {
            EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.message)});
        } else {
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_TRUE(dialogs.messages()[0].contains(configLog()));
            EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("строке №12")));
            EXPECT_EQ(cell(1, RowSensorId), "123");  // the table keeps the user's edits
        }
        EXPECT_FALSE(QFile::exists(autoconfigLog()));
        EXPECT_EQ(readTextLines(configLog()), before);
        EXPECT_FALSE(configurator.waiting);
        // Returns to deferred mode before the next case loads its table.
        configurator.chooseMode(ConfigMode::Deferred);
    }
    // The header failure also empties the visible table's channel columns.
    EXPECT_EQ(cell(1, RowSensorId), "");
}

// --- The wait ---

TEST_F(ConfiguratorTest, WaitLooksForTheFileFromTheEleventhTick) {
    shown({{}});
    // A request that matches the default channel, so the comparison at the end of the wait is all
    // green.
    writeRequest(requestLines({QStringLiteral("01*05  00123 10 0 2 0000 0100 ")}));
    configurator.chooseMode(ConfigMode::Immediate);
    configurator.saveRequest();
    ASSERT_TRUE(configurator.waiting);
    // config.log is still there (the receiver has not removed it yet): ticks 1 to 10 pass.
    for (int tick = 1; tick <= 10; ++tick) {
        configurator.waitTick();
        ASSERT_TRUE(configurator.waiting) << tick;
    }
    // Ten ticks lower the counter from 480 to 470.
    EXPECT_EQ(progress.timeText(), "Время ожидания: 470");
    // The eleventh tick is the first that looks. The file is present, so the wait ends, the
    // progress window closes and the comparison runs.
    configurator.waitTick();
    EXPECT_FALSE(configurator.waiting);
    EXPECT_FALSE(progress.isOpen());
    EXPECT_FALSE(progress.cancelVisible());
    EXPECT_EQ(progress.timeText(), "");
    EXPECT_EQ(font(1, RowPeriod), colorGreen);  // compared at once
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ConfiguratorTest, WaitRunsOutAfter480Seconds) {
    shown({{}});
    configurator.chooseMode(ConfigMode::Immediate);
    configurator.saveRequest();
    // From here the file is never found.
    QFile::remove(configLog());  // the receiver took the request and never answered
    // 480 ticks bring the counter to 0 while the wait is still running.
    for (int tick = 1; tick <= 480; ++tick)
        configurator.waitTick();
    EXPECT_TRUE(configurator.waiting);
    EXPECT_EQ(progress.timeText(), "Время ожидания: 0");
    // One tick past zero ends the wait with the timeout message.
    configurator.waitTick();
    EXPECT_FALSE(configurator.waiting);
    EXPECT_EQ(dialogs.messages(), QStringList{"Истекло время ожидания прибора. Файл config.log не "
                                              "найден по заданной директори."});
    EXPECT_FALSE(progress.isOpen());
    EXPECT_FALSE(progress.timeVisible());
    EXPECT_FALSE(progress.cancelVisible());
}

TEST_F(ConfiguratorTest, CancelEndsTheWaitWithoutComparing) {
    shown({{}});
    bool timerRunning = false;
    // The hook records whether the configurator wants its timer running.
    configurator.waitTimer = [&timerRunning](bool running) { timerRunning = running; };
    configurator.chooseMode(ConfigMode::Immediate);
    configurator.saveRequest();
    // The save starts the timer.
    EXPECT_TRUE(timerRunning);
    configurator.waitTick();
    // Cancelling from the progress window stops the timer and ends the wait, with no comparison.
    progress.cancel();
    EXPECT_FALSE(timerRunning);
    EXPECT_FALSE(configurator.waiting);
    configurator.waitTick();  // a tick already queued does nothing
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(font(1, RowPeriod), colorBlack);
}

// --- Comparing ---

TEST_F(ConfiguratorTest, ComparisonColoursEachComparedCell) {
    // Matches the default channel field by field.
    const QString request = QStringLiteral("01*05  00123 10 0 2 0000 0100 ");
    struct Case {
        const char *name;
        ConfigChannel receiver;
        std::vector<int> redRows;
    };
    ConfigChannel period20;
    period20.period = QStringLiteral("20");
    ConfigChannel frequency;
    frequency.symbol = QStringLiteral("F");
    frequency.unit = QStringLiteral("Hz");
    // A refused period colours only its row red. A different unit colours both the symbol and the
    // unit, because code 0 does not fit F and Hz.
    const Case cases[] = {
        {"everything applied", {}, {}},
        {"the period refused", period20, {RowPeriod}},
        {"another unit", frequency, {RowSymbol, RowUnit}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shown({c.receiver});
        writeRequest(requestLines({request}));
        configurator.compareOnRequest();
        EXPECT_TRUE(dialogs.shown.empty());
        for (int row = 0; row < configRows; ++row) {
            // The Configuration and Measured rows are never compared and stay black.
            const bool compared = row != RowConfiguration && row != RowMeasured;
            const bool red = std::find(c.redRows.begin(), c.redRows.end(), row) != c.redRows.end();
            EXPECT_EQ(font(1, row), !compared ? colorBlack : red ? colorRed : colorGreen) << row;
        }
    }
    // Unit code 8 against "F" is green.
    shown({frequency});
    // Code 8 in the request fits the receiver's F and Hz.
    writeRequest(requestLines({QStringLiteral("01*05  00123 10 8 2 0000 0100 ")}));
    configurator.compareOnRequest();
    EXPECT_EQ(font(1, RowSymbol), colorGreen);
    EXPECT_EQ(font(1, RowUnit), colorGreen);
}

TEST_F(ConfiguratorTest, ComparisonSkipsMissingBoundsAndExtraRequestLines) {
    ConfigChannel noBounds;
    noBounds.lower.clear();
    noBounds.upper.clear();
    shown({noBounds});
    // The first line asks for a lower bound the receiver lacks. The second names a channel the
    // receiver does not have and is skipped.
    writeRequest(requestLines({QStringLiteral("01*05  00123 10 0 2 0050 0100 "),
                               QStringLiteral("01*07  00999 30 1 1 0000 0000 ")}));
    // Period 30 is edited, so the reload by the comparison can be seen turning it back to 10.
    configurator.finishEdit(1, RowPeriod, QStringLiteral("30"));
    configurator.compareOnRequest();
    // Bounds missing on the receiver's side are left uncompared, so they stay black, not red.
    EXPECT_EQ(font(1, RowLowerBound), colorBlack);
    EXPECT_EQ(font(1, RowUpperBound), colorBlack);
    EXPECT_EQ(font(1, RowSensorId), colorGreen);
    EXPECT_EQ(cell(1, RowPeriod), "10");  // the table shows the receiver's file again
}

// Every reload of the table from the receiver's file drops the edits' marks and the
// selection, so that "Сохранить" cannot re-send the receiver's own values; the
// comparison's colours of the reloaded values stay.
TEST_F(ConfiguratorTest, ReloadFromTheReceiverForgetsEditsAndSelection) {
    struct Case {
        const char *name;
        ConfigMode mode;
        std::function<void()> reload;
        bool compared;
    };
    // All four ways back to the receiver's file: compare, choose, the end of an immediate wait and
    // show.
    const Case cases[] = {
        {"Сверить", ConfigMode::Deferred, [this] { configurator.compareOnRequest(); }, true},
        {"Выбрать", ConfigMode::Deferred,
         [this] {
             dialogs.fileAnswers.push_back(configLog());
             configurator.chooseConfigLog();
         },
         true},
        {"end of the wait", ConfigMode::Immediate,
         [this] {
             configurator.saveRequest();
             ASSERT_TRUE(configurator.waiting);
             // Eleven ticks end the wait while config.log is present, as in the wait test.
             for (int tick = 1; tick <= 11; ++tick)
                 configurator.waitTick();
             ASSERT_FALSE(configurator.waiting);
         },
         true},
        {"show", ConfigMode::Deferred, [this] { configurator.reloadOnShow(); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shown({{}, {}});
        // Both request lines match the defaults, so the reload's comparison colours the cells
        // green.
        writeRequest(requestLines({QStringLiteral("01*05  00123 10 0 2 0000 0100 "),
                                   QStringLiteral("01*05  00123 10 0 2 0000 0100 ")}));
        configurator.chooseMode(c.mode);
        // Edits in both channels select both and turn their cells yellow before the reload.
        configurator.finishEdit(1, RowPeriod, QStringLiteral("20"));
        configurator.chooseUnit(2, 8);
        configurator.finishEdit(2, RowUnit, QStringLiteral("Hz"));
        ASSERT_EQ(back(1, RowPeriod), colorYellow);
        ASSERT_TRUE(configurator.checked[1] && configurator.checked[2]);
        ASSERT_TRUE(configurator.saveEnabled);

        c.reload();
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(cell(1, RowPeriod), "10");
        EXPECT_EQ(cell(2, RowUnit), "oC");
        // Every background is white again after the reload.
        for (int column = 1; column <= 2; ++column)
            for (int row = 0; row < configRows; ++row)
                EXPECT_EQ(back(column, row), colorWhite) << column << " " << row;
        EXPECT_EQ(std::count(configurator.checked.begin(), configurator.checked.end(), true), 0);
        EXPECT_FALSE(configurator.saveEnabled);
        // The comparison's font colour survives the reload, even though the edit marks do not.
        if (c.compared)
            EXPECT_EQ(font(1, RowSensorId), colorGreen);

        // The next edit enables "Сохранить" again, whatever the mode.
        configurator.finishEdit(1, RowChannelNumber, QStringLiteral("6"));
        EXPECT_TRUE(configurator.saveEnabled);
        EXPECT_TRUE(configurator.checked[1]);
        // Back to deferred, so the immediate case does not carry its mode into the next one.
        configurator.chooseMode(ConfigMode::Deferred);
        dialogs.shown.clear();
    }
}

TEST_F(ConfiguratorTest, EditedCellLosesTheComparisonsColour) {
    shown({{}});
    writeRequest(requestLines({QStringLiteral("01*05  00123 10 0 2 0000 0100 ")}));
    configurator.compareOnRequest();
    ASSERT_EQ(font(1, RowPeriod), colorGreen);
    ASSERT_EQ(font(1, RowUnit), colorGreen);
    configurator.finishEdit(1, RowPeriod, QStringLiteral("20"));
    // Changing the unit also changes the symbol, so both lose their colour.
    configurator.chooseUnit(1, 8);
    configurator.finishEdit(1, RowUnit, QStringLiteral("Hz"));
    EXPECT_EQ(font(1, RowPeriod), colorBlack);
    EXPECT_EQ(font(1, RowUnit), colorBlack);
    EXPECT_EQ(font(1, RowSymbol), colorBlack);
    EXPECT_EQ(font(1, RowSensorId), colorGreen);  // untouched cells keep theirs
}

TEST_F(ConfiguratorTest, MalformedRequestStopsTheComparisonBeforeAnyColour) {
    struct Case {
        QStringList lines;
        const char *message;
    };
    // A four-digit sensor ID breaks the character layout. A missing field leaves 7 fields. An 'x'
    // in slot 2 is checked even with one channel. A cut list has 15 lines. 1x is not a number.
    const Case cases[] = {
        {requestLines({QStringLiteral("01*05  0123 10 0 2 0000 0100 ")}),
         "Нарушение формата autoconfig.log. Нарушение последовательности символов в строке."},
        {requestLines({QStringLiteral("01*05  00123 10 0 2 0000 ")}),
         "Нарушение формата autoconfig.log. Число полей не соответствует 8."},
        // A broken slot beyond the receiver's channels still stops it.
        {requestLines({QStringLiteral("01*05  00123 10 0 2 0000 0100 "), QStringLiteral("x")}),
         "Нарушение формата autoconfig.log. Число полей не соответствует 8."},
        {requestLines({}).mid(0, 15),
         "Нарушение формата autoconfig.log. В файле 15 строк вместо 16."},
        {requestLines({QStringLiteral("01*05  00123 1x 0 2 0000 0100 ")}),
         "Нарушение формата autoconfig.log. Поле строки №1 не является числом."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        shown({{}});
        // Period 30 would return to 10 if the malformed request were still used for a reload.
        configurator.finishEdit(1, RowPeriod, QStringLiteral("30"));
        writeRequest(c.lines);
        configurator.compareOnRequest();
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.message)});
        for (int row = 0; row < configRows; ++row)
            EXPECT_EQ(font(1, row), colorBlack);
        EXPECT_EQ(cell(1, RowPeriod), "30");  // not reloaded
    }
}

TEST_F(ConfiguratorTest, ComparisonWithoutRequestAsksAndStops) {
    // The request dialog is cancelled.
    dialogs.fileAnswers.push_back(std::nullopt);
    receiverHas({{}});
    configurator.CompareWithDevice();
    EXPECT_EQ(dialogs.messages(), QStringList({"autoconfig.log НЕ обнаружен! Укажите путь к файлу",
                                               "Не удалось найти autoconfig.log."}));
    // Besides the two messages, exactly one question dialog is shown.
    EXPECT_EQ(dialogs.dialogCount(ScriptedDialogs::Kind::Question), 1);
}

// --- Archive times and the clock ---

TEST_F(ConfiguratorTest, WritingArchiveTimesChangesOnlyTheirLines) {
    shown({{}});
    // Both forms of the date line, with and without '*', must come back unchanged.
    for (const QString &dateLine : {QStringLiteral("Дата        12.12.2026 10:00:00"),
                                    QStringLiteral("Дата   *    12.12.2026 10:00:00")}) {
        receiverHas({{}}, dateLine);
        // Reloads so that the pickers hold this file's times.
        configurator.LoadConfigTable(configLog(), Configurator::Target::Conftable);
        ArchiveTimes times = configurator.times;
        times.stopTime = QTime(20, 15, 0);
        // Any change to the times enables their save button. It stays enabled after saving.
        configurator.editArchiveTimes(times);
        EXPECT_TRUE(configurator.saveTimeEnabled);
        configurator.saveArchiveTimes();
        EXPECT_TRUE(configurator.saveTimeEnabled);
        QStringList expected = configLogLines({{}}, dateLine);
        // Only the stop line, index 4, changes.
        expected[4] = QStringLiteral("Stop   арх  26.06.2012 20:15:00");
        EXPECT_EQ(readTextLines(configLog()), expected);
    }
    // Starts from the times of the last load.
    ArchiveTimes times = configurator.times;
    times.period = QTime(0, 1, 0);
    configurator.editArchiveTimes(times);
    configurator.saveArchiveTimes();
    // The period line, index 5, has no date, hence the zero date.
    EXPECT_EQ(readTextLines(configLog())[5], "Период арх  00.00.0000 00:01:00");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ConfiguratorTest, SynchronisationRewritesTheSameTextWithCrLf) {
    receiverHas({{}});
    const QStringList lines = configLogLines({{}});
    // The same text with LF endings.
    writeTextFile(configLog(), configLogBytes(lines, "\n"));
    // An hour back, so the rewrite's new time is surely later.
    touchConfigLog(-3600);
    const QDateTime before = QFileInfo(configLog()).lastModified();
    configurator.rewriteConfigLog();
    QFile file(configLog());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The content is unchanged and only the endings become CR LF.
    EXPECT_EQ(file.readAll(), configLogBytes(lines, "\r\n"));
    EXPECT_GT(QFileInfo(configLog()).lastModified(), before);
}

TEST_F(ConfiguratorTest, TimeButtonsNeedARecordedConfigLog) {
    receiverHas({{}});
    // The record remains, but its file is gone.
    QFile::remove(configLog());
    configurator.saveArchiveTimes();
    configurator.rewriteConfigLog();
    // Each button reports the missing file once and asks for no path.
    EXPECT_EQ(dialogs.messages(), QStringList({"config.log не найден.", "config.log не найден."}));
    EXPECT_EQ(dialogs.dialogCount(ScriptedDialogs::Kind::OpenFile), 0);
    EXPECT_FALSE(QFile::exists(configLog()));

    dialogs.shown.clear();
    // Five lines hold the stop line (index 4) but not the period line (index 5), so the save is
    // refused.
    writeTextFile(configLog(), configLogBytes(configLogLines({{}}).mid(0, 5)));
    configurator.saveArchiveTimes();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("Запись невозможна")));
    // A refused save leaves the short file exactly as it was.
    EXPECT_EQ(readTextLines(configLog()), configLogLines({{}}).mid(0, 5));
}

TEST_F(ConfiguratorTest, ClockShowsDateAndTimeInTheirRow) {
    // An hour below 10 shows that the time is written without a leading zero.
    configurator.now = [] { return QDateTime(QDate(2026, 3, 4), QTime(7, 8, 9)); };
    configurator.showClock();
    // The clock goes into row 2, column 1 of namedat: the date, a run of spaces, then the time.
    EXPECT_EQ(configurator.namedat.text(2, 1), "04.03.2026             7:08:09");
}

}  // namespace
}  // namespace dravik::test
