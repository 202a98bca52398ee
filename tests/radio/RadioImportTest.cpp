/*
 * Tests importRadioLines, which turns archive lines into per-channel graphs, segments and progress
 * updates, and ComputeRadioScales, which sets the offset and coeff of radio graphs. Each TEST_F
 * builds an archive with RadioArchiveBuilder and imports it into the fixture's shared
 * GraphRegistry, SegmentMap and ProgressState. It then checks the points, the segments or the
 * exact refusal message. Table tests reuse one fixture, so they clear the registry, and the
 * segment map where segments matter, before each import. Expected x values are fractional day
 * numbers built by onDay and clock from one start date.
 */
#include "radio/RadioImport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

#include "data/RadioFormat.h"
#include "support/GraphMaker.h"
#include "support/RadioArchiveBuilder.h"

namespace dravik::test {
namespace {

// The archives' start date as a day number; onDay adds whole days and fractions of a day to it.
const double day = at(2012, 6, 25);

// The time the import gives a reading `days` after the start date: the date, then the
// time of day, added in that order.
double onDay(int days, int hour, int minute, int second = 0) {
    // Example: onDay(1, 8, 30) is day + 1 + 30600 / 86400 = day + 1.3541666…; dividing by 86400.0
    // keeps the fraction as a double.
    return (day + days) + (hour * 3600 + minute * 60 + second) / 86400.0;
}
double clock(int hour, int minute, int second = 0) {
    return onDay(0, hour, minute, second);
}

class RadioImportTest : public ::testing::Test {
protected:
    // The import fills the fixture's registry, segment map and progress, and the assertions then
    // read these; tables that import more than once clear them first.
    RadioImportResult import(const RadioArchiveBuilder &archive) {
        return importRadioLines(archive.lines(), graphs, segments, progress);
    }
    // Pairs of (x, y), so that one EXPECT_EQ checks times and values together.
    static std::vector<std::pair<double, double>> points(const LineSeries &series) {
        std::vector<std::pair<double, double>> result;
        for (int i = 0; i < series.count(); ++i)
            result.emplace_back(series.x(i), series.y(i));
        return result;
    }
    static std::vector<double> values(const LineSeries &series) { return series.ys(); }

    GraphRegistry graphs;
    SegmentMap segments;
    ProgressState progress;
};

// Shows that "-1,5E1" reads as -15 with a decimal comma and an exponent. NoSen, NoCon, the
// point-decimal "21.6" and "x" all become 0. The empty line adds no point, and times read with or
// without a leading zero or seconds.
TEST_F(RadioImportTest, ReadsEveryChannelAndStoresMissingReadingsAsZero) {
    RadioArchiveBuilder archive;
    archive.block(radioChannels({"T", "I"}))
        .measurement("9:30:00", {"21,5", "NoSen"})
        .line("")
        .measurement("9:31", {"21.6", "NoCon"})  // a point is no decimal mark here
        .measurement("09:32:00", {"-1,5E1", "x"});
    const RadioImportResult result = import(archive);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    ASSERT_EQ(graphs.count(), 2);
    EXPECT_EQ(points(*graphs.at(0).fullSeries),
              (std::vector<std::pair<double, double>>{
                  {clock(9, 30), 21.5}, {clock(9, 31), 0}, {clock(9, 32), -15}}));
    EXPECT_EQ(values(*graphs.at(1).fullSeries), (std::vector<double>{0, 0, 0}));
    // A channel whose readings were all missing still gets a graph, but no segments.
    EXPECT_EQ(graphs.at(1).segmentCount, 0);
    EXPECT_FALSE(progress.isOpen());
    EXPECT_FALSE(progress.barVisible());
    EXPECT_EQ(progress.shownCaptions(), QStringList{radioLoadingCaption});
    // The refusal messages below count 16 header lines, so the lines after the block here are 16
    // to 19. The bar therefore runs from the first of them to the line count, 20.
    EXPECT_EQ(progress.barMinimum(), 16);
    EXPECT_EQ(progress.barMaximum(), 20);
}

TEST_F(RadioImportTest, AHeaderBlockAloneGivesGraphsWithoutPoints) {
    RadioArchiveBuilder archive;
    archive.block(radioChannels({"T", "I", "P"}));
    ASSERT_TRUE(import(archive).ok);
    ASSERT_EQ(graphs.count(), 3);
    for (const auto &graph : graphs)
        EXPECT_TRUE(graph->fullSeries->isEmpty());
}

// Each table case breaks a valid two-channel archive and expects the exact message, which includes
// the number of the offending line.
TEST_F(RadioImportTest, BrokenFilesAreRefusedWithTheLineAndCount) {
    const auto archiveWith = [](std::function<void(RadioArchiveBuilder &)> add) {
        RadioArchiveBuilder archive;
        archive.block(radioChannels({"T", "I"})).measurement("9:30:00", {"1", "2"});
        add(archive);
        return archive;
    };
    struct Case {
        const char *name;
        RadioArchiveBuilder archive;
        QString message;
    };
    const Case cases[] = {
        {"first line not empty",
         [] {
             RadioArchiveBuilder archive;
             archive.line("x y").block(radioChannels({"T"}));
             return archive;
         }(),
         "Ошибка!! Нарушение формата архива на строчке №0 2"},
        {"a token too many", archiveWith([](RadioArchiveBuilder &a) {
             a.measurement("9:31:00", {"1", "2", "3"});
         }),
         "Ошибка в структуре данных. Нарушение формата архива на строке №17Число сенсоров= 2"},
        {"a token too few",
         archiveWith([](RadioArchiveBuilder &a) { a.line("").measurement("9:31:00", {"1"}); }),
         "Ошибка в структуре данных. Нарушение формата архива на строке №18Число сенсоров= 2"},
        {"time unreadable", archiveWith([](RadioArchiveBuilder &a) {
             a.measurement("9.31.00", {"1", "2"});
         }),
         "Нарушение формата архива на строке №17Число сенсоров= 2"},
        {"hour 24", archiveWith([](RadioArchiveBuilder &a) {
             a.measurement("24:00", {"1", "2"});
         }),
         "Нарушение формата архива на строке №17Число сенсоров= 2"},
        {"later block broken", archiveWith([](RadioArchiveBuilder &a) {
             a.block(radioChannels({"T", "I"}));
             a.texts()[17 + 10] = "Символ индикации T";
         }),
         "Ошибка! Нарушение формата архива на строчке №27 3"},
        {"model token without its empty line",
         archiveWith([](RadioArchiveBuilder &a) { a.line("ND-3A 000123"); }),
         "Ошибка! Нарушение формата архива на строчке №16 3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that graphs from the previous case cannot change what this import builds.
        graphs.clear();
        const RadioImportResult result = import(c.archive);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
        EXPECT_FALSE(progress.isOpen());
        EXPECT_FALSE(progress.barVisible());
    }
}

// A start date that does not read would date every measurement at 30.12.1899: refused.
TEST_F(RadioImportTest, AnUnreadableStartDateIsRefused) {
    RadioArchiveBuilder archive;
    archive.block(radioChannels({"T"})).measurement("9:30:00", {"1"});
    archive.texts()[3] = "Start арх 00.00.0000 09:30:00";  // the block still reads
    const RadioImportResult result = import(archive);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Ошибка!! Не читается дата начала архива на строчке №3: 00.00.0000");
}

// The date goes on by a day each time the time of day goes back.
TEST_F(RadioImportTest, MeasurementsPastMidnightTakeTheNextDay) {
    // 23:59 to 0:00 adds a day. The second block's 0:01 follows 0:00 on the same day, and 23:59 to
    // 0:00:30 adds the second day, giving onDay(2, 0, 0, 30).
    RadioArchiveBuilder archive;
    archive.block(radioChannels({"T"}))
        .measurement("23:58:00", {"1"})
        .measurement("23:59:00", {"2"})
        .measurement("0:00:00", {"3"})
        .block(radioChannels({"T"}))
        .measurement("0:01:00", {"4"})
        .measurement("23:59:00", {"5"})
        .measurement("0:00:30", {"6"});
    ASSERT_TRUE(import(archive).ok);
    EXPECT_EQ(graphs.at(0).fullSeries->xs(),
              (std::vector<double>{onDay(0, 23, 58), onDay(0, 23, 59), onDay(1, 0, 0),
                                   onDay(1, 0, 1), onDay(1, 23, 59), onDay(2, 0, 0, 30)}));
}

// The date goes on to the next day only when the time of day steps back by two hours or
// more; a smaller step back is the receiver's clock being set back, and the archive
// start's time counts as the time before the first line.
TEST_F(RadioImportTest, OnlyAStepBackOfTwoHoursOrMoreIsMidnight) {
    // Worked cases: 12:00 to 10:00:01 is 7199 s back, so it stays on the day. 10:30 to 8:30 is
    // exactly 7200 s back, so 8:30 moves to day + 1. A start at 23:59:50 followed by 0:00:00 is a
    // step back of almost 24 hours, so the first line already takes the next day.
    const struct {
        const char *what;
        QString start;
        std::vector<QString> times;
        std::vector<double> expected;
    } cases[] = {
        {"a clock set back by five seconds",
         "25.06.2012 09:30:00",
         {"10:00:00", "10:01:00", "10:00:55", "10:01:55"},
         {clock(10, 0), clock(10, 1), clock(10, 0, 55), clock(10, 1, 55)}},
        {"a summer-time hour back",
         "25.06.2012 02:30:00",
         {"3:00:00", "2:00:30", "2:01:30"},
         {clock(3, 0), clock(2, 0, 30), clock(2, 1, 30)}},
        {"one second short of two hours back, then exactly two hours",
         "25.06.2012 00:00:00",
         {"12:00:00", "10:00:01", "10:30:00", "8:30:00"},
         {clock(12, 0), clock(10, 0, 1), clock(10, 30), onDay(1, 8, 30)}},
        {"a first line past midnight after a start just before it",
         "25.06.2012 23:59:50",
         {"0:00:00", "0:01:00"},
         {onDay(1, 0, 0), onDay(1, 0, 1)}},
        {"a first line a moment before the start",
         "25.06.2012 09:30:00",
         {"9:29:58", "9:30:58"},
         {clock(9, 29, 58), clock(9, 30, 58)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RadioArchiveBuilder archive;
        archive.block(radioChannels({"T"}), c.start);
        for (const QString &time : c.times)
            archive.measurement(time, {"1"});
        graphs.clear();
        segments.clear();
        ASSERT_TRUE(import(archive).ok);
        // The points are kept in time order, whatever the order of the lines.
        const std::vector<double> xs = graphs.at(0).fullSeries->xs();
        // The points come back sorted by time, so the expected list is sorted too; in the first
        // case 10:00:55 comes before 10:01.
        std::vector<double> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(xs.size(), expected.size());
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], expected[i], 1e-9) << "point " << i;
    }
}

// The first line after a block is compared with the last point before it. 9:05 is four minutes
// after 9:01, while the last interval was one minute, so a pair at pauseMarkerValue goes one
// interval after 9:01 and one interval before 9:05. The 25-minute gap to 9:30 gets no markers
// because it does not follow a block.
TEST_F(RadioImportTest, APauseAfterALaterBlockIsMarkedOnBothSides) {
    RadioArchiveBuilder archive;
    archive.block(radioChannels({"T", "I"}))
        .measurement("9:00:00", {"1", "1"})
        .measurement("9:01:00", {"2", "2"})
        .block(radioChannels({"T", "I"}))  // the same symbols: no segment
        .measurement("9:05:00", {"3", "NoCon"})
        .measurement("9:30:00", {"4", "4"});  // only the line right after a block counts
    ASSERT_TRUE(import(archive).ok);
    // One minute as a fraction of a day: the interval between the points at 9:00 and 9:01.
    const double minute = 1.0 / 1440;
    const std::vector<std::pair<double, double>> expected{
        {clock(9, 0), 1},
        {clock(9, 1), 2},
        {clock(9, 1) + minute, pauseMarkerValue},  // one interval after the last point
        {clock(9, 5) - minute, pauseMarkerValue},  // one interval before the next
        {clock(9, 5), 3},
        {clock(9, 30), 4},
    };
    const auto found = points(*graphs.at(0).fullSeries);
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i) {
        // Times are sums of day fractions and may differ in the last bits, so they are compared
        // within a tolerance; values are compared exactly.
        EXPECT_NEAR(found[i].first, expected[i].first, 1e-9) << i;
        EXPECT_EQ(found[i].second, expected[i].second) << i;
    }
    // A missing reading marks the pause with 0.
    EXPECT_EQ(values(*graphs.at(1).fullSeries), (std::vector<double>{1, 2, 0, 0, 0, 4}));
    EXPECT_EQ(graphs.at(0).segmentCount, 0);
}

// 9:02 to 9:04 is 120 s, no longer than the 120 s before it, so no markers are added and the
// series has three points.
TEST_F(RadioImportTest, NoMarkersWhereThePauseIsNoLongerThanTheLastInterval) {
    RadioArchiveBuilder archive;
    archive.block(radioChannels({"T"}))
        .measurement("9:00:00", {"1"})
        .measurement("9:02:00", {"2"})
        .block(radioChannels({"T"}))
        .measurement("9:04:00", {"3"});  // 120 s after, the interval was 120 s
    ASSERT_TRUE(import(archive).ok);
    EXPECT_EQ(graphs.at(0).fullSeries->count(), 3);
}

// Channel 0 keeps symbol T through all three blocks, so a change of unit to K alone does not split
// it. Channel 1 goes I, H, W, which gives segments 1 to 3. The graph's full series keeps only the
// first segment's points, and each segment keeps the texts and points of its own block.
TEST_F(RadioImportTest, ChangedSymbolsSplitAChannelIntoSegments) {
    std::vector<RadioChannel> second = radioChannels({"T", "H"});
    second[1].unit = "%";
    std::vector<RadioChannel> third = radioChannels({"T", "W"});
    third[1].unit = "g";
    third[0].unit = "K";  // a unit alone changes nothing
    RadioArchiveBuilder archive;
    archive.block(radioChannels({"T", "I"}))
        .measurement("9:00:00", {"1", "10"})
        .measurement("9:01:00", {"2", "11"})
        .block(second)
        .measurement("9:02:00", {"3", "50"})
        .measurement("9:03:00", {"4", "51"})
        .block(third)
        .measurement("9:04:00", {"5", "7"});
    ASSERT_TRUE(import(archive).ok);

    const Graph &unchanged = graphs.at(0);
    EXPECT_EQ(unchanged.segmentCount, 0);
    EXPECT_EQ(values(*unchanged.fullSeries), (std::vector<double>{1, 2, 3, 4, 5}));
    // Still the first block's unit, although the third block gives K.
    EXPECT_EQ(unchanged.unit, "u1");

    const Graph &changed = graphs.at(1);
    EXPECT_EQ(changed.segmentCount, 3);
    EXPECT_EQ(changed.paramName, "I");  // the texts of the block that created it
    EXPECT_EQ(values(*changed.fullSeries), (std::vector<double>{10, 11}));
    struct Expected {
        QString paramName, unit;
        std::vector<double> values;
    };
    const Expected expected[] = {
        {"I", "u2", {10, 11}},
        {"H", "%", {50, 51}},
        {"W", "g", {7}},
    };
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const Segment *segment = segments.find(1, k);
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(segment->graphIndex, 1);
        EXPECT_EQ(segment->paramName, expected[k - 1].paramName);
        EXPECT_EQ(segment->unit, expected[k - 1].unit);
        EXPECT_EQ(values(*segment->series), expected[k - 1].values);
    }
    // The graph points at the newest segment's own series.
    EXPECT_EQ(changed.lastSegmentSeries, segments.find(1, 3)->series.get());
    EXPECT_EQ(segments.count(), 3);
}

// Channels 1 and 2 are created by the second block. The third block lists only T, so they receive
// nothing there, and channel 1 comes back in the fourth block under symbol Q.
TEST_F(RadioImportTest, MoreSensorsInALaterBlockGetGraphsFewerStopReceiving) {
    RadioArchiveBuilder archive;
    archive.block(radioChannels({"T"}))
        .measurement("9:00:00", {"1"})
        .block(radioChannels({"T", "I", "P"}))
        .measurement("9:01:00", {"2", "20", "30"})
        .block(radioChannels({"T"}))
        .measurement("9:02:00", {"3"})
        .block(radioChannels({"T", "Q"}))
        .measurement("9:03:00", {"4", "21"});
    ASSERT_TRUE(import(archive).ok);
    ASSERT_EQ(graphs.count(), 3);
    EXPECT_EQ(graphs.at(1).paramName, "I");  // described by the block that created it
    EXPECT_EQ(graphs.at(1).radioIndex, 1);
    EXPECT_EQ(values(*graphs.at(2).fullSeries), (std::vector<double>{30}));
    // Channel 1 came back with points of its own: split with its own texts.
    EXPECT_EQ(graphs.at(1).segmentCount, 2);
    EXPECT_EQ(segments.find(1, 1)->paramName, "I");
    EXPECT_EQ(values(*segments.find(1, 1)->series), (std::vector<double>{20}));
    EXPECT_EQ(segments.find(1, 2)->paramName, "Q");
    EXPECT_EQ(values(*segments.find(1, 2)->series), (std::vector<double>{21}));
    EXPECT_EQ(values(*graphs.at(0).fullSeries), (std::vector<double>{1, 2, 3, 4}));
}

// Read as (v − offset) · coeff. For 20..70, coeff = 100 / 50 = 2 and offset = 20, so 20 maps to 0
// and 70 maps to 100. A constant 5 gets offset −95 and lands at 100. Zero, empty input, or a range
// whose scale overflows (100 / 1e-40 for a float, a range of 2e308 for a double) leaves coeff at
// 1.
TEST(ComputeRadioScales, MapsTheSmallestValueToZeroAndTheLargestToAHundred) {
    struct Case {
        const char *name;
        std::vector<double> values;
        double offset;
        float coeff;
    };
    const Case cases[] = {
        {"range 20..70", {20, 70, 45}, 20, 2.0f},
        {"constant non-zero", {5, 5}, -95, 1.0f},
        {"constant zero", {0, 0}, 0, 1.0f},
        {"empty", {}, 0, 1.0f},
        {"a range too small for a scale", {0, 1e-40}, 0, 1.0f},
        {"a range too large for a scale", {-1e308, 1e308}, -1e308, 1.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GraphRegistry graphs;
        Graph &radio = graphs.append(std::make_unique<Graph>("T", radioLoggerType, 0));
        for (size_t i = 0; i < c.values.size(); ++i)
            radio.addPoint(double(i), c.values[i]);
        // A logger graph alongside the radio graph, so the test can check that scaling changes
        // radio graphs only.
        Graph &logger = addLoggerGraph(graphs, 1, 1, "L", {{1, 50}, {2, 60}});
        const float loggerCoeff = logger.coeff;
        ComputeRadioScales(graphs);
        EXPECT_DOUBLE_EQ(radio.offset, c.offset);
        EXPECT_FLOAT_EQ(radio.coeff, c.coeff);
        EXPECT_EQ(logger.coeff, loggerCoeff);  // logger graphs keep theirs
        EXPECT_EQ(logger.offset, 0);
    }
}

}  // namespace
}  // namespace dravik::test
