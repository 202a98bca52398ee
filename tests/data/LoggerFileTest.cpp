/*
 * Tests reading logger files and adding them to the workspace. LoggerFileBuilder writes header,
 * descriptor and record bytes into a temporary folder. readLoggerFile or readLoggerBytes parses
 * them, and makeGraphs turns each channel into a Graph that carries a name, unit, scale, the kept
 * raw bytes and a time-ordered series. The failure tests go through addChosenLoggerFile on a
 * Workspace built over ScriptedDialogs and check that the shown message is the only change. The
 * FileAccess tests cover native path bytes, file-name comparison, the memory check and the wording
 * of byte counts.
 */
#include "data/LoggerFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "app/AddLoggerFile.h"
#include "app/Workspace.h"
#include "common/ScriptedDialogs.h"
#include "support/LoggerFileBuilder.h"

namespace dravik {
namespace {

using test::LoggerFileBuilder;

// Written as a float literal so that EXPECT_EQ compares the reader's float scale exactly.
constexpr float tenSevenths = 1.4285715f;

struct ChannelExpectation {
    QString paramName;
    QString unit;
    float coeff;
    double offset;
};

// describe fills the type's descriptor when set. channels holds one expectation per graph, in
// channel order.
struct TypeCase {
    const char *label;
    int loggerType;
    std::function<void(LoggerFileBuilder &)> describe;  // descriptor contents
    std::vector<ChannelExpectation> channels;
};

const QString temperature = QStringLiteral("Температура");

// For the described types the expected scales follow 100 divided by the bound span, with the lower
// bound as offset: 4..20 gives 100 / 16 = 6.25 with offset 4, and 400..2400 gives 0.05 with offset
// 400. Types 0 to 3 have fixed names and scales. Type 6 adds a fixed temperature channel after its
// one described channel.
std::vector<TypeCase> typeCases() {
    return {
        {"type0",
         0,
         {},
         {{temperature, {}, tenSevenths, 0}, {QStringLiteral("Влажность"), {}, 1.0f, 0}}},
        {"type1", 1, {}, {{temperature, {}, tenSevenths, 0}}},
        {"type2", 2, {}, {{temperature, {}, 0.5f, 0}, {temperature, {}, 0.5f, 0}}},
        {"type3",
         3,
         {},
         {{QStringLiteral("Температура РС"), {}, 0.08f, 0},
          {QStringLiteral("Температура ХС"), {}, tenSevenths, 0}}},
        {"type4",
         4,
         [](LoggerFileBuilder &b) {
             b.channel(1, QStringLiteral("Ток"), QStringLiteral("мА"), 4.0f, 20.0f);
             b.channel(2, QStringLiteral("Давление"), QStringLiteral("кПа"), -1.5f, 2.5f);
         },
         {{QStringLiteral("Ток"), QStringLiteral("мА"), 6.25f, 4.0},
          {QStringLiteral("Давление"), QStringLiteral("кПа"), 25.0f, -1.5}}},
        {"type5",
         5,
         [](LoggerFileBuilder &b) {
             b.channel(1, QStringLiteral("Концентрация CO2 в помещении"), QStringLiteral("ppm"),
                       400.0f, 2400.0f);
         },
         {{QStringLiteral("Концентрация CO2 в помещении"), QStringLiteral("ppm"), 0.05f, 400.0}}},
        {"type6",
         6,
         [](LoggerFileBuilder &b) {
             b.channel(1, QStringLiteral("Влажность"), QStringLiteral("%"), 0.0f, 100.0f);
         },
         {{QStringLiteral("Влажность"), QStringLiteral("%"), 1.0f, 0.0},
          {temperature, QStringLiteral("°C"), tenSevenths, 0}}},
        {"type7",
         7,
         [](LoggerFileBuilder &b) {
             b.channel(1, QStringLiteral("Напряжение"), QStringLiteral("В"), 0.25f, 10.25f);
             b.channel(2, QStringLiteral("Уровень"), QStringLiteral("м"), 0.5f, 3.0f);
         },
         {{QStringLiteral("Напряжение"), QStringLiteral("В"), 10.0f, 0.25},
          {QStringLiteral("Уровень"), QStringLiteral("м"), 40.0f, 0.5}}},
        // A type byte outside 0-7: two channels, no descriptor, nothing named, scale 1.
        {"type9", 9, {}, {{{}, {}, 1.0f, 0}, {{}, {}, 1.0f, 0}}},
    };
}

// Turns a fixed-size byte field of Graph into a QByteArray of all N bytes, zero bytes included, so
// it compares with the builder's bytes.
template <size_t N>
QByteArray bytesOf(const std::array<char, N> &array) {
    return QByteArray(array.data(), static_cast<qsizetype>(N));
}

// Each test gets its own temporary folder, which is removed with the fixture.
class LoggerFileTest : public ::testing::Test {
protected:
    // Reads the file at `path` and makes its graphs.
    std::vector<std::unique_ptr<Graph>> graphsOf(const QString &path) {
        // The graphs take the file's name, not its full path, as fileName.
        return readLoggerFile(path).makeGraphs(fileNameOf(path));
    }

    QTemporaryDir dir;
};

TEST_F(LoggerFileTest, EachTypeGivesItsChannelsNamesAndScales) {
    for (const TypeCase &c : typeCases()) {
        SCOPED_TRACE(c.label);
        LoggerFileBuilder builder(c.loggerType);
        builder.name(QStringLiteral("Склад-1"));
        if (c.describe)
            c.describe(builder);
        // The third record's values (-3 and 1e9) show that the series keeps the raw values: coeff
        // and offset are stored on the graph, not applied to the points.
        builder.record(41086.0, 21.5, 55.0).record(41086.5, 22.25, 56.5).record(41087.0, -3.0, 1e9);
        const QString path = builder.writeTo(dir, QStringLiteral("%1.dat").arg(c.label));

        const auto graphs = graphsOf(path);
        ASSERT_EQ(graphs.size(), c.channels.size());
        for (size_t i = 0; i < graphs.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const Graph &g = *graphs[i];
            const ChannelExpectation &e = c.channels[i];
            EXPECT_EQ(g.channel, int(i + 1));
            EXPECT_EQ(g.paramName, e.paramName);
            EXPECT_EQ(g.unit, e.unit);
            EXPECT_EQ(g.coeff, e.coeff);
            EXPECT_EQ(g.offset, e.offset);
            EXPECT_EQ(g.fileName, QStringLiteral("%1.dat").arg(c.label));
            EXPECT_EQ(g.loggerName(), QStringLiteral("Склад-1"));
            EXPECT_EQ(g.loggerType(), c.loggerType);
            EXPECT_FALSE(g.isRelative);
            EXPECT_EQ(g.segmentCount, 0);

            // Header and descriptor bytes are kept byte for byte; the descriptor fields
            // of the other types stay zero.
            EXPECT_EQ(bytesOf(g.header), builder.header());
            // The descriptor field of every type other than the file's own must stay all zero, at
            // its full size.
            const QByteArray zeros47(descriptor47Size, '\0'), zeros5(descriptor5Size, '\0'),
                zeros6(descriptor6Size, '\0');
            const int t = c.loggerType;
            EXPECT_EQ(bytesOf(g.descType47), t == 4 || t == 7 ? builder.descriptor() : zeros47);
            EXPECT_EQ(bytesOf(g.descType5), t == 5 ? builder.descriptor() : zeros5);
            EXPECT_EQ(bytesOf(g.descType6), t == 6 ? builder.descriptor() : zeros6);

            // Record bytes 8-15 feed channel 1, bytes 16-23 channel 2; both channels get the
            // same time stamps. The curve on the chart stays empty until the next rebuild.
            const LineSeries &s = *g.fullSeries;
            ASSERT_EQ(s.count(), 3);
            EXPECT_EQ(s.xs(), (std::vector<double>{41086.0, 41086.5, 41087.0}));
            EXPECT_EQ(s.ys(), i == 0 ? (std::vector<double>{21.5, 22.25, -3.0})
                                     : (std::vector<double>{55.0, 56.5, 1e9}));
            EXPECT_TRUE(g.displaySeries->isEmpty());
        }
    }
}

TEST_F(LoggerFileTest, TextSlotsEndAtTheFirstZeroByteOrFillTheSlot) {
    LoggerFileBuilder builder(4);
    // A 20-byte name fills its slot; the type byte that follows is not part of it.
    builder.name(QStringLiteral("Холодильная камера-1"));
    // Channel 1 name fills its 15 bytes and runs straight into channel 2's name.
    builder.descriptorBytes(1, "ABCDEFGHIJKLMNO");
    // Channel 2's name starts at byte 16, right after channel 1's slot at 1..15, so channel 1's
    // name has no terminating zero.
    builder.descriptorText(16, QStringLiteral("Ток"));
    // Bytes after the terminating zero are not part of the text.
    builder.descriptorBytes(20, "junk");
    // The units sit at 31 and 37, with junk after their terminators at 34 and 41 that must not
    // leak into the text.
    builder.descriptorText(31, QStringLiteral("мА"));
    builder.descriptorBytes(34, "xy");
    builder.descriptorText(37, QStringLiteral("кПа"));
    builder.descriptorBytes(41, "trailing words");
    const auto graphs = graphsOf(builder.writeTo(dir, "names.dat"));

    ASSERT_EQ(graphs.size(), 2u);
    EXPECT_EQ(graphs[0]->loggerName(), QStringLiteral("Холодильная камера-1"));
    EXPECT_EQ(graphs[0]->paramName, QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(graphs[0]->unit, QStringLiteral("мА"));
    EXPECT_EQ(graphs[1]->paramName, QStringLiteral("Ток"));
    EXPECT_EQ(graphs[1]->unit, QStringLiteral("кПа"));
    // Zero bounds give no usable scale.
    EXPECT_EQ(graphs[0]->coeff, 1.0f);
}

TEST_F(LoggerFileTest, EqualOrUndefinedBoundsKeepTheScaleOne) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct BoundsCase {
        int loggerType;
        float lower, upper;
        double offset;  // equal bounds keep the lower one; bounds that are no number give 0
    };
    // In {6, 1, inf} the lower bound is a number, yet the offset is 0: a bound that is not finite
    // drops the offset as well as the scale.
    const BoundsCase cases[] = {
        {4, 5.0f, 5.0f, 5.0}, {5, 0.0f, 0.0f, 0.0},  {6, -2.0f, -2.0f, -2.0}, {7, nan, 1.0f, 0.0},
        {4, 0.0f, nan, 0.0},  {5, -inf, 10.0f, 0.0}, {6, 1.0f, inf, 0.0},
    };
    for (const BoundsCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.loggerType << ": " << c.lower << ".." << c.upper);
        LoggerFileBuilder builder(c.loggerType);
        // Only channel 1 gets bounds. The record values do not matter, since only the scale is
        // checked.
        builder.channel(1, "P", "u", c.lower, c.upper).record(41086, 7, 7);
        const auto graphs =
            graphsOf(builder.writeTo(dir, QStringLiteral("b%1.dat").arg(c.loggerType)));
        EXPECT_EQ(graphs[0]->coeff, 1.0f);
        EXPECT_EQ(graphs[0]->offset, c.offset);
    }
}

TEST_F(LoggerFileTest, RecordCountIgnoresATrailingFragment) {
    struct SizeCase {
        int loggerType;
        int records;
        int trailing;
        int graphs;
    };
    // Each trailing count is shorter than a record, whose values run up to byte 23, so {0, 2, 23}
    // still counts 2 records. Zero records still give every channel a graph, with an empty series.
    const SizeCase cases[] = {
        {1, 4, 0, 1}, {1, 4, 10, 1}, {0, 2, 23, 2}, {5, 3, 1, 1},
        {6, 0, 0, 2}, {4, 0, 23, 2}, {0, 0, 0, 2},
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.loggerType << ", " << c.records
                                        << " records, " << c.trailing << " trailing bytes");
        LoggerFileBuilder builder(c.loggerType);
        for (int i = 0; i < c.records; ++i)
            builder.record(41086 + i, i, -i);
        builder.trailing(QByteArray(c.trailing, '\x7F'));
        const QString path = builder.writeTo(dir, "size.dat");

        const LoggerFile file = readLoggerFile(path);
        EXPECT_EQ(file.recordCount(), c.records);
        // Trailing bytes do not disturb the descriptor that was read.
        EXPECT_EQ(file.descriptor(), builder.descriptor());
        const auto graphs = file.makeGraphs("size.dat");
        ASSERT_EQ(int(graphs.size()), c.graphs);
        for (const auto &g : graphs)
            EXPECT_EQ(g->fullSeries->count(), c.records);
    }
}

TEST_F(LoggerFileTest, RecordsOutOfTimeOrderEndUpInTimeOrder) {
    // Equal times keep the order of the file: a later record goes after equal times.
    LoggerFileBuilder builder(0);
    // The file holds times 3, 1, 3, 2, 1 with channel-1 values 1 to 5. A stable sort gives (1,2),
    // (1,5), (2,4), (3,1), (3,3), which the expectations below spell out.
    builder.record(3, 1, 10).record(1, 2, 20).record(3, 3, 30).record(2, 4, 40).record(1, 5, 50);
    const LoggerFile file = readLoggerFile(builder.writeTo(dir, "order.dat"));

    EXPECT_EQ(file.record(0).time, 3);  // the file's records themselves stay in file order
    EXPECT_EQ(file.record(1).value2, 20);
    const auto graphs = file.makeGraphs("order.dat");
    ASSERT_EQ(graphs.size(), 2u);
    const std::vector<double> times{1, 1, 2, 3, 3};
    EXPECT_EQ(graphs[0]->fullSeries->xs(), times);
    EXPECT_EQ(graphs[0]->fullSeries->ys(), (std::vector<double>{2, 5, 4, 1, 3}));
    EXPECT_EQ(graphs[1]->fullSeries->xs(), times);
    EXPECT_EQ(graphs[1]->fullSeries->ys(), (std::vector<double>{20, 50, 40, 10, 30}));
}

TEST_F(LoggerFileTest, LongFilesOfEveryOrderEndUpInInsertionOrder) {
    // Files long enough to be read in several pieces, with the order changing at a
    // piece's edge. The reference is a stable sort by time, which places points as
    // one-by-one insertion does.
    const int n = 40000;
    struct OrderCase {
        const char *label;
        std::function<double(int)> time;
    };
    const OrderCase cases[] = {
        {"ascending", [](int i) { return 41086.0 + i / 1440.0; }},
        {"ascending with repeats", [](int i) { return 41086.0 + (i / 3) / 1440.0; }},
        {"strictly descending", [](int i) { return 41120.0 - i / 1440.0; }},
        {"descending with repeats", [](int i) { return 41120.0 - (i / 2) / 1440.0; }},
        {"falls once at a piece's edge", [](int i) { return i < 16384 ? 100.0 + i : 0.5 * i; }},
        {"rises once after falling", [](int i) { return i < 16384 ? 50000.0 - i : 0.5 * i; }},
        {"sawtooth", [](int i) { return double(i % 977); }},
    };
    for (const OrderCase &c : cases) {
        SCOPED_TRACE(c.label);
        LoggerFileBuilder builder(2);
        std::vector<std::array<double, 3>> expected;
        for (int i = 0; i < n; ++i) {
            expected.push_back({c.time(i), double(i), -double(i)});
            builder.record(expected.back()[0], expected.back()[1], expected.back()[2]);
        }
        // stable_sort keeps file order among equal times, which matches add's after-equal-times
        // placement.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto &a, const auto &b) { return a[0] < b[0]; });
        std::vector<double> times, values1, values2;
        for (const auto &r : expected) {
            times.push_back(r[0]);
            values1.push_back(r[1]);
            values2.push_back(r[2]);
        }

        LoggerFile file = readLoggerFile(builder.writeTo(dir, "long.dat"));
        ASSERT_EQ(file.recordCount(), n);
        EXPECT_EQ(file.record(n - 1).value1, n - 1);
        // Copied out of a file kept for later, and handed over from a file read for once.
        const auto copied = file.makeGraphs("long.dat");
        const auto handedOver = std::move(file).makeGraphs("long.dat");
        for (const auto *graphs : {&copied, &handedOver}) {
            ASSERT_EQ(graphs->size(), 2u);
            EXPECT_EQ((*graphs)[0]->fullSeries->xs(), times);
            EXPECT_EQ((*graphs)[0]->fullSeries->ys(), values1);
            EXPECT_EQ((*graphs)[1]->fullSeries->xs(), times);
            EXPECT_EQ((*graphs)[1]->fullSeries->ys(), values2);
        }
    }
}

// Adding through the entry point: failures leave the registry and the chart as they were.
class AddLoggerFileFailureTest : public ::testing::Test {
protected:
    // Adds kept.dat from the chart window so that every failure case has one graph to leave alone.
    // Closing the progress, switching automatic repaint on and clearing the dialogs give refusalOf
    // a known state to compare against.
    void SetUp() override {
        LoggerFileBuilder builder(1);
        builder.record(41086, 20, 0);
        ASSERT_TRUE(addChosenLoggerFile(workspace, builder.writeTo(dir, "kept.dat"),
                                        AddEntry::ChartWindow));
        workspace.progress.close();
        workspace.chart.setAutoRepaint(true);
        dialogs.shown.clear();
    }

    // The one message shown, after checking that nothing else changed.
    QString refusalOf(const QString &path, AddEntry entry = AddEntry::MainWindow) {
        // The checks compare with the state from SetUp: one graph, the mark series plus its curve,
        // no open progress, and repaint on.
        EXPECT_FALSE(addChosenLoggerFile(workspace, path, entry));
        EXPECT_EQ(workspace.graphs.count(), 1);
        EXPECT_EQ(workspace.graphs.at(0).fileName, QStringLiteral("kept.dat"));
        EXPECT_EQ(workspace.chart.seriesCount(), 2);  // the mark and the kept graph
        EXPECT_FALSE(workspace.progress.isOpen());
        EXPECT_TRUE(workspace.chart.autoRepaint());
        const QStringList texts = dialogs.messages();
        EXPECT_EQ(texts.size(), 1);
        dialogs.shown.clear();
        // value(0) gives an empty string when nothing was shown, so the caller's contains or
        // equality check fails rather than indexing past the list.
        return texts.value(0);
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
};

TEST_F(AddLoggerFileFailureTest, ShortFilesAreRefusedNamingTheFile) {
    struct ShortCase {
        int loggerType;
        int size;  // bytes kept of header + descriptor
    };
    // No records are written, so the builder's bytes are header and descriptor only. Each size
    // cuts them at zero bytes, inside the header, or inside the type's descriptor.
    const ShortCase cases[] = {{0, 0},       {0, 30},       {1, 55},      {4, 56},
                               {4, 56 + 94}, {5, 56 + 102}, {6, 56 + 77}, {7, 100}};
    for (const ShortCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.loggerType << ", " << c.size << " bytes");
        LoggerFileBuilder builder(c.loggerType);
        const QString path = test::writeFile(dir, QStringLiteral("short%1.dat").arg(c.size),
                                             builder.bytes().left(c.size));
        EXPECT_THROW(readLoggerFile(path), FileError);
        // The path must appear in the refusal, both through the throwing reader above and through
        // the entry point.
        EXPECT_TRUE(refusalOf(path).contains(path));
    }
}

TEST_F(AddLoggerFileFailureTest, RadioTypeByteIsRefused) {
    // Type 8 marks radio graphs; a logger file must not pass for one.
    LoggerFileBuilder builder(8);
    builder.record(41086, 1, 2);
    const QString path = builder.writeTo(dir, "radio.dat");
    EXPECT_THROW(readLoggerFile(path), FileError);
    EXPECT_TRUE(refusalOf(path).contains(path));
}

TEST_F(AddLoggerFileFailureTest, UnopenableFileShowsThePlatformMessage) {
    const QString missing = dir.filePath("missing.dat");
    // Both entry points must show the same platform message for a file that will not open.
    for (AddEntry entry : {AddEntry::ChartWindow, AddEntry::MainWindow}) {
        const QString text = refusalOf(missing, entry);
        const QString prefix = QStringLiteral("Cannot open file \"%1\". ").arg(missing);
        EXPECT_TRUE(text.startsWith(prefix)) << text.toStdString();
        // The message must go on past the prefix, where the system's reason follows.
        EXPECT_GT(text.size(), prefix.size()) << "the system's reason is missing";
    }
}

// A pipe would block the program for ever in its open, a folder or device is no file:
// each is refused before it is opened.
TEST_F(AddLoggerFileFailureTest, AnythingButARegularFileIsRefused) {
    const QString folder = dir.filePath("folder.dat");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString pipe = dir.filePath("pipe.dat");
    // The pipe is made with mode 0600, and the test fails if it cannot be created.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // /dev/zero is a character device: reading it would return zeros without end.
    for (const QString &path : {folder, pipe, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(refusalOf(path),
                  QStringLiteral("Невозможно прочитать \"%1\": это не обычный файл.").arg(path));
    }
}

// A file whose points could never be held (here a sparse file of 200 GB) is refused
// with its size before anything is taken.
TEST_F(AddLoggerFileFailureTest, AFileLargerThanMemoryIsRefusedWithItsSize) {
    LoggerFileBuilder builder(0);
    const QString path = builder.writeTo(dir, "huge.dat");
    QFile file(path);
    // 200 << 30 is 214748364800, the figure the message prints in full digits. resize makes the
    // file sparse, and the test is skipped where that is not possible.
    constexpr qint64 size = 200LL << 30;
    if (!file.resize(size))
        GTEST_SKIP() << "no sparse files here";
    EXPECT_EQ(refusalOf(path),
              QStringLiteral("Файл \"%1\" слишком велик (214748364800 байт): его данные не "
                             "поместятся в памяти.")
                  .arg(path));
}

// A name that is not UTF-8 (a Windows-1251 name from an old machine) still opens.
TEST_F(AddLoggerFileFailureTest, ANameThatIsNotUtf8StillOpens) {
    LoggerFileBuilder builder(1);
    builder.record(41086, 21, 0);
    // The name is built as raw bytes and written with POSIX open, so the file exists under exactly
    // those bytes, whatever Qt's own encoding of names is.
    const QByteArray rawName = QFile::encodeName(dir.path()) + "/\xcf\xf0\xe8\xe1\xee\xf0.dat";
    const QByteArray bytes = builder.bytes();
    const int handle = ::open(rawName.constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(::write(handle, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(handle);

    // pathFromNative must give a QString that nativeFromPath turns back into the same bytes, or
    // the add below could not open the file.
    const QString path = pathFromNative(rawName);
    EXPECT_EQ(nativeFromPath(path), rawName);
    ASSERT_TRUE(addChosenLoggerFile(workspace, path, AddEntry::MainWindow));
    // Two graphs: kept.dat from SetUp, and the one channel of this type-1 file.
    EXPECT_EQ(workspace.graphs.count(), 2);
    EXPECT_EQ(workspace.graphs.at(1).fullSeries->y(0), 21);
    ::unlink(rawName.constData());  // QTemporaryDir cannot name it to remove it
}

TEST(LoggerBytes, ReadLikeTheFileTheyCameFrom) {
    QTemporaryDir dir;
    LoggerFileBuilder builder(4);
    // The records are out of time order and trailing bytes follow, so both readers must sort them
    // and drop the fragment the same way.
    builder.channel(1, "Ток", "мА", 4, 20).record(41086.5, 5, 6).record(41086.25, 7, 8);
    builder.trailing("xyz");
    const auto fromFile = readLoggerFile(builder.writeTo(dir, "a.dat")).makeGraphs("a.dat");
    const auto fromBytes = readLoggerBytes(builder.bytes(), "a.dat").makeGraphs("a.dat");
    ASSERT_EQ(fromBytes.size(), fromFile.size());
    for (size_t g = 0; g < fromFile.size(); ++g) {
        EXPECT_EQ(fromBytes[g]->paramName, fromFile[g]->paramName);
        EXPECT_EQ(fromBytes[g]->fullSeries->xs(), fromFile[g]->fullSeries->xs());
        EXPECT_EQ(fromBytes[g]->fullSeries->ys(), fromFile[g]->fullSeries->ys());
    }
    // 60 bytes leave a type-4 file short of its header and descriptor, and the byte reader refuses
    // it with FileError as the file reader does.
    EXPECT_THROW(readLoggerBytes(builder.bytes().left(60), "short.dat"), FileError);
}

TEST(FileAccess, NativePathsRoundTripWhateverTheirBytes) {
    std::mt19937 random(7);
    // Uses 2000 seeded random byte strings of 0 to 11 bytes. Zero bytes are replaced because a
    // native path ends at its first zero.
    for (int i = 0; i < 2000; ++i) {
        QByteArray bytes;
        const int length = int(random() % 12);
        for (int k = 0; k < length; ++k)
            bytes.append(char(random() % 256));
        bytes.replace('\0', 'x');
        EXPECT_EQ(nativeFromPath(pathFromNative(bytes)), bytes) << bytes.toHex().toStdString();
    }
    // UTF-8 reads as UTF-8; a lone Windows-1251 byte becomes its escape character.
    EXPECT_EQ(pathFromNative("/tmp/Склад.dat"), QStringLiteral("/tmp/Склад.dat"));
    // The byte 0xCF is not valid UTF-8 here and maps to 0xDC00 + 0xCF, from which the byte can be
    // recovered.
    EXPECT_EQ(pathFromNative("a\xcf"), QStringLiteral("a") + QChar(0xDCCF));
    // An overlong form and an encoded surrogate are no UTF-8 either.
    EXPECT_EQ(pathFromNative("\xc0\xaf").size(), 2);
    EXPECT_EQ(pathFromNative("\xed\xa0\x80").size(), 3);
}

TEST(FileAccess, SameFileNameReadsKeptBytesAsWindows1251) {
    const QString store = pathFromNative("\xd1\xea\xeb\xe0\xe4.dat");  // Склад.dat
    const QString pump = pathFromNative("\xcd\xe0\xf1\xee\xf1.dat");   // Насос.dat
    struct Case {
        QString a;
        QString b;
        bool same;
    };
    // A kept name read as Windows-1251 matches its UTF-8 spelling in either argument order, while
    // a shortened name does not. U+10080 is the UTF-16 pair D800 DC80 and counts as one character,
    // so its DC80 is not taken as an escaped byte to match the lone D800 followed by U+0402.
    const Case cases[] = {
        {"a.dat", "a.dat", true},
        {"a.dat", "A.dat", false},  // letter case matters
        {store, "Склад.dat", true},
        {"Склад.dat", store, true},
        {store, pump, false},
        {store, "Склад.da", false},
        {QString::fromUtf16(u"\U00010080"), QString(QChar(0xD800)) + QChar(0x0402), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sameFileName(c.a, c.b), c.same) << c.a.toStdString() << " " << c.b.toStdString();
}

// The bytes the process holds already, as the system counts them for a limit.
qint64 heldBytes(const char *key) {
    // Finds the line that starts with key, such as "VmSize:    123456 kB", and returns its first
    // number times 1024. It returns -1 when the file or the line is missing.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// Under an address-space or data limit (ulimit -v, ulimit -d) only what the process may
// still take fits, not the machine's memory.
TEST(FileAccess, FitsInMemoryKeepsToTheProcessLimits) {
    constexpr qint64 mebibyte = 1 << 20;
    // Without 512 MiB free at all, the large case below could not tell a limit from plain
    // shortage.
    if (!fitsInMemory(512 * mebibyte))
        GTEST_SKIP() << "less than 512 MiB of memory is available";
    const std::pair<int, const char *> limits[] = {{RLIMIT_AS, "VmSize:"},
                                                   {RLIMIT_DATA, "VmData:"}};
    for (const auto &[resource, key] : limits) {
        SCOPED_TRACE(key);
        rlimit saved{};
        ASSERT_EQ(::getrlimit(resource, &saved), 0);
        const qint64 held = heldBytes(key);
        ASSERT_GT(held, 0);
        // The soft limit can be raised only up to the hard one, so a hard limit below held + 256
        // MiB skips that resource.
        if (saved.rlim_max != RLIM_INFINITY && qint64(saved.rlim_max) < held + 256 * mebibyte)
            continue;  // a hard limit this low leaves no room to test
        rlimit lowered = saved;
        // Only the soft limit is lowered, to what is held plus 256 MiB, so 64 MiB must still fit
        // and 512 MiB must not.
        lowered.rlim_cur = rlim_t(held + 256 * mebibyte);
        ASSERT_EQ(::setrlimit(resource, &lowered), 0);
        const bool small = fitsInMemory(64 * mebibyte);
        const bool large = fitsInMemory(512 * mebibyte);
        ::setrlimit(resource, &saved);
        // The results are checked only after the saved limit has been put back, so a failing
        // expectation does not leave the process limited.
        EXPECT_TRUE(small);
        EXPECT_FALSE(large);
    }
}

TEST(FileAccess, ByteCountsTakeTheRussianPlural) {
    // The expected forms follow Russian agreement. A last digit of 2 to 4 outside 12 to 14 takes
    // байта; all other counts take байт, as 22 and 134 show against 12 and 14, and 1 and 21 read
    // байт as well.
    const std::pair<qint64, const char *> cases[] = {
        {0, "0 байт"},   {1, "1 байт"},        {2, "2 байта"},    {4, "4 байта"},
        {5, "5 байт"},   {11, "11 байт"},      {12, "12 байт"},   {14, "14 байт"},
        {21, "21 байт"}, {22, "22 байта"},     {111, "111 байт"}, {134, "134 байта"},
        {56, "56 байт"}, {1003, "1003 байта"},
    };
    for (const auto &[count, text] : cases)
        EXPECT_EQ(byteCountText(count), QString::fromUtf8(text));
}

}  // namespace
}  // namespace dravik
