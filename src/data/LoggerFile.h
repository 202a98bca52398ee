#pragma once

// The logger's binary data file: a 56-byte header, a descriptor whose length depends
// on the logger type, then 24-byte records (time, value 1, value 2) to the end.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

#include "common/FileAccess.h"
#include "data/Graphclass.h"

namespace dravik {

struct LoggerRecord {
    double time;
    double value1;
    double value2;
};

class LoggerFile final {
public:
    int loggerType() const { return static_cast<unsigned char>(header_[50]); }
    const HeaderBytes &header() const { return header_; }
    QByteArray descriptor() const { return descriptor_; }  // empty when the type has none
    int recordCount() const { return static_cast<int>(times_.size()); }
    LoggerRecord record(int i) const;  // in file order

    // Makes the channel-1 graph and, for two-channel types, the channel-2 graph, in that
    // order (so the first takes the earlier colour), and fills their full data. The
    // second form hands the points over instead of copying them.
    std::vector<std::unique_ptr<Graph>> makeGraphs(const QString &fileName) const &;
    std::vector<std::unique_ptr<Graph>> makeGraphs(const QString &fileName) &&;

private:
    friend LoggerFile readLoggerFile(const QString &path);
    // The same from bytes already in memory; `name` stands for the file in messages.
    LoggerFile readLoggerBytes(QByteArrayView bytes, const QString &name);
    friend LoggerFile readLoggerBytes(QByteArrayView bytes, const QString &name);
    LoggerFile() = default;

    // Takes the header and descriptor from the file's first bytes; refuses a file that
    // ends before them.
    void takeHeader(QByteArrayView start, const QString &path);
    void reserveRecords(qint64 count, const QString &path, qint64 fileSize);
    void appendRecords(const char *data, qint64 count);
    std::unique_ptr<Graph> makeGraph(int channel, const QString &fileName) const;
    std::vector<std::unique_ptr<Graph>> graphsWithPoints(const QString &fileName,
                                                         std::vector<double> times,
                                                         std::vector<double> values1,
                                                         std::vector<double> values2) const;

    HeaderBytes header_{};
    QByteArray descriptor_;
    // The records in file order, one array per field.
    std::vector<double> times_;
    std::vector<double> values1_;
    std::vector<double> values2_;
    // Whether the times never decrease, or strictly decrease, from record to record;
    // tracked while reading so that the common cases need no sorting.
    bool ascending_ = true;
    bool descending_ = true;
};

// Reads the whole file. Throws FileError with "Cannot open file "path". reason" when the
// file cannot be opened or read, and the short-file refusal when it is too short.
LoggerFile readLoggerFile(const QString &path);
// The same from bytes already in memory; `name` stands for the file in messages.
LoggerFile readLoggerBytes(QByteArrayView bytes, const QString &name);

// The file's name without its folder.
QString fileNameOf(const QString &path);

}  // namespace dravik
