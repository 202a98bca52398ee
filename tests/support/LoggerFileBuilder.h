#pragma once

// Builds the bytes of a logger data file for tests: the 56-byte header, the descriptor
// of the type, 24-byte records and an optional trailing fragment. Bytes the reader does
// not interpret are filled with a recognisable pattern so tests can check they are kept.

#include <QByteArray>
#include <QString>

class QTemporaryDir;

namespace dravik::test {

class LoggerFileBuilder final {
public:
    // Header bytes 0-29 and 51-55 and descriptor byte 0 get the pattern; the name slot
    // and the rest of the descriptor start as zero bytes.
    explicit LoggerFileBuilder(int loggerType);

    // Logger name, Windows-1251 encoded, at byte 30; cut to 20 bytes. A name of 20 bytes
    // or more fills the slot with no zero byte.
    LoggerFileBuilder &name(const QString &name);
    LoggerFileBuilder &headerByte(int offset, char value);

    // Name, unit and bounds of one channel at the places the type's descriptor keeps
    // them (types 4 and 7: channels 1 and 2; type 5 and 6: channel 1 only).
    LoggerFileBuilder &channel(int channel, const QString &paramName, const QString &unit,
                               float lower, float upper);
    // Text at a descriptor offset, Windows-1251 encoded, followed by a zero byte.
    LoggerFileBuilder &descriptorText(int offset, const QString &text);
    LoggerFileBuilder &descriptorBytes(int offset, const QByteArray &bytes);
    LoggerFileBuilder &descriptorFloat(int offset, float value);

    LoggerFileBuilder &record(double time, double value1, double value2);
    // Bytes after the last record (a fragment shorter than a record).
    LoggerFileBuilder &trailing(const QByteArray &bytes);

    QByteArray header() const { return header_; }
    QByteArray descriptor() const { return descriptor_; }
    QByteArray bytes() const;
    // Writes the file into `dir` and returns its full path.
    QString writeTo(const QTemporaryDir &dir, const QString &fileName) const;

private:
    QByteArray header_;
    QByteArray descriptor_;
    QByteArray records_;
    QByteArray trailing_;
    int loggerType_;
};

// Writes `bytes` into `dir` (creating sub-folders of `fileName`) and returns the path.
QString writeFile(const QTemporaryDir &dir, const QString &fileName, const QByteArray &bytes);

}  // namespace dravik::test
