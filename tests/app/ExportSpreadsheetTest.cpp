/*
 * Tests for exportAllValues and exportCsv, run against a Workspace whose dialogs follow a script.
 * Each test queues the name the save dialog should return before it exports, and an empty queue
 * acts as a cancelled dialog. The fixture points TMPDIR at a folder the test owns, so the tests
 * can see what building the workbook leaves there, and it puts the old value back afterwards.
 * WatchedDialogs passes every call on to ScriptedDialogs, but it runs a hook when the save dialog
 * opens, so a test can inspect the export at that moment. Each test checks the messages, the
 * progress window's captions and state, and the files left in the chosen folder and the temporary
 * folder.
 */
#include "app/ExportSpreadsheet.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "chart/CurrentValues.h"
#include "common/ScriptedDialogs.h"
#include "support/GraphMaker.h"

namespace dravik::test {
namespace {

using Kind = ScriptedDialogs::Kind;

// Scripted dialogs that also run `beforeSave` when the save dialog opens, to look at
// what the export has done by then.
class WatchedDialogs final : public Dialogs {
public:
    void message(const QString &text) override { scripted.message(text); }
    void warning(const QString &text) override { scripted.warning(text); }
    void error(const QString &text) override { scripted.error(text); }
    bool question(const QString &text) override { return scripted.question(text); }
    std::optional<QString> openFile(const QString &filter) override {
        return scripted.openFile(filter);
    }
    // The hook runs before the scripted answer is taken. It therefore sees the state as the dialog
    // opens, not after a name has been chosen.
    std::optional<QString> saveFile(const QString &filter, const QString &suggested) override {
        if (beforeSave)
            beforeSave();
        return scripted.saveFile(filter, suggested);
    }
    std::optional<int> chooseColor(int initial) override { return scripted.chooseColor(initial); }

    ScriptedDialogs scripted;
    // This is empty unless a test sets it, and saveFile only calls it when it is set.
    std::function<void()> beforeSave;
};

// The listing includes hidden entries, so a leftover hidden temporary file would still show up. It
// is sorted by name so it can be compared with a QStringList, and a folder that is missing or
// empty gives an empty list.
QStringList entriesOf(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// A file that cannot be opened gives an empty array, so a check on its content fails instead of
// reading nothing.
QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExportSpreadsheetTest : public ::testing::Test {
protected:
    // The workbook is built in the system's temporary folder: here, a folder of the test.
    ExportSpreadsheetTest() : oldTemp_(qgetenv("TMPDIR")) {
        // The constructor body runs only after every member is built, so temp.path() already names
        // a real folder here.
        qputenv("TMPDIR", temp.path().toUtf8());
    }
    ~ExportSpreadsheetTest() override {
        // An old value that was empty is treated as unset, so the variable is removed rather than
        // set to an empty string.
        if (oldTemp_.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTemp_);
    }

    // The first graph's point count can be changed (the progress test uses 20000), and the second
    // graph has a single point. FillCurrentTable then fills the current-values table from the
    // graphs.
    void addGraphs(int points = 3) {
        addLoggerGraph(workspace, 0, 1, "Sklad", minutes(41085, points, 20));
        addLoggerGraph(workspace, 1, 1, "Holod", minutes(41085, 1, -5));
        FillCurrentTable(workspace.graphs, workspace.ttemp, workspace.chartWindow);
    }
    // The answer is queued first because exportAllValues takes it from the scripted save dialog.
    // The function returns the path it saved, or nullopt.
    std::optional<QString> exportTo(const QString &chosen) {
        dialogs.scripted.fileAnswers.push_back(chosen);
        return exportAllValues(workspace);
    }
    QStringList messages() const { return dialogs.scripted.messages(); }

    QTemporaryDir dir;
    QTemporaryDir temp;
    WatchedDialogs dialogs;
    // The workspace is constructed from `dialogs`, so it must be declared after it.
    Workspace workspace{dialogs};

private:
    QByteArray oldTemp_;
};

TEST_F(ExportSpreadsheetTest, WithoutGraphsSaysSoAndAsksNothing) {
    EXPECT_EQ(exportAllValues(workspace), std::nullopt);
    EXPECT_EQ(messages(), QStringList{"Нет данных для экспорта!"});
    EXPECT_EQ(dialogs.scripted.dialogCount(Kind::SaveFile), 0);
    EXPECT_TRUE(workspace.progress.shownCaptions().isEmpty());
}

TEST_F(ExportSpreadsheetTest, BuildsTheWorkbookUnderTheProgressWindowBeforeAskingForItsName) {
    addGraphs();
    QStringList inTheTemporaryFolder{"not looked at"};
    QStringList captionsBeforeTheDialog;
    bool progressOpenAtTheDialog = true;
    // The starting values ("not looked at", true) differ from the expected ones, so the test fails
    // if the hook never ran.
    dialogs.beforeSave = [&] {
        inTheTemporaryFolder = entriesOf(temp.path());
        captionsBeforeTheDialog = workspace.progress.shownCaptions();
        progressOpenAtTheDialog = workspace.progress.isOpen();
    };
    const QString chosen = dir.filePath("report.xlsx");
    EXPECT_EQ(exportTo(chosen), chosen);

    // Built before the dialog, in a file without a name: nothing in the temporary folder
    // even while it waits, so a program killed then leaves nothing behind.
    EXPECT_EQ(captionsBeforeTheDialog, QStringList{"Экспорт данных..."});
    // The workbook file has no name while the dialog waits, so the folder is still empty at that
    // moment.
    EXPECT_EQ(inTheTemporaryFolder, QStringList{});
    EXPECT_FALSE(progressOpenAtTheDialog);
    EXPECT_EQ(workspace.progress.shownCaptions(), QStringList{"Экспорт данных..."});
    EXPECT_FALSE(workspace.progress.isOpen());
    EXPECT_FALSE(workspace.progress.barVisible());
    EXPECT_TRUE(messages().isEmpty());
    ASSERT_EQ(dialogs.scripted.shown.size(), 1u);
    EXPECT_EQ(dialogs.scripted.shown[0].kind, Kind::SaveFile);
    EXPECT_EQ(dialogs.scripted.shown[0].text, "xlsx|*.xlsx");
    // "PK\x03\x04" is the signature at the start of a zip local file header.
    EXPECT_TRUE(bytesOf(chosen).startsWith("PK\x03\x04"));  // a zip package
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"report.xlsx"});
    EXPECT_TRUE(entriesOf(temp.path()).isEmpty());  // the built copy is gone
}

// Any ending other than ".xlsx" gets the extension, compared without regard to case. For example,
// "report.xls" becomes "report.xls.xlsx", while "REPORT.XLSX" is kept as it is.
TEST_F(ExportSpreadsheetTest, AddsTheExtensionToANameWithoutIt) {
    addGraphs();
    const struct {
        QString chosen;
        QString saved;
    } cases[] = {
        {"report", "report.xlsx"},
        {"report.xlsx", "report.xlsx"},
        {"REPORT.XLSX", "REPORT.XLSX"},
        {"report.xls", "report.xls.xlsx"},
        {"отчёт за июнь", "отчёт за июнь.xlsx"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // A fresh folder for each case means the listing below holds only that case's file.
        QTemporaryDir folder(dir.filePath("case-XXXXXX"));
        EXPECT_EQ(exportTo(folder.filePath(c.chosen)), folder.filePath(c.saved));
        EXPECT_EQ(entriesOf(folder.path()), QStringList{c.saved});
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ExportSpreadsheetTest, ACancelledDialogWritesAndShowsNothing) {
    addGraphs();
    EXPECT_EQ(exportAllValues(workspace), std::nullopt);  // no answer: cancelled
    EXPECT_EQ(dialogs.scripted.dialogCount(Kind::SaveFile), 1);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(entriesOf(dir.path()).isEmpty());
    EXPECT_TRUE(entriesOf(temp.path()).isEmpty());
    EXPECT_FALSE(workspace.progress.isOpen());
}

TEST_F(ExportSpreadsheetTest, ASaveThatFailsSaysWhyAndLeavesNothing) {
    addGraphs();
    // A name of 255 bytes is the longest a folder holds.
    const QString tooLong = QString(251, QLatin1Char('a')) + ".xlsx";
    const struct {
        QString what;
        QString chosen;
        QString reason;
        QString oldFolder;
    } cases[] = {
        {"a folder that does not exist", "missing/report.xlsx", "No such file or directory", {}},
        {"a name longer than a folder takes", tooLong, "File name too long", {}},
        {"a folder of that name", "report.xlsx", "Is a directory", "report.xlsx"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        QTemporaryDir folder(dir.filePath("case-XXXXXX"));
        // Only the third case makes a folder at the chosen path, so the save meets "Is a
        // directory".
        if (!c.oldFolder.isEmpty()) {
            ASSERT_TRUE(QDir(folder.path()).mkdir(c.oldFolder));
        }
        const QStringList before = entriesOf(folder.path());
        // Clearing the recorded dialogs means messages() holds only this case's message.
        dialogs.scripted.shown.clear();

        EXPECT_EQ(exportTo(folder.filePath(c.chosen)), std::nullopt);
        EXPECT_EQ(messages(), QStringList{"Не удалось сохранить файл " + folder.filePath(c.chosen) +
                                          ": " + c.reason});
        // The listing is unchanged: no file was written, and the folder created earlier is still
        // there.
        EXPECT_EQ(entriesOf(folder.path()), before);
        if (!c.oldFolder.isEmpty()) {
            EXPECT_TRUE(QFileInfo(folder.filePath(c.oldFolder)).isDir());
        }
        EXPECT_TRUE(entriesOf(temp.path()).isEmpty());
    }
}

TEST_F(ExportSpreadsheetTest, AWorkbookThatCannotBeBuiltIsReportedAndNoNameAskedFor) {
    addGraphs();
    // A temporary folder in which not even the superuser can make a file.
    if (!QFileInfo(QStringLiteral("/proc")).isDir())
        GTEST_SKIP() << "no /proc";
    // This is set after addGraphs, and the fixture's destructor restores TMPDIR.
    qputenv("TMPDIR", "/proc");
    EXPECT_EQ(exportTo(dir.filePath("report.xlsx")), std::nullopt);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(
        messages()[0].startsWith("Ошибка при создании xls. Возможно, Excel не установлен. "
                                 "/proc: "))
        << messages()[0].toStdString();
    EXPECT_EQ(dialogs.scripted.dialogCount(Kind::SaveFile), 0);
    EXPECT_FALSE(workspace.progress.isOpen());
    EXPECT_TRUE(entriesOf(dir.path()).isEmpty());
}

TEST_F(ExportSpreadsheetTest, MovesTheBarInStepsToItsEnd) {
    // With 20000 points, a bar that moved once per row would produce far more than 250 positions.
    addGraphs(20000);
    QList<int> positions;
    // Only positions while the window is open and the bar is visible are recorded, and a position
    // equal to the last one is skipped. The list therefore counts real moves.
    QObject::connect(&workspace.progress, &ProgressState::changed, [&] {
        const ProgressState &progress = workspace.progress;
        if (progress.isOpen() && progress.barVisible() &&
            (positions.isEmpty() || positions.back() != progress.barPosition()))
            positions.append(progress.barPosition());
    });
    ASSERT_TRUE(exportTo(dir.filePath("report.xlsx")));
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_EQ(positions.front(), 0);
    EXPECT_EQ(positions.back(), workspace.progress.barMaximum());
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    // Often enough to be seen moving, not once a row.
    EXPECT_GE(positions.size(), 20);
    EXPECT_LE(positions.size(), 250);
}

}  // namespace
}  // namespace dravik::test

namespace dravik::test {
namespace {

// The CSV export writes directly to the chosen name, adding ".csv", with no temporary workbook.
TEST_F(ExportSpreadsheetTest, CsvGoesStraightToTheChosenFileWithItsExtension) {
    EXPECT_EQ(exportCsv(workspace), std::nullopt);
    EXPECT_EQ(messages(), QStringList{"Нет данных для экспорта!"});

    addGraphs();
    // Dropping the "no data" message keeps the later check for no messages meaningful.
    dialogs.scripted.shown.clear();
    dialogs.scripted.fileAnswers.push_back(dir.filePath("report"));
    EXPECT_EQ(exportCsv(workspace), dir.filePath("report.csv"));
    QFile file(dir.filePath("report.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Splitting on '\n' gives 2 header lines, 3 data lines, and an empty piece after the final
    // line break, which makes 6.
    ASSERT_EQ(lines.size(), 2 + 3 + 1);  // the header rows, three points, the last break
    // The file starts with the UTF-8 byte order mark.
    EXPECT_TRUE(lines[0].startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(workspace.progress.isOpen());

    // A folder that cannot take the file: told, and nothing left behind.
    dialogs.scripted.fileAnswers.push_back(dir.filePath("missing/report.csv"));
    EXPECT_EQ(exportCsv(workspace), std::nullopt);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Не удалось сохранить файл"));
}

}  // namespace
}  // namespace dravik::test
