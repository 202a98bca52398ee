#include "data/RadioFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

#include "common/Cp1251.h"
#include "support/GraphMaker.h"
#include "support/RadioArchiveBuilder.h"

namespace dravik::test {
namespace {

TEST(RadioLines, EndAtCrLfLoneCrOrLoneLfAndAFinalBreakAddsNoLine) {
    struct Case {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    };
    // "CR CR LF" gives three lines because the first CR is followed by another CR, so it stands
    // alone, and the CR LF after it then ends an empty line. A break that ends the file closes the
    // last line but opens none: "a\r" is one line, while "\n" is one empty line.
    const Case cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"mixed, last without a break", "a\r\n\rb\nc", {"a", "", "b", "c"}},
        {"empty lines", "\r\n\r\nx", {"", "", "x"}},
        {"CR CR LF is two breaks", "a\r\r\nb", {"a", "", "b"}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"nothing", "", {}},
        {"one break", "\n", {""}},
        {"a CR ends the file", "a\r", {"a"}},
        {"two CRs end the file", "a\r\r", {"a", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RadioLines lines(c.bytes);
        QStringList texts;
        for (int i = 0; i < lines.count(); ++i)
            texts << lines.text(i);
        EXPECT_EQ(texts, c.lines);
    }
    // text() decodes the line's bytes as CP1251, so Cyrillic written with encode1251 comes back
    // unchanged.
    EXPECT_EQ(RadioLines(encode1251(u"Символ индикации T")).text(0),
              QStringLiteral("Символ индикации T"));
}

// The rule read plainly, one byte at a time.
QList<QByteArray> plainLines(const QByteArray &bytes) {
    QList<QByteArray> lines;
    QByteArray line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') {
            line += bytes[i];
            continue;
        }
        lines << line;
        line.clear();
        // A CR directly followed by LF is one break; skipping the LF keeps it from ending a
        // second, empty line.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    // Only a non-empty remainder becomes a line, which is why a final break adds none; an empty
    // line before that break was already pushed when the break was met.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Lines are found, not stored: whatever the order they are read in (onward, backward,
// stepping back one line as the radio import does, at random), each is the same, with
// CR LF breaks only and with lone CRs among them.
TEST(RadioLines, EveryReadingOrderGivesTheSameLines) {
    // A fixed seed makes every run, and any failure, repeat exactly.
    std::mt19937 random(11);
    for (const bool loneCrs : {false, true}) {
        SCOPED_TRACE(loneCrs ? "lone CRs" : "CR LF and LF only");
        QByteArray bytes;
        const char *breaks[] = {"\r\n", "\n", "\r"};
        for (int i = 0; i < 3000; ++i) {
            // A quarter of the lines are forced empty, and random() % 12 can also give 0, so empty
            // lines are frequent enough to test nonEmptyCount.
            const int length = random() % 4 == 0 ? 0 : int(random() % 12);
            for (int k = 0; k < length; ++k)
                bytes += "ab \t"[random() % 4];
            // The first pass uses only CR LF and LF; the second pass adds lone CRs, which can sit
            // right before an LF or another CR.
            bytes += breaks[random() % (loneCrs ? 3 : 2)];
        }
        // The last line has no break, so it ends at the end of the bytes.
        bytes += "last";
        const QList<QByteArray> expected = plainLines(bytes);
        const RadioLines lines(bytes);
        ASSERT_EQ(lines.count(), expected.size());
        EXPECT_EQ(lines.nonEmptyCount(),
                  std::count_if(expected.begin(), expected.end(),
                                [](const QByteArray &line) { return !line.isEmpty(); }));
        // size() counts every byte of the buffer, breaks included.
        EXPECT_EQ(lines.size(), bytes.size());

        std::vector<int> onward(size_t(lines.count()));
        std::iota(onward.begin(), onward.end(), 0);
        std::vector<int> backward(onward.rbegin(), onward.rend());
        std::vector<int> stepBack;
        // Reads i, steps back to i - 1, returns to i, then goes on to i + 1. That i + 1 can equal
        // count(), which the contains() check skips.
        for (int i = 1; i < lines.count(); i += 3)
            stepBack.insert(stepBack.end(), {i, i - 1, i, i + 1});
        std::vector<int> shuffled = onward;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        for (const auto *order : {&onward, &backward, &stepBack, &shuffled}) {
            for (const int i : *order) {
                if (!lines.contains(i))
                    continue;
                ASSERT_EQ(lines.bytes(i), expected[i]) << "line " << i;
                // offset(i) must point at the line's first byte in the original buffer, whatever
                // order the lines were read in.
                ASSERT_EQ(bytes.mid(lines.offset(i), expected[i].size()), expected[i]);
            }
        }
    }
}

TEST(RadioFormat, TokensAreRunsBetweenBlanksAndTabs) {
    EXPECT_EQ(SplitTokens(u"  09:30:00\t21,5  NoSen \t"),
              (QStringList{"09:30:00", "21,5", "NoSen"}));
    EXPECT_TRUE(SplitTokens(u" \t ").isEmpty());
    // The vector starts with a leftover entry, so the size check proves that splitTokens replaces
    // the contents instead of appending.
    std::vector<QByteArrayView> tokens{"stale"};
    splitTokens("\tND-3A   000123 ", tokens);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0], "ND-3A");
    EXPECT_EQ(tokens[1], "000123");
}

TEST(RadioFormat, ClassifyLineTestsTheFourOutcomesInOrder) {
    struct Case {
        const char *line;
        int expected;
        LineKind kind;
    };
    // The order is: a model token first gives LineHeaderStart; otherwise a token count equal to
    // expected gives LineMatch; otherwise no tokens gives LineEmpty; anything else is
    // LineMismatch. Because the count test comes first, "   " with expected 0 matches, while ""
    // with expected 3 is empty.
    const Case cases[] = {
        {"ND-3A 000123", 2, LineKind::LineHeaderStart},  // wins whatever the count
        {"ND-3AX", 1, LineKind::LineHeaderStart},
        {"ND-3 000123", 2, LineKind::LineMatch},  // four characters are no model token
        {"nd-3a 1", 0, LineKind::LineMismatch},   // case-sensitive
        {"9:30:00 1 2", 3, LineKind::LineMatch},
        {"9:30:00 1 2", 4, LineKind::LineMismatch},
        {"   ", 0, LineKind::LineMatch},  // expected 0: an empty line matches
        {"", 3, LineKind::LineEmpty},
        {"", -1, LineKind::LineEmpty},
        {"x", -1, LineKind::LineMismatch},
    };
    RadioArchiveBuilder archive;
    for (const Case &c : cases)
        archive.line(QString::fromLatin1(c.line));
    const RadioLines lines = archive.lines();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(ClassifyLine(lines, i, cases[i].expected).kind, cases[i].kind);
        std::vector<QByteArrayView> tokens;
        splitTokens(lines.bytes(i), tokens);
        // The classification of raw tokens must agree with ClassifyLine on the same line.
        EXPECT_EQ(classifyTokens(tokens, cases[i].expected), cases[i].kind);
    }
    // A line past the end has no tokens.
    EXPECT_EQ(ClassifyLine(lines, 99, 3).kind, LineKind::LineEmpty);
}

// Fixture holding one registry across the reads of a test. Its read() takes createChannels before
// assignFields, the reverse of ReadHeaderBlock's order: read(archive, true, false) creates graphs
// but assigns no fields.
class HeaderBlockTest : public ::testing::Test {
protected:
    HeaderBlock read(const RadioArchiveBuilder &archive, bool createChannels = true,
                     bool assignFields = true, int position = 0) {
        return ReadHeaderBlock(archive.lines(), position, assignFields, createChannels, graphs);
    }
    GraphRegistry graphs;
};

TEST_F(HeaderBlockTest, ABlockCreatesAndDescribesOneGraphPerChannel) {
    std::vector<RadioChannel> channels = radioChannels({"T", "I"});
    channels[1].sensorId = QStringLiteral("NoSen");
    channels[1].period = QStringLiteral("NoCon");  // read as a period of 0
    channels[1].number = QStringLiteral("7");
    RadioArchiveBuilder archive;
    archive.block(channels);  // no measurement lines: the block ends the file
    const HeaderBlock block = read(archive);

    ASSERT_TRUE(block.ok);
    EXPECT_EQ(block.position, 16);
    EXPECT_EQ(block.sensorCount, 2);
    // The values run row by row: sensor IDs, then symbols, then units, one per sensor.
    EXPECT_EQ(block.headerValues, (QStringList{"1021", "NoSen", "T", "I", "u1", "u2"}));
    EXPECT_EQ(block.symbol(1), "I");
    EXPECT_EQ(block.unit(0), "u1");
    ASSERT_EQ(graphs.count(), 2);
    const Graph &second = graphs.at(1);
    EXPECT_TRUE(second.isRadio());
    EXPECT_EQ(second.radioIndex, 1);
    EXPECT_EQ(second.sensorId, "NoSen");
    // The marker "NoCon" in the period row is read as a period of 0.
    EXPECT_EQ(second.transmitPeriod(), 0);
    EXPECT_EQ(second.radioChannel, "7");
    EXPECT_EQ(second.paramName, "I");
    EXPECT_EQ(second.unit, "u2");
    EXPECT_FALSE(second.isNew);
    EXPECT_EQ(graphs.at(0).transmitPeriod(), 10);
}

TEST_F(HeaderBlockTest, TheConfiguratorReadsWithoutTouchingTheRegistry) {
    RadioArchiveBuilder archive;
    archive.block(radioChannels({"T"}));
    // With both flags off the header is still parsed and its values returned, but no graph is
    // created.
    const HeaderBlock block = read(archive, false, false);
    ASSERT_TRUE(block.ok);
    EXPECT_EQ(block.headerValues, (QStringList{"1021", "T", "u1"}));
    EXPECT_TRUE(graphs.isEmpty());
}

TEST_F(HeaderBlockTest, GraphsAlreadyDescribedKeepTheirTexts) {
    RadioArchiveBuilder first;
    first.block(radioChannels({"T"}));
    ASSERT_TRUE(read(first).ok);
    RadioArchiveBuilder later;
    later.block(radioChannels({"X", "Y"}));
    // Graph 0 exists and is not new, so with assignFields off it keeps "T"; graph 1 is created by
    // this read and described anyway.
    ASSERT_TRUE(read(later, true, false).ok);
    ASSERT_EQ(graphs.count(), 2);
    EXPECT_EQ(graphs.at(0).paramName, "T");  // not new: not described again
    EXPECT_EQ(graphs.at(1).paramName, "Y");  // created: described although assignFields was off
}

TEST_F(HeaderBlockTest, BrokenBlocksFailWhereReadingStopped) {
    const auto changed = [](std::function<void(QStringList &)> change, int blocks = 1) {
        RadioArchiveBuilder archive;
        for (int i = 0; i < blocks; ++i)
            archive.block(radioChannels({"T", "I"}));
        change(archive.texts());
        return archive;
    };
    struct Case {
        const char *name;
        RadioArchiveBuilder archive;
        int position;
        int tokensLeft;
    };
    // Each case gives the line where reading stopped and how many tokens that line has. For the
    // channel line, the two label tokens plus seventeen 1s make 19 tokens, one over the 18 that 16
    // sensors need. "Sensor ID 1021 1022 7" has 5 tokens where two sensors need 4.
    const Case cases[] = {
        {"first line not empty", changed([](QStringList &l) { l[0] = "x"; }), 0, 1},
        {"file ends after the empty line", changed([](QStringList &l) { l = QStringList{""}; }), 0,
         0},
        {"date line unreadable", changed([](QStringList &l) { l[2] = "Дата 32.06.2012 x"; }), 2, 3},
        {"a time alone will do on the start line", changed([](QStringList &l) {
             l[3] = "Start арх 00.00.0000 09:30";
             l[6] = "Конфиг. канала 1 x";
         }),
         6, 2},
        {"19 tokens on the channel line",
         changed([](QStringList &l) { l[6] = "Конфиг. канала" + QString(" 1").repeated(17); }), 6,
         19},
        {"channel value not a whole number",
         changed([](QStringList &l) { l[6] = "Конфиг. канала 1 1,5"; }), 6, 2},
        {"marker in the wrong case", changed([](QStringList &l) { l[7] = "Sensor ID 1021 nocon"; }),
         7, 2},
        {"one sensor ID too many", changed([](QStringList &l) { l[7] += " 7"; }), 7, 5},
        {"symbol row with n + 3 tokens", changed([](QStringList &l) { l[10] += " Z"; }), 10, 5},
        {"unit row short", changed([](QStringList &l) { l[15] = "Единица измерения u1"; }), 15, 3},
        {"file ends after the channel line", changed([](QStringList &l) { l = l.mid(0, 7); }), 7,
         0},
        {"header start instead of the period row",
         changed([](QStringList &l) { l[8] = "ND-3A 1 2 3"; }), 8, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        graphs.clear();
        const HeaderBlock block = read(c.archive);
        EXPECT_FALSE(block.ok);
        EXPECT_EQ(block.position, c.position);
        EXPECT_EQ(block.tokens.size(), c.tokensLeft);
    }
}

TEST_F(HeaderBlockTest, AcceptsWhatTheFormatAllows) {
    struct Case {
        const char *name;
        std::function<void(QStringList &)> change;
        int sensors;
    };
    const Case cases[] = {
        {"16 sensors (18 tokens)",
         [](QStringList &l) {
             l[6] = "Конфиг. канала" + QString(" 1").repeated(16);
             // Each sensor row holds two label tokens and then one token per sensor, so 16 sensors
             // give 18 tokens.
             for (int row : {7, 8, 9, 10, 15})
                 l[row] = "a b" + QString(" NoCon").repeated(16);
         },
         16},
        {"no sensors",
         [](QStringList &l) {
             for (int row : {6, 7, 8, 9, 10, 15})
                 l[row] = "a b";
         },
         0},
        {"markers in the sensor rows", [](QStringList &l) { l[8] = "Период передачи NoSen NoCon"; },
         2},
        {"lines 11 to 14 hold anything",
         [](QStringList &l) {
             l[11] = "";
             l[12] = "?";
             l[13] = "ND-3A";
             l[14] = "1 2 3 4 5 6";
         },
         2},
        {"times without seconds and minutes",
         [](QStringList &l) {
             // A time of hours alone is accepted on the date line, and one without seconds on the
             // stop line.
             l[2] = "Дата 25.06.2012 9";
             l[4] = "Stop арх 26.06.2012 23:59";
         },
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        graphs.clear();
        RadioArchiveBuilder archive;
        archive.block(radioChannels({"T", "I"}));
        c.change(archive.texts());
        const HeaderBlock block = read(archive);
        EXPECT_TRUE(block.ok);
        EXPECT_EQ(block.sensorCount, c.sensors);
        EXPECT_EQ(graphs.count(), c.sensors);
    }
}

TEST_F(HeaderBlockTest, TheIdentityLineMarksGraphsOfThatSensorId) {
    RadioArchiveBuilder first;
    first.block(radioChannels({"T", "I"}));
    ASSERT_TRUE(read(first).ok);
    struct Case {
        const char *identity;
        bool firstMarked;
    };
    const Case cases[] = {
        {"ND-3A 1021", true},       // the last token is graph 0's sensor ID
        {"ND-3A 1021 x", false},    // the last token counts
        {"OTHER a b 1021", false},  // four tokens: a match, no mark
        {"OTHER 1021", true},       // not four tokens: compared although no model token
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.identity);
        // configChanged is cleared before each read, so only that read's marking is checked.
        for (const auto &graph : graphs)
            graph->configChanged = false;
        RadioArchiveBuilder later;
        later.block(radioChannels({"T", "I"}));
        later.texts()[1] = QString::fromLatin1(c.identity);
        read(later, true, false);
        EXPECT_EQ(graphs.at(0).configChanged, c.firstMarked);
        // In none of these cases does the last token equal graph 1's sensor ID, so it stays
        // unmarked.
        EXPECT_FALSE(graphs.at(1).configChanged);
    }
}

}  // namespace
}  // namespace dravik::test
