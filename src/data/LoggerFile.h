#pragma once

// The logger's binary data file: a 56-byte header, a descriptor whose length depends
// on the logger type, then 24-byte records (time, value 1, value 2) to the end.

#include <QByteArray>
#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

#include "data/Graphclass.h"

namespace dravik {

class ChartModel;

// A failure the user must be told about, with the text to show.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString &text() const { return text_; }

private:
    QString text_;
};

inline constexpr int recordSize = 24;

struct LoggerRecord {
    double time;
    double value1;
    double value2;
};

// Descriptor length of a logger type: 95 for types 4 and 7, 103 for 5, 78 for 6, else 0.
int descriptorSize(int loggerType);
// Types 1 and 5 carry one channel, every other type two.
int channelCount(int loggerType);

class LoggerFile final {
public:
    // Parses bytes already in memory; throws FileError (naming `path`) when they are
    // shorter than the header plus the type's descriptor.
    LoggerFile(QByteArray bytes, const QString &path);

    int loggerType() const { return static_cast<unsigned char>(header_[50]); }
    const HeaderBytes &header() const { return header_; }
    QByteArray descriptor() const;  // empty when the type has none
    int recordCount() const { return recordCount_; }
    LoggerRecord record(int i) const;

    // Makes the channel-1 graph and, for two-channel types, the channel-2 graph, in that
    // order (so the first takes the earlier colour), and fills their full data.
    std::vector<std::unique_ptr<Graph>> makeGraphs(ChartModel &chart,
                                                   const QString &fileName) const;

private:
    std::unique_ptr<Graph> makeGraph(ChartModel &chart, int channel,
                                     const QString &fileName) const;

    QByteArray bytes_;
    HeaderBytes header_{};
    int recordsOffset_ = headerSize;
    int recordCount_ = 0;
};

// Reads the whole file. Throws FileError with "Cannot open file "path". reason" when the
// file cannot be opened or read, and the short-file refusal when it is too short.
LoggerFile readLoggerFile(const QString &path);

// The file's name without its folder.
QString fileNameOf(const QString &path);

}  // namespace dravik
