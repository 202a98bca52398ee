/*
 * Writes and reads the graph archive format laid out in the header, using a Reader that checks its
 * bounds on every read. graphArchiveBytes writes the magic, the count and one record per graph,
 * copying each header, descriptor and point array byte for byte. readGraphArchive walks the
 * records in order and builds each Graph from the header's logger type. It appends a graph unless
 * the registry is full or already has the same file name and channel. The first malformed field
 * ends the walk as Damaged, and the graphs added before it stay in the registry.
 */
#include "archive/GraphArchive.h"

#include <cstring>
#include <optional>

#include "common/Cp1251.h"
#include "common/FileAccess.h"

namespace dravik {

namespace {

void appendInt(QByteArray &out, qint32 value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);  // little-endian machine
    out.append(bytes, sizeof value);
}

// Reads the archive front to back; every read checks that its bytes are there.
class Reader final {
public:
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}

    qsizetype left() const { return bytes_.size() - pos_; }
    // Four bytes in native order, matching appendInt; when fewer than four bytes remain it returns
    // nullopt and pos_ does not move.
    std::optional<qint32> integer() {
        if (left() < 4)
            return std::nullopt;
        qint32 value;
        std::memcpy(&value, bytes_.data() + pos_, sizeof value);
        pos_ += 4;
        return value;
    }
    // The result is a view into the caller's bytes, not a copy; a negative count, or one larger
    // than what is left, leaves pos_ unchanged.
    std::optional<QByteArrayView> take(qint64 count) {
        if (count < 0 || count > left())
            return std::nullopt;
        const QByteArrayView part = bytes_.sliced(pos_, count);
        pos_ += count;
        return part;
    }

private:
    QByteArrayView bytes_;
    qsizetype pos_ = 0;
};

// descriptor must hold d.size() bytes; readGraphArchive takes archiveDescriptorSize of the same
// type byte before it calls this.
std::unique_ptr<Graph> makeGraph(const HeaderBytes &header, QByteArrayView descriptor,
                                 int channel) {
    switch (static_cast<unsigned char>(header[loggerTypeAt])) {
        case 5: {
            Descriptor5 d;
            std::memcpy(d.data(), descriptor.data(), d.size());
            return std::make_unique<Graph>(header, d, channel, QString());
        }
        case 6: {
            Descriptor6 d;
            std::memcpy(d.data(), descriptor.data(), d.size());
            return std::make_unique<Graph>(header, d, channel, QString());
        }
        default: {
            Descriptor47 d;
            std::memcpy(d.data(), descriptor.data(), d.size());
            return std::make_unique<Graph>(header, d, channel, QString());
        }
    }
}

// The check runs against the registry as it stands, so when one archive holds two equal records
// only the first is added.
bool isLoaded(const GraphRegistry &graphs, const QString &fileName, int channel) {
    for (const auto &graph : graphs)
        if (graph->channel == channel && sameFileName(graph->fileName, fileName))
            return true;
    return false;
}

}  // namespace

bool isGraphArchive(QByteArrayView bytes) {
    return Reader(bytes).integer() == archiveMagic;
}

QByteArray graphArchiveBytes(const GraphRegistry &graphs) {
    // Only a reserve estimate, since the name bytes are not measured; append grows the array if
    // the estimate falls short.
    qsizetype size = 8;
    for (const auto &graph : graphs)
        size += 68 + 20 + archiveDescriptorSize(graph->loggerType()) +
                qsizetype(archivePointSize) * graph->fullSeries->count();
    QByteArray out;
    out.reserve(size);
    appendInt(out, archiveMagic);
    appendInt(out, graphs.count());
    for (const auto &graph : graphs) {
        const QByteArray name = encode1251(graph->fileName);
        appendInt(out, static_cast<qint32>(name.size()));
        out.append(name);
        out.append(graph->header.data(), headerSize);
        // The descriptor written here must have the length that archiveDescriptorSize gives for
        // the header's type byte, because the reader takes that length.
        switch (graph->loggerType()) {
            case 5:
                out.append(graph->descType5.data(), descriptor5Size);
                break;
            case 6:
                out.append(graph->descType6.data(), descriptor6Size);
                break;
            default:
                out.append(graph->descType47.data(), descriptor47Size);
                break;
        }
        appendInt(out, graph->channel);
        const LineSeries &points = *graph->fullSeries;
        appendInt(out, points.count());
        const std::vector<double> &xs = points.xs();
        const std::vector<double> &ys = points.ys();
        // Each point is written as two native doubles, time then value, 16 bytes in all; 3 points
        // take 48 bytes.
        for (size_t i = 0; i < xs.size(); ++i) {
            const double point[2] = {xs[i], ys[i]};
            out.append(reinterpret_cast<const char *>(point), sizeof point);
        }
    }
    return out;
}

ArchiveLoad readGraphArchive(QByteArrayView bytes, GraphRegistry &graphs) {
    ArchiveLoad result;
    if (!isGraphArchive(bytes)) {
        result.outcome = ArchiveLoad::Outcome::WrongMagic;
        return result;
    }
    Reader reader(bytes);
    reader.integer();  // the magic
    const auto damaged = [&result] {
        result.outcome = ArchiveLoad::Outcome::Damaged;
        return result;
    };
    const std::optional<qint32> count = reader.integer();
    // A count larger than the records the file holds shows as a record cut short, when
    // the loop reaches it: a full registry stops the loop first, as with a whole file.
    if (!count || *count < 0)
        return damaged();

    for (qint32 r = 0; r < *count; ++r) {
        // The check comes before each record, so an intact archive that would overfill the
        // registry stops with LimitReached; a count of 0 ends as Loaded.
        if (graphs.isFull()) {
            result.outcome = ArchiveLoad::Outcome::LimitReached;
            return result;
        }
        const std::optional<qint32> nameLength = reader.integer();
        if (!nameLength)
            return damaged();
        const auto name = reader.take(*nameLength);
        const auto header = reader.take(headerSize);
        if (!name || !header)
            return damaged();
        HeaderBytes headerBytes;
        std::memcpy(headerBytes.data(), header->data(), headerSize);
        // Type 8 marks radio graphs, which no archive holds.
        if (static_cast<unsigned char>(headerBytes[loggerTypeAt]) == radioLoggerType)
            return damaged();
        // The length follows the type byte just read: type 5 takes 103 bytes, type 6 takes 78, and
        // any other type takes 95.
        const auto descriptor = reader.take(
            archiveDescriptorSize(static_cast<unsigned char>(headerBytes[loggerTypeAt])));
        const std::optional<qint32> channel = reader.integer();
        const std::optional<qint32> pointCount = reader.integer();
        // The channel is checked only after all three reads have succeeded, so an archive that is
        // cut short ends as Damaged.
        if (!descriptor || !channel || !pointCount || *channel < 1 || *channel > 2)
            return damaged();
        // Widened to 64 bits so that a large count times 16 cannot overflow; a negative count also
        // makes take fail. For example, a count of 2 takes 32 bytes.
        const auto points = reader.take(qint64(archivePointSize) * qint64(*pointCount));
        if (*pointCount < 0 || !points)
            return damaged();

        const QString fileName = decode1251(*name);
        // A skipped record has already been read through, so the reader stays lined up with the
        // next record.
        if (isLoaded(graphs, fileName, *channel)) {
            result.duplicatesFound = true;
            continue;
        }
        auto graph = makeGraph(headerBytes, *descriptor, *channel);
        graph->fileName = fileName;
        std::vector<double> times(static_cast<size_t>(*pointCount));
        std::vector<double> values(static_cast<size_t>(*pointCount));
        // Splits the interleaved pairs into two arrays: for point 0, bytes 0 to 7 are the time and
        // bytes 8 to 15 the value.
        for (qint32 i = 0; i < *pointCount; ++i) {
            double point[2];
            std::memcpy(point, points->data() + qsizetype(i) * archivePointSize, sizeof point);
            times[size_t(i)] = point[0];
            values[size_t(i)] = point[1];
        }
        // Points go in as adding them one by one in file order would place them.
        graph->fullSeries->assignPoints(std::move(times), std::move(values), false);
        graphs.append(std::move(graph));
        ++result.added;
    }
    return result;
}

}  // namespace dravik
