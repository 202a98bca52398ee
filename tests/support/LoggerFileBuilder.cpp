#include "support/LoggerFileBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <stdexcept>

#include "common/Cp1251.h"

namespace dravik::test {

namespace {

constexpr int headerSize = 56;

int descriptorSizeOf(int loggerType) {
    switch (loggerType) {
        case 4:
        case 7:
            return 95;
        case 5:
            return 103;
        case 6:
            return 78;
        default:
            return 0;
    }
}

template <typename T>
void appendLittleEndian(QByteArray &bytes, T value) {
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);  // the test machine is little-endian
    bytes.append(raw, sizeof value);
}

struct ChannelSlots {
    int name, unit, lower, upper;
};

ChannelSlots slotsOf(int loggerType, int channel) {
    switch (loggerType) {
        case 4:
        case 7:
            return channel == 1 ? ChannelSlots{1, 31, 79, 87} : ChannelSlots{16, 37, 83, 91};
        case 5:
            if (channel == 1)
                return {1, 31, 95, 99};
            break;
        case 6:
            if (channel == 1)
                return {1, 16, 70, 74};
            break;
    }
    throw std::invalid_argument("this logger type has no descriptor slots for the channel");
}

}  // namespace

LoggerFileBuilder::LoggerFileBuilder(int loggerType)
    : header_(headerSize, '\0'),
      descriptor_(descriptorSizeOf(loggerType), '\0'),
      loggerType_(loggerType) {
    for (int i = 0; i < 30; ++i)
        header_[i] = char(0x80 + i);
    header_[50] = char(loggerType);
    for (int i = 51; i < headerSize; ++i)
        header_[i] = char(0xF0 + i - 51);
    if (!descriptor_.isEmpty())
        descriptor_[0] = char(0xA5);
}

LoggerFileBuilder &LoggerFileBuilder::name(const QString &name) {
    const QByteArray bytes = encode1251(name).left(20);
    for (int i = 0; i < 20; ++i)
        header_[30 + i] = i < bytes.size() ? bytes[i] : '\0';
    return *this;
}

LoggerFileBuilder &LoggerFileBuilder::headerByte(int offset, char value) {
    header_[offset] = value;
    return *this;
}

LoggerFileBuilder &LoggerFileBuilder::channel(int channel, const QString &paramName,
                                              const QString &unit, float lower, float upper) {
    const ChannelSlots places = slotsOf(loggerType_, channel);
    descriptorText(places.name, paramName);
    descriptorText(places.unit, unit);
    descriptorFloat(places.lower, lower);
    return descriptorFloat(places.upper, upper);
}

LoggerFileBuilder &LoggerFileBuilder::descriptorText(int offset, const QString &text) {
    return descriptorBytes(offset, encode1251(text) + '\0');
}

LoggerFileBuilder &LoggerFileBuilder::descriptorBytes(int offset, const QByteArray &bytes) {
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

LoggerFileBuilder &LoggerFileBuilder::record(double time, double value1, double value2) {
    appendLittleEndian(records_, time);
    appendLittleEndian(records_, value1);
    appendLittleEndian(records_, value2);
    return *this;
}

LoggerFileBuilder &LoggerFileBuilder::trailing(const QByteArray &bytes) {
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
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the test file " + path.toStdString());
    return path;
}

}  // namespace dravik::test
