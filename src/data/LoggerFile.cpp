#include "data/LoggerFile.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "chart/ChartModel.h"

namespace dravik {

int descriptorSize(int loggerType) {
    switch (loggerType) {
    case 4:
    case 7:
        return descriptor47Size;
    case 5:
        return descriptor5Size;
    case 6:
        return descriptor6Size;
    default:
        return 0;
    }
}

int channelCount(int loggerType) { return loggerType == 1 || loggerType == 5 ? 1 : 2; }

LoggerFile::LoggerFile(QByteArray bytes, const QString &path) : bytes_(std::move(bytes)) {
    if (bytes_.size() < headerSize) {
        throw FileError(QStringLiteral("Файл \"%1\" повреждён: в нём %2 байт, а заголовок "
                                       "файла логгера занимает %3 байт.")
                            .arg(path)
                            .arg(bytes_.size())
                            .arg(headerSize));
    }
    std::memcpy(header_.data(), bytes_.constData(), headerSize);
    const int needed = headerSize + descriptorSize(loggerType());
    if (bytes_.size() < needed) {
        throw FileError(QStringLiteral("Файл \"%1\" повреждён: в нём %2 байт, а заголовок и "
                                       "описание каналов логгера типа %3 занимают %4 байт.")
                            .arg(path)
                            .arg(bytes_.size())
                            .arg(loggerType())
                            .arg(needed));
    }
    recordsOffset_ = needed;
    // A trailing piece shorter than a record is ignored.
    recordCount_ = static_cast<int>((bytes_.size() - needed) / recordSize);
}

QByteArray LoggerFile::descriptor() const {
    return bytes_.mid(headerSize, descriptorSize(loggerType()));
}

LoggerRecord LoggerFile::record(int i) const {
    LoggerRecord r;
    std::memcpy(&r, bytes_.constData() + recordsOffset_ + static_cast<qsizetype>(i) * recordSize,
                recordSize);
    return r;
}

std::unique_ptr<Graph> LoggerFile::makeGraph(ChartModel &chart, int channel,
                                             const QString &fileName) const {
    const char *desc = bytes_.constData() + headerSize;
    switch (loggerType()) {
    case 5: {
        Descriptor5 d;
        std::memcpy(d.data(), desc, d.size());
        return std::make_unique<Graph>(chart, header_, d, channel, fileName);
    }
    case 6: {
        Descriptor6 d;
        std::memcpy(d.data(), desc, d.size());
        return std::make_unique<Graph>(chart, header_, d, channel, fileName);
    }
    default: {
        Descriptor47 d{};
        if (descriptorSize(loggerType()) == descriptor47Size) std::memcpy(d.data(), desc, d.size());
        return std::make_unique<Graph>(chart, header_, d, channel, fileName);
    }
    }
}

std::vector<std::unique_ptr<Graph>> LoggerFile::makeGraphs(ChartModel &chart,
                                                           const QString &fileName) const {
    std::vector<std::unique_ptr<Graph>> graphs;
    graphs.push_back(makeGraph(chart, 1, fileName));
    if (channelCount(loggerType()) == 2) graphs.push_back(makeGraph(chart, 2, fileName));

    // The records feed the series directly, one pass per channel so each pass walks
    // two contiguous arrays.
    const char *records = bytes_.constData() + recordsOffset_;
    for (size_t g = 0; g < graphs.size(); ++g) {
        LineSeries &series = *graphs[g]->fullSeries;
        series.reserve(static_cast<size_t>(recordCount_));
        const size_t valueOffset = g == 0 ? 8 : 16;
        for (int i = 0; i < recordCount_; ++i) {
            const char *r = records + static_cast<size_t>(i) * recordSize;
            double time, value;
            std::memcpy(&time, r, sizeof time);
            std::memcpy(&value, r + valueOffset, sizeof value);
            series.add(time, value);
        }
    }
    return graphs;
}

LoggerFile readLoggerFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    }
    file.close();
    return LoggerFile(std::move(bytes), path);
}

QString fileNameOf(const QString &path) { return QFileInfo(path).fileName(); }

}  // namespace dravik
