// Graph archives (.dvk) as they come from outside: any bytes through the archive reader,
// compared with a plain walk over the records written here from the format that
// GraphArchive.h describes; then what was read is saved and read again, which must give
// the same graphs and the same bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "archive/GraphArchive.h"
#include "common/Cp1251.h"
#include "data/GraphRegistry.h"
#include "data/LoggerLayout.h"

namespace {

using namespace dravik;
using Outcome = ArchiveLoad::Outcome;
using fuzz::sameBits;

// One record as the bytes hold it.
struct Record {
    QString fileName;
    QByteArray header;
    QByteArray descriptor;
    int channel = 0;
    std::vector<double> times;
    std::vector<double> values;
};

struct Expected {
    Outcome outcome = Outcome::Loaded;
    bool duplicatesFound = false;
    std::vector<Record> added;
};

class Bytes final {
public:
    explicit Bytes(QByteArrayView bytes) : bytes_(bytes) {}
    qint64 left() const { return bytes_.size() - pos_; }
    std::optional<qint32> integer() {
        const auto part = take(4);
        if (!part)
            return std::nullopt;
        qint32 value;
        std::memcpy(&value, part->data(), sizeof value);
        return value;
    }
    std::optional<QByteArrayView> take(qint64 count) {
        if (count < 0 || count > left())
            return std::nullopt;
        const QByteArrayView part = bytes_.sliced(pos_, count);
        pos_ += count;
        return part;
    }

private:
    QByteArrayView bytes_;
    qint64 pos_ = 0;
};

// The archive read plainly: the magic number, a graph count that is not negative, then
// record by record until the registry of 16 is full or a record cannot be read (a count
// larger than the records the bytes hold shows there, after the whole records before).
// A record of a file name and channel already read is skipped.
Expected walk(QByteArrayView bytes) {
    Expected expected;
    Bytes in(bytes);
    if (in.integer() != archiveMagic) {
        expected.outcome = Outcome::WrongMagic;
        return expected;
    }
    const std::optional<qint32> count = in.integer();
    if (!count || *count < 0) {
        expected.outcome = Outcome::Damaged;
        return expected;
    }
    for (qint32 r = 0; r < *count; ++r) {
        if (int(expected.added.size()) >= GraphRegistry::limit) {
            expected.outcome = Outcome::LimitReached;
            return expected;
        }
        Record record;
        const auto nameLength = in.integer();
        const auto name = nameLength ? in.take(*nameLength) : std::nullopt;
        const auto header = name ? in.take(headerSize) : std::nullopt;
        const auto descriptor = header ? in.take(archiveDescriptorSize(
                                             static_cast<unsigned char>(header->at(loggerTypeAt))))
                                       : std::nullopt;
        const auto channel = descriptor ? in.integer() : std::nullopt;
        const auto pointCount = channel ? in.integer() : std::nullopt;
        const auto points = pointCount && *pointCount >= 0
                                ? in.take(qint64(*pointCount) * archivePointSize)
                                : std::nullopt;
        // A record with the radio graphs' type byte is damaged: no archive holds one.
        if (!points || (*channel != 1 && *channel != 2) ||
            static_cast<unsigned char>(header->at(loggerTypeAt)) == radioLoggerType) {
            expected.outcome = Outcome::Damaged;
            return expected;
        }
        record.fileName = decode1251(*name);
        record.header = header->toByteArray();
        record.descriptor = descriptor->toByteArray();
        record.channel = *channel;
        for (qint32 i = 0; i < *pointCount; ++i) {
            double point[2];
            std::memcpy(point, points->data() + qint64(i) * archivePointSize, sizeof point);
            record.times.push_back(point[0]);
            record.values.push_back(point[1]);
        }
        const bool duplicate =
            std::any_of(expected.added.begin(), expected.added.end(), [&](const Record &other) {
                return other.fileName == record.fileName && other.channel == record.channel;
            });
        if (duplicate)
            expected.duplicatesFound = true;
        else
            expected.added.push_back(std::move(record));
    }
    return expected;
}

// The descriptor bytes a graph keeps for its logger type.
QByteArray descriptorOf(const Graph &graph) {
    switch (graph.loggerType()) {
        case 5:
            return QByteArray(graph.descType5.data(), descriptor5Size);
        case 6:
            return QByteArray(graph.descType6.data(), descriptor6Size);
        default:
            return QByteArray(graph.descType47.data(), descriptor47Size);
    }
}

// A graph holds its record, with the points placed as adding them one by one in file
// order places them.
void checkGraph(const Graph &graph, const Record &record, int position) {
    const std::string where = "graph " + std::to_string(position);
    FUZZ_CHECK(graph.fileName == record.fileName, where);
    FUZZ_CHECK(graph.channel == record.channel, where);
    FUZZ_CHECK(QByteArray(graph.header.data(), headerSize) == record.header, where);
    FUZZ_CHECK(descriptorOf(graph) == record.descriptor, where);
    std::vector<size_t> order(record.times.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return timeLess(record.times[a], record.times[b]);
    });
    const LineSeries &points = *graph.fullSeries;
    FUZZ_CHECK(points.count() == int(order.size()), where);
    for (size_t i = 0; i < order.size(); ++i) {
        FUZZ_CHECK(sameBits(points.x(int(i)), record.times[order[i]]) &&
                       sameBits(points.y(int(i)), record.values[order[i]]),
                   where + ", point " + std::to_string(i));
    }
}

// Two registries hold the same graphs, field by field and point by point.
void checkSameGraphs(const GraphRegistry &a, const GraphRegistry &b) {
    FUZZ_CHECK(a.count() == b.count());
    for (int i = 0; i < a.count(); ++i) {
        const Graph &x = a.at(i);
        const Graph &y = b.at(i);
        FUZZ_CHECK(x.fileName == y.fileName && x.channel == y.channel && x.header == y.header &&
                   descriptorOf(x) == descriptorOf(y));
        FUZZ_CHECK(x.paramName == y.paramName && x.unit == y.unit && sameBits(x.offset, y.offset) &&
                   sameBits(double(x.coeff), double(y.coeff)));
        FUZZ_CHECK(x.fullSeries->count() == y.fullSeries->count());
        for (int k = 0; k < x.fullSeries->count(); ++k) {
            FUZZ_CHECK(sameBits(x.fullSeries->x(k), y.fullSeries->x(k)) &&
                       sameBits(x.fullSeries->y(k), y.fullSeries->y(k)));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Expected expected = walk(bytes);

    GraphRegistry graphs;
    const ArchiveLoad load = readGraphArchive(bytes, graphs);
    FUZZ_CHECK(load.outcome == expected.outcome, "outcome " + std::to_string(int(load.outcome)) +
                                                     ", expected " +
                                                     std::to_string(int(expected.outcome)));
    FUZZ_CHECK(load.added == graphs.count() && graphs.count() <= GraphRegistry::limit);
    if (load.outcome == Outcome::Damaged) {
        // The graphs read before the damaged record stay, in order.
        FUZZ_CHECK(graphs.count() <= int(expected.added.size()));
    } else {
        FUZZ_CHECK(load.duplicatesFound == expected.duplicatesFound);
        FUZZ_CHECK(graphs.count() == int(expected.added.size()));
    }
    for (int i = 0; i < graphs.count(); ++i)
        checkGraph(graphs.at(i), expected.added[size_t(i)], i);

    // Saved and read again: the same graphs, and saving those gives the same bytes.
    const QByteArray saved = graphArchiveBytes(graphs);
    GraphRegistry reread;
    const ArchiveLoad again = readGraphArchive(saved, reread);
    FUZZ_CHECK(again.outcome == Outcome::Loaded && !again.duplicatesFound);
    checkSameGraphs(graphs, reread);
    FUZZ_CHECK(graphArchiveBytes(reread) == saved);
    return 0;
}
