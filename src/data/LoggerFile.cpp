#include "data/LoggerFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace dravik {

namespace {

FileError readError(const QString &path, const QFile &file) {
    return FileError(QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
}

// Reads up to `size` bytes, fewer only at the end of the file.
qint64 readUpTo(QFile &file, const QString &path, char *data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.read(data + done, size - done);
        if (n < 0)
            throw readError(path, file);
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

}  // namespace

void LoggerFile::takeHeader(QByteArrayView start, const QString &path) {
    if (start.size() < headerSize) {
        throw FileError(QStringLiteral("Файл \"%1\" повреждён: в нём %2, а заголовок "
                                       "файла логгера занимает %3.")
                            .arg(path, byteCountText(start.size()), byteCountText(headerSize)));
    }
    std::memcpy(header_.data(), start.data(), headerSize);
    // Type 8 marks a radio channel's graph everywhere in the program; a logger file
    // carrying it would turn into graphs that the tables and the graph archive take
    // for radio graphs.
    if (loggerType() == radioLoggerType) {
        throw FileError(QStringLiteral("Файл \"%1\" повреждён: тип логгера %2 обозначает "
                                       "канал радиоприёмника, а не файл логгера.")
                            .arg(path)
                            .arg(radioLoggerType));
    }
    const int needed = headerSize + descriptorSize(loggerType());
    if (start.size() < needed) {
        throw FileError(QStringLiteral("Файл \"%1\" повреждён: в нём %2, а заголовок и "
                                       "описание каналов логгера типа %3 занимают %4.")
                            .arg(path, byteCountText(start.size()))
                            .arg(loggerType())
                            .arg(byteCountText(needed)));
    }
    descriptor_ = start.sliced(headerSize, needed - headerSize).toByteArray();
}

void LoggerFile::reserveRecords(qint64 count, const QString &path, qint64 fileSize) {
    // Each record becomes points of two graphs, each with its full and its displayed
    // series of two doubles a point: a file whose points cannot be held is refused
    // before anything is taken.
    constexpr qint64 bytesPerRecordLoaded = 2 * 2 * 2 * sizeof(double);
    count = std::max<qint64>(count, 0);
    if (count > std::numeric_limits<qint64>::max() / bytesPerRecordLoaded ||
        !fitsInMemory(count * bytesPerRecordLoaded)) {
        throw FileError(tooLargeForMemoryMessage(path, fileSize));
    }
    try {
        const auto n = static_cast<size_t>(count);
        times_.reserve(n);
        values1_.reserve(n);
        values2_.reserve(n);
    } catch (const std::bad_alloc &) {
        throw FileError(outOfMemoryMessage(path, fileSize));
    }
}

void LoggerFile::appendRecords(const char *data, qint64 count) {
    double previous = times_.empty() ? 0.0 : times_.back();
    for (qint64 i = 0; i < count; ++i) {
        double r[3];
        std::memcpy(r, data + i * recordSize, recordSize);
        if (!times_.empty()) {
            ascending_ &= !timeLess(r[0], previous);
            descending_ &= timeLess(r[0], previous);
        }
        previous = r[0];
        times_.push_back(r[0]);
        values1_.push_back(r[1]);
        values2_.push_back(r[2]);
    }
}

LoggerRecord LoggerFile::record(int i) const {
    const auto k = static_cast<size_t>(i);
    return {times_[k], values1_[k], values2_[k]};
}

std::unique_ptr<Graph> LoggerFile::makeGraph(int channel, const QString &fileName) const {
    const char *desc = descriptor_.constData();
    switch (loggerType()) {
        case 5: {
            Descriptor5 d;
            std::memcpy(d.data(), desc, d.size());
            return std::make_unique<Graph>(header_, d, channel, fileName);
        }
        case 6: {
            Descriptor6 d;
            std::memcpy(d.data(), desc, d.size());
            return std::make_unique<Graph>(header_, d, channel, fileName);
        }
        default: {
            Descriptor47 d{};
            if (descriptor_.size() == descriptor47Size)
                std::memcpy(d.data(), desc, d.size());
            return std::make_unique<Graph>(header_, d, channel, fileName);
        }
    }
}

std::vector<std::unique_ptr<Graph>> LoggerFile::graphsWithPoints(
    const QString &fileName, std::vector<double> times, std::vector<double> values1,
    std::vector<double> values2) const {
    const bool twoChannels = channelCount(loggerType()) == 2;
    // Strictly falling times, read backwards, are the order one-by-one insertion gives.
    bool inOrder = ascending_;
    if (!inOrder && descending_) {
        std::reverse(times.begin(), times.end());
        std::reverse(values1.begin(), values1.end());
        if (twoChannels)
            std::reverse(values2.begin(), values2.end());
        inOrder = true;
    }

    std::vector<std::unique_ptr<Graph>> graphs;
    graphs.push_back(makeGraph(1, fileName));
    if (!twoChannels) {
        graphs[0]->fullSeries->assignPoints(std::move(times), std::move(values1), inOrder);
        return graphs;
    }
    graphs.push_back(makeGraph(2, fileName));
    // Both channels share the time stamps; the first gets a copy.
    graphs[0]->fullSeries->assignPoints(times, std::move(values1), inOrder);
    graphs[1]->fullSeries->assignPoints(std::move(times), std::move(values2), inOrder);
    return graphs;
}

std::vector<std::unique_ptr<Graph>> LoggerFile::makeGraphs(const QString &fileName) const & {
    return graphsWithPoints(fileName, times_, values1_, values2_);
}

std::vector<std::unique_ptr<Graph>> LoggerFile::makeGraphs(const QString &fileName) && {
    return graphsWithPoints(fileName, std::move(times_), std::move(values1_), std::move(values2_));
}

LoggerFile readLoggerFile(const QString &path) {
    const std::unique_ptr<QFile> opened = openRegularFile(path);
    QFile &file = *opened;

    LoggerFile result;
    char start[headerSize + descriptor5Size];  // the longest header and descriptor
    qint64 got = readUpTo(file, path, start, headerSize);
    const int type = got == headerSize ? static_cast<unsigned char>(start[loggerTypeAt]) : 0;
    got += readUpTo(file, path, start + got, descriptorSize(type));
    result.takeHeader(QByteArrayView(start, got), path);

    // Records are read in pieces of whole records straight into the three arrays, so
    // the file's bytes are never held in memory all at once.
    result.reserveRecords((file.size() - got) / recordSize, path, file.size());
    constexpr qint64 chunkRecords = 16384;
    std::vector<char> chunk(chunkRecords * recordSize);
    for (;;) {
        const qint64 n = readUpTo(file, path, chunk.data(), chunkRecords * recordSize);
        result.appendRecords(chunk.data(), n / recordSize);  // a trailing piece is ignored
        if (n < chunkRecords * recordSize)
            break;
    }
    file.close();
    return result;
}

LoggerFile readLoggerBytes(QByteArrayView bytes, const QString &name) {
    LoggerFile result;
    const qsizetype type =
        bytes.size() >= headerSize ? static_cast<unsigned char>(bytes[loggerTypeAt]) : 0;
    const qsizetype start =
        std::min<qsizetype>(bytes.size(), headerSize + descriptorSize(int(type)));
    result.takeHeader(bytes.first(start), name);
    const qint64 records = (bytes.size() - start) / recordSize;  // a trailing piece is ignored
    result.reserveRecords(records, name, bytes.size());
    result.appendRecords(bytes.data() + start, records);
    return result;
}

QString fileNameOf(const QString &path) {
    return QFileInfo(path).fileName();
}

}  // namespace dravik
