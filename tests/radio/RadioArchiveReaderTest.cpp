#include "radio/RadioArchiveReader.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>

#include "radio/RadioImport.h"
#include "support/RadioArchiveBuilder.h"

namespace dravik::test {
namespace {

// Everything an import leaves, as text: the result, every graph's fields and points and
// every segment, so two imports compare in one assertion with a readable difference.
std::string describe(bool ok, const QString &message, const GraphRegistry &graphs,
                     const SegmentMap &segments) {
    QString text = QStringLiteral("ok=%1 message=%2\n").arg(ok).arg(message);
    const auto seriesText = [](const LineSeries &series) {
        QString points;
        for (int i = 0; i < series.count(); ++i)
            points += QStringLiteral(" (%1,%2)")
                          .arg(series.x(i), 0, 'g', 17)
                          .arg(series.y(i), 0, 'g', 17);
        return points;
    };
    for (const auto &graph : graphs) {
        text += QStringLiteral("graph %1 id=%2 ch=%3 param=%4 unit=%5 segments=%6 header=%7:")
                    .arg(graph->radioIndex)
                    .arg(graph->sensorId, graph->radioChannel, graph->paramName, graph->unit)
                    .arg(graph->segmentCount)
                    .arg(QString::fromLatin1(
                        QByteArray(reinterpret_cast<const char *>(graph->header.data()),
                                   static_cast<qsizetype>(graph->header.size()))
                            .toHex()));
        text += seriesText(*graph->fullSeries) + QLatin1Char('\n');
        if (graph->lastSegmentSeries) {
            const Segment *last = segments.find(graph->radioIndex, graph->segmentCount);
            text += QStringLiteral("  last segment is number %1\n")
                        .arg(last && last->series.get() == graph->lastSegmentSeries);
        }
    }
    for (const auto &[key, segment] : segments) {
        text += QStringLiteral("segment %1/%2 param=%3 unit=%4:")
                    .arg(key.graphIndex)
                    .arg(key.number)
                    .arg(segment->paramName, segment->unit);
        text += seriesText(*segment->series) + QLatin1Char('\n');
    }
    return text.toStdString();
}

std::string importedAtOnce(const QByteArray &bytes) {
    GraphRegistry graphs;
    SegmentMap segments;
    ProgressState progress;
    const RadioImportResult result =
        importRadioLines(RadioLines(bytes), graphs, segments, progress);
    return describe(result.ok, result.message, graphs, segments);
}

// Feeds the bytes cut at `cuts` (ascending), then ends the file.
std::string importedInPieces(const QByteArray &bytes, const std::vector<qsizetype> &cuts) {
    GraphRegistry graphs;
    SegmentMap segments;
    RadioArchiveReader reader(graphs, segments);
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        reader.feed(QByteArray(bytes.mid(from, cut - from)));  // a copy that dies at once
        from = cut;
    }
    reader.feed(bytes.mid(from));
    const bool ok = reader.finish();
    return describe(ok, reader.message(), graphs, segments);
}

std::vector<RadioChannel> withUnit(std::vector<RadioChannel> channels, int channel,
                                   const QString &symbol, const QString &unit) {
    channels[static_cast<size_t>(channel)].symbol = symbol;
    channels[static_cast<size_t>(channel)].unit = unit;
    return channels;
}

// Archives that reach every part of the reader: later blocks that split channels into
// segments, more and fewer sensors, midnight and a clock correction, pauses, readings
// that are markers, empty lines, and archives that break the format in each way.
std::vector<std::pair<const char *, RadioArchiveBuilder>> archives() {
    std::vector<std::pair<const char *, RadioArchiveBuilder>> list;
    RadioArchiveBuilder blocks;
    blocks.block(radioChannels({"T", "I"}))
        .measurement("23:00:00", {"1", "10"})
        .measurement("23:30:00", {"2", "NoSen"})
        .line("")
        .measurement("22:45:00", {"2,5", "11"})  // a clock correction, the same day
        .block(withUnit(radioChannels({"T", "I"}), 1, "H", "%"))
        .measurement("0:10:00", {"3", "50"})  // midnight
        .measurement("0:11:00", {"4", "NoCon"})
        .block(radioChannels({"T", "H", "P"}))
        .measurement("5:00:00", {"5", "51", "700"})  // a pause
        .block(radioChannels({"T"}))
        .measurement("5:01", {"6"})
        .line("   \t ")
        .measurement("5:02:00", {"-1,5E1"});
    list.emplace_back("blocks", blocks);

    RadioArchiveBuilder pauses;
    pauses.block(radioChannels({"T", "I", "P", "W"}), "31.12.2012 23:59:00");
    for (int minute = 0; minute < 30; ++minute)
        pauses.measurement(QStringLiteral("23:%1:00").arg(minute + 30),
                           {QString::number(minute), "1", "2", "NoSen"});
    pauses.block(radioChannels({"T", "I", "P", "W"}), "31.12.2012 23:59:00", "000124")
        .measurement("1:00:00", {"9", "9", "9", "9"});
    list.emplace_back("pauses", pauses);

    RadioArchiveBuilder alone;
    alone.block(radioChannels({"T", "I", "P"}));
    list.emplace_back("a block alone", alone);

    RadioArchiveBuilder mismatch = blocks;
    mismatch.measurement("5:03:00", {"1", "2"});
    list.emplace_back("a line of too many tokens", mismatch);

    RadioArchiveBuilder badTime = blocks;
    badTime.measurement("5:99:00", {"1"});
    list.emplace_back("a time that does not read", badTime);

    RadioArchiveBuilder brokenBlock = blocks;
    brokenBlock.block(radioChannels({"T", "I"}));
    brokenBlock.texts()[brokenBlock.texts().size() - 3] = QStringLiteral("too few");
    list.emplace_back("a later block broken", brokenBlock);

    RadioArchiveBuilder cutBlock = blocks;
    cutBlock.block(radioChannels({"T", "I"}));
    for (int k = 0; k < 5; ++k)
        cutBlock.texts().removeLast();
    list.emplace_back("a later block the file cuts short", cutBlock);

    RadioArchiveBuilder firstCut;
    firstCut.block(radioChannels({"T", "I"}));
    firstCut.texts().removeLast();
    list.emplace_back("a first block cut short", firstCut);

    RadioArchiveBuilder noStart;
    noStart.block(radioChannels({"T"}), "32.13.2012 09:30:00").measurement("9:31:00", {"1"});
    list.emplace_back("an archive start that does not read", noStart);

    RadioArchiveBuilder blockAfterBlock;
    blockAfterBlock.block(radioChannels({"T"})).line("ND-3A 000123 x y");
    list.emplace_back("a block right after the first", blockAfterBlock);
    return list;
}

TEST(RadioArchiveReader, PiecesCutAnywhereGiveWhatTheWholeFileGives) {
    QRandomGenerator random(19);
    for (const auto &[name, archive] : archives()) {
        for (const QByteArray &lineBreak :
             {QByteArrayLiteral("\r\n"), QByteArrayLiteral("\n"), QByteArrayLiteral("\r")}) {
            for (const bool lastBreak : {true, false}) {
                // The builder ends every line with the break; a last line may lack it.
                QByteArray bytes = archive.bytes(lineBreak);
                if (!lastBreak)
                    bytes.chop(lineBreak.size());
                SCOPED_TRACE(::testing::Message()
                             << name << " break " << lineBreak.toHex().toStdString()
                             << " last break " << lastBreak);
                const std::string whole = importedAtOnce(bytes);
                const qsizetype size = bytes.size();
                // Two pieces, cut at every byte: between CR and LF, inside tokens and
                // inside header blocks.
                for (qsizetype cut = 0; cut <= size; ++cut)
                    ASSERT_EQ(importedInPieces(bytes, {cut}), whole) << "cut at " << cut;
                // Byte by byte.
                std::vector<qsizetype> everyByte(static_cast<size_t>(size));
                for (qsizetype i = 0; i < size; ++i)
                    everyByte[static_cast<size_t>(i)] = i;
                ASSERT_EQ(importedInPieces(bytes, everyByte), whole) << "byte by byte";
                // Random cuttings of random counts.
                for (int round = 0; round < 40; ++round) {
                    std::vector<qsizetype> cuts(random.bounded(1, 30));
                    for (qsizetype &cut : cuts)
                        cut = random.bounded(size + 1);
                    std::sort(cuts.begin(), cuts.end());
                    ASSERT_EQ(importedInPieces(bytes, cuts), whole) << "round " << round;
                }
            }
        }
    }
}

TEST(RadioArchiveReader, TakesALineOnlyWhenItsLineBreakHasCome) {
    GraphRegistry graphs;
    SegmentMap segments;
    RadioArchiveReader reader(graphs, segments);
    RadioArchiveBuilder archive;
    archive.block(radioChannels({"T"}));
    const QByteArray block = archive.bytes();  // every line ends with CR LF

    // A header block is read once all its lines are in.
    reader.feed(block.left(block.size() - 3));
    EXPECT_FALSE(reader.started());
    reader.feed(block.right(3).left(2));  // the last line's CR: taken, LF may follow
    ASSERT_TRUE(reader.started());
    EXPECT_EQ(graphs.count(), 1);
    EXPECT_EQ(reader.linesRead(), 16);

    reader.feed(QByteArrayLiteral("\n9:31:00 1"));  // the LF after the CR is no new line
    EXPECT_EQ(reader.linesRead(), 16);
    EXPECT_EQ(reader.measurementsRead(), 0);
    reader.feed(QByteArrayLiteral("5\r"));
    EXPECT_EQ(reader.measurementsRead(), 1);
    EXPECT_EQ(graphs.at(0).fullSeries->ys(), std::vector<double>{15});
    EXPECT_EQ(reader.newestTime(), graphs.at(0).fullSeries->lastX());

    // A line that breaks the format stops the reading; what was read stays.
    EXPECT_FALSE(reader.feed(QByteArrayLiteral("\n9:32:00 1 2\n9:33:00 3\n")));
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(reader.message(),
              QStringLiteral("Ошибка в структуре данных. Нарушение формата архива на строке "
                             "№17Число сенсоров= 1"));
    EXPECT_FALSE(reader.feed(QByteArrayLiteral("9:34:00 4\n")));
    EXPECT_EQ(reader.measurementsRead(), 1);
    EXPECT_EQ(graphs.at(0).fullSeries->count(), 1);
}

}  // namespace
}  // namespace dravik::test
