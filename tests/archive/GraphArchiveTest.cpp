/*
 * Tests the graph archive: the byte layout written by graphArchiveBytes, how readGraphArchive
 * reads it back, and the save and load commands that drive both through the workspace. The byte
 * tests build graphs from logger files made in memory, then check offsets, sizes and the outcome
 * of reading damaged or cut copies. The fixture tests write logger files into a temporary folder
 * and add them to the workspace. They answer the save and load dialogs with queued paths, then
 * check the registry, the messages, the progress captions and how often the table timer restarts.
 */
#include "archive/GraphArchive.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <functional>

#include "app/AddLoggerFile.h"
#include "app/GraphArchive.h"
#include "app/RadioArchive.h"
#include "chart/GraphFilter.h"
#include "common/Cp1251.h"
#include "common/FileAccess.h"
#include "common/ScriptedDialogs.h"
#include "data/LoggerFile.h"
#include "support/GraphMaker.h"
#include "support/LoggerFileBuilder.h"
#include "support/RadioArchiveBuilder.h"

namespace dravik::test {
namespace {

using Kind = ScriptedDialogs::Kind;

// Reads a native-order 32-bit integer at a byte offset; memcpy avoids an unaligned read. The
// caller keeps at+4 within the array.
qint32 intAt(const QByteArray &bytes, qsizetype at) {
    qint32 value;
    std::memcpy(&value, bytes.constData() + at, sizeof value);
    return value;
}

// The four bytes of value in native order, used to overwrite a count or length inside a saved
// archive.
QByteArray intBytes(qint32 value) {
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

// Graphs of a logger file of `type`, read as the program reads it.
std::vector<std::unique_ptr<Graph>> graphsOfType(int type, int records) {
    LoggerFileBuilder file(type);
    file.name(QStringLiteral("Прибор %1").arg(type));
    // Types 4 to 7 get a first channel with its own name, unit and range, and types 4 and 7 also
    // get a second. The other types keep what the builder gives them.
    if (type >= 4 && type <= 7)
        file.channel(1, "Давление", "кПа", 0, 600);
    if (type == 4 || type == 7)
        file.channel(2, "Ток", "мА", 4, 20);
    // Records are one minute apart (1/1440 of a day) from day 41085. The two channels hold
    // different values, so a mix-up between them shows.
    for (int i = 0; i < records; ++i)
        file.record(41085 + i / 1440.0, 100 + i, -i * 0.5);
    return readLoggerBytes(file.bytes(), "x").makeGraphs(QStringLiteral("прибор%1.dat").arg(type));
}

// The example of two graphs of one two-channel type-4 file with 3 and 0 points.
TEST(GraphArchiveBytes, TwoGraphsOfATypeFourFileMake392Bytes) {
    // Layout traced: 8 bytes of magic and graph count come first. Each graph then has a 4-byte
    // name length, the name (5 bytes), the 56-byte header, the 95-byte descriptor, the channel,
    // the point count and 16 bytes per point. Graph one: 4+5+56+95+4+4+3*16 = 216. Graph two, with
    // no points, is 168. Total: 8+216+168 = 392.
    GraphRegistry graphs;
    LoggerFileBuilder file(4);
    file.channel(1, "P", "u", 0, 100).channel(2, "Q", "v", 0, 10);
    auto made = readLoggerBytes(file.bytes(), "a.dat").makeGraphs("a.dat");
    for (int i = 0; i < 3; ++i)
        made[0]->fullSeries->add(41085 + i, 10.0 * i);
    // The second graph is emptied, so its record ends at its point count of 0.
    made[1]->fullSeries->clear();
    for (auto &graph : made)
        graphs.append(std::move(graph));

    const QByteArray bytes = graphArchiveBytes(graphs);
    ASSERT_EQ(bytes.size(), 392);
    EXPECT_EQ(bytes.left(4), QByteArray("\x04\x7C\xD7\x00", 4));
    EXPECT_EQ(intAt(bytes, 4), 2);
    EXPECT_EQ(intAt(bytes, 8), 5);
    EXPECT_EQ(bytes.mid(12, 5), "a.dat");
    EXPECT_EQ(bytes.mid(17, 56), file.header());
    EXPECT_EQ(bytes.mid(73, 95), file.descriptor());
    EXPECT_EQ(intAt(bytes, 168), 1);  // channel
    EXPECT_EQ(intAt(bytes, 172), 3);  // points
    double point[2];
    // The second point starts 16 bytes after the first, at 176. It holds time 41086 (41085+1) and
    // value 10.
    std::memcpy(point, bytes.constData() + 176 + 16, sizeof point);
    EXPECT_EQ(point[0], 41086.0);
    EXPECT_EQ(point[1], 10.0);
    // The second record starts after the first record's 48 bytes of points: 176+48 = 224.
    const qsizetype second = 176 + 48;
    EXPECT_EQ(intAt(bytes, second), 5);
    EXPECT_EQ(intAt(bytes, second + 4 + 5 + 56 + 95), 2);
    EXPECT_EQ(intAt(bytes, second + 4 + 5 + 56 + 95 + 4), 0);
}

TEST(GraphArchiveBytes, EveryLoggerTypeComesBackAsItWent) {
    for (int type = 0; type <= 7; ++type) {
        SCOPED_TRACE(type);
        GraphRegistry saved;
        for (auto &graph : graphsOfType(type, 5))
            saved.append(std::move(graph));
        const QByteArray bytes = graphArchiveBytes(saved);
        // The descriptor length depends on the logger type: 103 bytes for type 5, 78 for type 6
        // and 95 for the rest.
        const int descriptor = type == 5 ? 103 : type == 6 ? 78 : 95;
        const qsizetype nameSize = encode1251(saved.at(0).fileName).size();
        // Every graph comes from the same file, so all records share one name length. Each record
        // carries five points of 16 bytes.
        EXPECT_EQ(bytes.size(), 8 + saved.count() * (4 + nameSize + 56 + descriptor + 8 + 5 * 16));

        GraphRegistry loaded;
        const ArchiveLoad load = readGraphArchive(bytes, loaded);
        EXPECT_EQ(load.outcome, ArchiveLoad::Outcome::Loaded);
        ASSERT_EQ(loaded.count(), saved.count());
        for (int g = 0; g < saved.count(); ++g) {
            const Graph &a = saved.at(g);
            const Graph &b = loaded.at(g);
            EXPECT_EQ(b.fileName, a.fileName);
            EXPECT_EQ(b.header, a.header);
            EXPECT_EQ(b.channel, a.channel);
            EXPECT_EQ(b.paramName, a.paramName);
            EXPECT_EQ(b.unit, a.unit);
            EXPECT_EQ(b.coeff, a.coeff);
            EXPECT_EQ(b.offset, a.offset);
            EXPECT_EQ(b.fullSeries->xs(), a.fullSeries->xs());
            EXPECT_EQ(b.fullSeries->ys(), a.fullSeries->ys());
        }
    }
}

// A graph of more points than the old limit of 100000 is saved; it must load again.
TEST(GraphArchiveBytes, AGraphOfMoreThanAHundredThousandPointsLoadsAgain) {
    GraphRegistry saved;
    // 150000 points one second apart (1/86400 of a day) from day 41085, each value equal to its
    // index.
    saved.append(makeFilledGraph(1, "big", 150000, 41085, 1.0 / 86400, [](int i) { return i; }));
    GraphRegistry loaded;
    EXPECT_EQ(readGraphArchive(graphArchiveBytes(saved), loaded).outcome,
              ArchiveLoad::Outcome::Loaded);
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_EQ(loaded.at(0).fullSeries->count(), 150000);
}

// Damaged archives: counts and lengths that cannot be, and truncation at every field.
TEST(GraphArchiveBytes, DamagedRecordsAreRefusedWithoutReadingPastTheEnd) {
    GraphRegistry source;
    for (auto &graph : graphsOfType(4, 3))
        source.append(std::move(graph));
    const QByteArray good = graphArchiveBytes(source);
    const qsizetype nameSize = encode1251(source.at(0).fileName).size();
    // Offset of the first record's channel field: past the magic and count (8), the name length
    // (4), the name, the header and the 95-byte type-4 descriptor.
    const qsizetype channelAt = 8 + 4 + nameSize + 56 + 95;
    // Copies the good archive with one 32-bit field overwritten at the given offset.
    const auto with = [&good](qsizetype at, qint32 value) {
        QByteArray bytes = good;
        bytes.replace(at, 4, intBytes(value));
        return bytes;
    };
    struct Case {
        const char *name;
        QByteArray bytes;
        ArchiveLoad::Outcome outcome;
    };
    std::vector<Case> cases = {
        {"channel 0", with(channelAt, 0), ArchiveLoad::Outcome::Damaged},
        {"channel 3", with(channelAt, 3), ArchiveLoad::Outcome::Damaged},
        {"negative point count", with(channelAt + 4, -1), ArchiveLoad::Outcome::Damaged},
        {"point count past the end", with(channelAt + 4, 100001), ArchiveLoad::Outcome::Damaged},
        {"negative name length", with(8, -5), ArchiveLoad::Outcome::Damaged},
        {"name past the end", with(8, 1 << 30), ArchiveLoad::Outcome::Damaged},
        {"negative graph count", with(4, -1), ArchiveLoad::Outcome::Damaged},
        {"more graphs than the file holds", with(4, 1000000), ArchiveLoad::Outcome::Damaged},
        {"wrong magic", with(0, 14121989), ArchiveLoad::Outcome::WrongMagic},
        {"a radio graph's type byte",
         [&good, nameSize] {
             QByteArray bytes = good;
             // Byte 50 of the first record's 56-byte header is set to 8, and reading must refuse
             // the record as damaged.
             bytes[8 + 4 + nameSize + 50] = char(8);
             return bytes;
         }(),
         ArchiveLoad::Outcome::Damaged},
        {"nothing", QByteArray(), ArchiveLoad::Outcome::WrongMagic},
    };
    // Cut short inside every field of both records, and at the end of the first record.
    for (qsizetype size = 5; size < good.size(); size += 7)
        cases.push_back({"truncated", good.left(size), ArchiveLoad::Outcome::Damaged});
    // The truncated cases step by 7 bytes from 5. Starting at 5 keeps the 4-byte magic whole, so
    // each cut must be reported as damage, not as a wrong magic. An empty array is the only case
    // without a magic.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " (" << c.bytes.size() << " bytes)");
        GraphRegistry graphs;
        // A copy on the heap of exactly its size, so that reading past the end shows.
        const std::unique_ptr<char[]> exact(
            new char[size_t(std::max<qsizetype>(c.bytes.size(), 1))]);
        // At least one byte is allocated, so the empty case still has a buffer, while the view
        // keeps the true length of zero.
        std::memcpy(exact.get(), c.bytes.constData(), size_t(c.bytes.size()));
        const ArchiveLoad load =
            readGraphArchive(QByteArrayView(exact.get(), c.bytes.size()), graphs);
        EXPECT_EQ(load.outcome, c.outcome);
    }
}

class GraphArchiveTest : public ::testing::Test {
protected:
    GraphArchiveTest() {
        // The hook only counts calls, so the tests can check how often a load restarts the table
        // timer.
        workspace.chartWindow.restartTableTimer = [this] { ++tableTimerRestarts; };
    }
    ~GraphArchiveTest() override {
        // QTemporaryDir cannot name these to remove them.
        for (const QByteArray &path : rawNamed)
            ::unlink(path.constData());
    }
    static LoggerFileBuilder loggerBuilder(const QString &name, int type, int records) {
        LoggerFileBuilder file(type);
        file.name(name);
        // Records are a minute apart from day 41085.5, with values 20+i and 50+i.
        for (int i = 0; i < records; ++i)
            file.record(41085.5 + i / 1440.0, 20 + i, 50 + i);
        return file;
    }
    QString loggerFile(const QString &name, int type = 0, int records = 3) {
        // Type 0 by default gives two graphs per file.
        return loggerBuilder(name, type, records).writeTo(dir, name + ".dat");
    }
    // A two-channel logger file whose name is `rawName`'s bytes, whatever they are; its
    // path as the program reads it from the system.
    QString rawNamedLoggerFile(const QByteArray &rawName) {
        // The path is built from bytes and written with the POSIX open, so the file name reaches
        // the file system as rawName's bytes with no conversion from QString.
        const QByteArray path = QFile::encodeName(dir.path()) + '/' + rawName;
        const QByteArray bytes = loggerBuilder("Logger", 0, 3).bytes();
        const int handle = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
        EXPECT_GE(handle, 0);
        EXPECT_EQ(::write(handle, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(handle);
        // The path is kept so the destructor can unlink the file.
        rawNamed.append(path);
        // pathFromNative turns the bytes back into the path string the program gets from the
        // system.
        return pathFromNative(path);
    }
    // Queues the path as the save dialog's answer before calling the command; load below does the
    // same for the open dialog.
    bool save(const QString &path) {
        dialogs.fileAnswers.push_back(path);
        return SaveGraphArchive(workspace);
    }
    bool load(const QString &path) {
        dialogs.fileAnswers.push_back(path);
        return LoadGraphArchive(workspace);
    }
    // Adds one type-0 file per name, so two graphs per name. It saves them to one archive and
    // empties the registry, so a test starts from the saved file with no graphs loaded.
    QString savedArchive(const QStringList &names, const QString &fileName = "set.dvk") {
        QStringList paths;
        for (const QString &name : names)
            paths << loggerFile(name);
        EXPECT_TRUE(addLoggerFiles(workspace, paths));
        EXPECT_TRUE(save(dir.filePath(fileName)));
        workspace.graphs.clear();
        return dir.filePath(fileName);
    }

    QTemporaryDir dir;
    QList<QByteArray> rawNamed;
    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
    int tableTimerRestarts = 0;
};

TEST_F(GraphArchiveTest, SavingRefusesAnEmptyRegistryAndRadioGraphs) {
    // With no graphs, the save is refused before its dialog opens.
    EXPECT_FALSE(save(dir.filePath("a.dvk")));
    EXPECT_EQ(dialogs.messages(), QStringList{noDataToSaveMessage});
    EXPECT_EQ(dialogs.dialogCount(Kind::SaveFile), 0);

    RadioArchiveBuilder archive;
    archive.block(radioChannels({"T"})).measurement("9:00:00", {"1"});
    // With a radio graph in the registry, the save dialog is shown first, then the error box, and
    // no file is written.
    ASSERT_TRUE(importRadioArchiveFile(workspace, archive.writeTo(dir, "r.txt")));
    dialogs.shown.clear();
    EXPECT_FALSE(save(dir.filePath("radio.dvk")));
    ASSERT_EQ(dialogs.shown.size(), 2u);  // the dialog, then the error box
    EXPECT_EQ(dialogs.shown[1].kind, Kind::Error);
    EXPECT_EQ(dialogs.shown[1].text, radioGraphsInArchiveMessage);
    EXPECT_FALSE(QFile::exists(dir.filePath("radio.dvk")));
}

TEST_F(GraphArchiveTest, SavedGraphsLoadBackWithTheirNamesAndTheRefresh) {
    ASSERT_TRUE(addLoggerFiles(workspace, {loggerFile("Склад"), loggerFile("Цех", 1)}));
    workspace.graphs.at(1).displaySeries->active = false;  // hidden graphs are saved too
    ASSERT_TRUE(save(dir.filePath("set")));                // ".dvk" is added
    EXPECT_EQ(workspace.progress.shownCaptions().last(), "Сохранение графиков...");
    ASSERT_TRUE(QFile::exists(dir.filePath("set.dvk")));

    workspace.graphs.clear();
    tableTimerRestarts = 0;
    // After a load the table timer restarts exactly once, the main window's filter start follows
    // the time axis, and repainting is on again.
    ASSERT_TRUE(load(dir.filePath("set.dvk")));
    ASSERT_EQ(workspace.graphs.count(), 3);
    EXPECT_EQ(workspace.graphs.at(0).fileName, "Склад.dat");
    // Graph 1 is the second channel of the first file, so it shares that file's name and differs
    // by channel.
    EXPECT_EQ(workspace.graphs.at(1).channel, 2);
    EXPECT_EQ(workspace.graphs.at(2).fileName, "Цех.dat");
    EXPECT_EQ(workspace.comtable.text(3, 1), "Цех");
    EXPECT_EQ(workspace.chart.title(), "Отн. ед.");
    EXPECT_TRUE(workspace.progress.shownCaptions().contains("Загрузка данных..."));
    EXPECT_EQ(tableTimerRestarts, 1);
    EXPECT_EQ(workspace.mainWindow.filterXMinDate, workspace.chart.timeAxis().min);
    EXPECT_TRUE(workspace.chart.autoRepaint());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(GraphArchiveTest, LoadingTwiceAddsNothingTheSecondTime) {
    const QString path = savedArchive({"A", "B"});
    ASSERT_TRUE(load(path));
    // The second load finds every graph already present: it returns true, adds none and shows the
    // duplicate-graphs message once.
    ASSERT_TRUE(load(path));
    EXPECT_EQ(workspace.graphs.count(), 4);
    EXPECT_EQ(dialogs.messages(), QStringList{duplicateGraphsMessage});
}

// Names copied from an old machine are Windows-1251 bytes, no UTF-8. Each goes into the
// archive as its own bytes, so two such names stay two, come back as Cyrillic, and are
// still the names of the files they came from.
TEST_F(GraphArchiveTest, Windows1251FileNamesKeepTheirBytes) {
    const QByteArray storeBytes = "\xd1\xea\xeb\xe0\xe4.dat";  // Склад.dat
    const QByteArray pumpBytes = "\xcd\xe0\xf1\xee\xf1.dat";   // Насос.dat
    const QString store = rawNamedLoggerFile(storeBytes);
    const QString pump = rawNamedLoggerFile(pumpBytes);
    ASSERT_TRUE(addLoggerFiles(workspace, {store, pump}));
    ASSERT_EQ(workspace.graphs.count(), 4);
    const QString path = dir.filePath("names.dvk");
    ASSERT_TRUE(save(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The name length at offset 8 counts the raw bytes, and the name follows at 12 unchanged. Each
    // name occurs twice because each two-channel file gives two records.
    EXPECT_EQ(intAt(bytes, 8), storeBytes.size());
    EXPECT_EQ(bytes.mid(12, storeBytes.size()), storeBytes);
    EXPECT_EQ(bytes.count(storeBytes), 2);
    EXPECT_EQ(bytes.count(pumpBytes), 2);

    workspace.graphs.clear();
    ASSERT_TRUE(load(path));
    ASSERT_EQ(workspace.graphs.count(), 4);
    const QString names[] = {"Склад.dat", "Склад.dat", "Насос.dat", "Насос.dat"};
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(workspace.graphs.at(g).fileName, names[g]);
        // Channels alternate 1, 2 within each file.
        EXPECT_EQ(workspace.graphs.at(g).channel, g % 2 + 1);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // The file the archive's graphs came from is already added; the archive over the
    // file read from the system adds only the other file's graphs.
    EXPECT_FALSE(addChosenLoggerFile(workspace, store, AddEntry::MainWindow));
    EXPECT_EQ(dialogs.messages(), QStringList{duplicateFileMessage});
    workspace.graphs.clear();
    dialogs.shown.clear();
    // After clearing, the store file is added from disk. Loading the archive then skips its two
    // graphs as already present and adds the pump file's two, at indexes 2 and 3.
    ASSERT_TRUE(addChosenLoggerFile(workspace, store, AddEntry::MainWindow));
    ASSERT_TRUE(load(path));
    ASSERT_EQ(workspace.graphs.count(), 4);
    EXPECT_EQ(workspace.graphs.at(2).fileName, "Насос.dat");
    EXPECT_EQ(dialogs.messages(), QStringList{duplicateGraphsMessage});
}

TEST_F(GraphArchiveTest, TheLimitKeepsWhatFitsAndSaysSo) {
    const QString path = savedArchive({"A", "B", "C", "D", "E"});  // 10 graphs
    QStringList present;
    for (int i = 0; i < 5; ++i)
        present << loggerFile(QStringLiteral("P%1").arg(i));
    ASSERT_TRUE(addLoggerFiles(workspace, present));  // 10 graphs
    // The load stops at 16: the 10 present plus 6 of the archive's 10. It still returns true and
    // names the limit.
    ASSERT_TRUE(load(path));
    EXPECT_EQ(workspace.graphs.count(), 16);
    EXPECT_EQ(dialogs.messages(), QStringList{archiveLimitMessage});
}

// With 16 graphs loaded nothing of the archive is read: the limit is told, not damage,
// even when its graph count claims more records than it holds.
TEST_F(GraphArchiveTest, AFullChartTellsTheLimitBeforeAnyDamage) {
    const QString path = savedArchive({"A"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The graph count at offset 4 is overwritten with 1000000, more records than the file holds.
    writeFile(dir, "lying.dvk", file.readAll().replace(4, 4, intBytes(1000000)));
    QStringList present;
    for (int i = 0; i < 8; ++i)
        present << loggerFile(QStringLiteral("P%1").arg(i));
    ASSERT_TRUE(addLoggerFiles(workspace, present));
    ASSERT_EQ(workspace.graphs.count(), 16);
    // Load reports success with the limit message, because nothing of the archive is read.
    EXPECT_TRUE(load(dir.filePath("lying.dvk")));
    EXPECT_EQ(dialogs.messages(), QStringList{archiveLimitMessage});
    EXPECT_EQ(workspace.graphs.count(), 16);
}

TEST_F(GraphArchiveTest, WrongMagicDamageAndOtherExtensions) {
    const QString good = savedArchive({"A"});
    ASSERT_TRUE(addLoggerFiles(workspace, {loggerFile("Kept")}));

    QFile::copy(good, dir.filePath("copy.DVK"));
    // An upper-case extension is not read. The load returns true with no message, and the two
    // graphs of Kept stay.
    EXPECT_TRUE(load(dir.filePath("copy.DVK")));  // not read, no message, refreshed
    EXPECT_EQ(workspace.graphs.count(), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    writeFile(dir, "text.dvk", "not an archive");
    // Text without the archive's magic is refused as a wrong archive, and the graphs already
    // loaded stay.
    EXPECT_FALSE(load(dir.filePath("text.dvk")));
    EXPECT_EQ(dialogs.messages(), QStringList{wrongArchiveMessage});
    EXPECT_EQ(workspace.graphs.count(), 2);
    EXPECT_TRUE(workspace.chart.autoRepaint());

    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One byte short of a good archive counts as damaged. Unlike the wrong-magic case, the load
    // then clears every graph, Kept's included, and closes the progress window.
    writeFile(dir, "cut.dvk", file.readAll().chopped(1));
    dialogs.shown.clear();
    EXPECT_FALSE(load(dir.filePath("cut.dvk")));
    EXPECT_EQ(dialogs.messages(), QStringList{damagedArchiveMessage});
    EXPECT_TRUE(workspace.graphs.isEmpty());  // every graph goes, those before it too
    EXPECT_FALSE(workspace.progress.isOpen());
    EXPECT_TRUE(workspace.chart.autoRepaint());
}

// An archive memory cannot hold (here a sparse file of 200 GB) is refused by name before
// it is read; the graphs loaded before it stay.
TEST_F(GraphArchiveTest, AnArchiveLargerThanMemoryIsRefusedByName) {
    ASSERT_TRUE(addLoggerFiles(workspace, {loggerFile("Kept")}));
    QFile file(dir.filePath("huge.dvk"));
    // 200LL<<30 bytes is 214748364800, the size quoted in the expected message. Where no sparse
    // file of that size can be made, the test is skipped.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(200LL << 30))
        GTEST_SKIP() << "no sparse files here";
    file.close();
    EXPECT_FALSE(load(file.fileName()));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Файл \"%1\" слишком велик (214748364800 байт): его "
                                         "данные не поместятся в памяти.")
                              .arg(file.fileName())});
    EXPECT_EQ(workspace.graphs.count(), 2);
    EXPECT_TRUE(workspace.chart.autoRepaint());
}

TEST_F(GraphArchiveTest, AFailedSaveLeavesTheOldArchiveAndSaysWhy) {
    const QString path = savedArchive({"A"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_TRUE(addLoggerFiles(workspace, {loggerFile("B")}));
    dialogs.shown.clear();
    // A path in a folder that does not exist makes the write fail. The error box names the path,
    // and the archive saved earlier keeps its bytes.
    EXPECT_FALSE(save(dir.filePath("no/such/folder/x.dvk")));
    ASSERT_EQ(dialogs.shown.back().kind, Kind::Error);
    EXPECT_TRUE(dialogs.shown.back().text.contains("no/such/folder/x.dvk"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

}  // namespace
}  // namespace dravik::test
