/*
 * Assembles logger file bytes for tests in the order header, descriptor, records, trailing bytes.
 * The constructor fills the header with distinct marker bytes around the type byte and sizes the
 * descriptor for the logger type. The chained setters then overwrite parts of the header or
 * descriptor, append records, or set the trailing bytes. bytes() concatenates the parts, and
 * writeTo or writeFile puts them into a temporary folder.
 */
#include "support/LoggerFileBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <stdexcept>

#include "common/Cp1251.h"
#include "data/LoggerLayout.h"

namespace dravik::test {

namespace {

// Values are copied in host byte order.
template <typename T>
void appendLittleEndian(QByteArray &bytes, T value) {
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);  // the test machine is little-endian
    bytes.append(raw, sizeof value);
}

}  // namespace

LoggerFileBuilder::LoggerFileBuilder(int loggerType)
    : header_(headerSize, '\0'),
      descriptor_(descriptorSize(loggerType), '\0'),
      loggerType_(loggerType) {
    // Each byte before the name gets a different non-zero value, 0x80 + i, and the bytes after the
    // type byte count up from 0xF0, so every header position can be told apart.
    for (int i = 0; i < loggerNameAt; ++i)
        header_[i] = char(0x80 + i);
    header_[loggerTypeAt] = char(loggerType);
    for (int i = loggerTypeAt + 1; i < headerSize; ++i)
        header_[i] = char(0xF0 + i - loggerTypeAt - 1);
    // A type with a zero-sized descriptor gets no marker byte.
    if (!descriptor_.isEmpty())
        descriptor_[0] = char(0xA5);
}

LoggerFileBuilder &LoggerFileBuilder::name(const QString &name) {
    // The text is encoded, clipped to the name size and zero-padded; a name that fills the whole
    // size gets no terminator.
    const QByteArray bytes = encode1251(name).left(loggerNameSize);
    for (int i = 0; i < loggerNameSize; ++i)
        header_[loggerNameAt + i] = i < bytes.size() ? bytes[i] : '\0';
    return *this;
}

LoggerFileBuilder &LoggerFileBuilder::headerByte(int offset, char value) {
    header_[offset] = value;
    return *this;
}

LoggerFileBuilder &LoggerFileBuilder::channel(int channel, const QString &paramName,
                                              const QString &unit, float lower, float upper) {
    const std::optional<ChannelSlots> places = channelSlots(loggerType_, channel);
    // Throws when channelSlots has no slots for this type and channel.
    if (!places)
        throw std::invalid_argument("this logger type has no descriptor slots for the channel");
    // The texts are written with their zero byte and are not clipped to the slot sizes; the only
    // limit checked is the end of the descriptor.
    descriptorText(places->nameAt, paramName);
    descriptorText(places->unitAt, unit);
    descriptorFloat(places->lowerAt, lower);
    return descriptorFloat(places->upperAt, upper);
}

LoggerFileBuilder &LoggerFileBuilder::descriptorText(int offset, const QString &text) {
    return descriptorBytes(offset, encode1251(text) + '\0');
}

LoggerFileBuilder &LoggerFileBuilder::descriptorBytes(int offset, const QByteArray &bytes) {
    // Throws instead of growing the descriptor, so the descriptor's size stays fixed by the logger
    // type.
    if (offset + bytes.size() > descriptor_.size())
        throw std::out_of_range("descriptor bytes past the descriptor's end");
    descriptor_.replace(offset, bytes.size(), bytes);
    return *this;
}

LoggerFileBuilder &LoggerFileBuilder::descriptorFloat(int offset, float value) {
    QByteArray bytes;
    appendLittleEndian(bytes, value);
    return descriptorBytes(offset, bytes);
}

// Each record takes 24 bytes: three 8-byte doubles in call order.
LoggerFileBuilder &LoggerFileBuilder::record(double time, double value1, double value2) {
    appendLittleEndian(records_, time);
    appendLittleEndian(records_, value1);
    appendLittleEndian(records_, value2);
    return *this;
}

LoggerFileBuilder &LoggerFileBuilder::trailing(const QByteArray &bytes) {
    // Each call replaces the previous trailing bytes instead of adding to them.
    trailing_ = bytes;
    return *this;
}

QByteArray LoggerFileBuilder::bytes() const {
    return header_ + descriptor_ + records_ + trailing_;
}

QString LoggerFileBuilder::writeTo(const QTemporaryDir &dir, const QString &fileName) const {
    return writeFile(dir, fileName, bytes());
}

QString writeFile(const QTemporaryDir &dir, const QString &fileName, const QByteArray &bytes) {
    const QString path = dir.filePath(fileName);
    // fileName may contain subfolders, and they are created first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Throws when the file cannot be opened or is written short, and returns the full path
    // otherwise.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the test file " + path.toStdString());
    return path;
}

}  // namespace dravik::test
