#include "common/Cp1251.h"

#include <array>

namespace dravik {

namespace {

// Characters of the bytes 0x80..0xBF. The bytes 0xC0..0xFF are the 64 letters А..я in
// order (U+0410..U+044F) and below 0x80 the code page is ASCII, so neither needs a table.
// The byte 0x98 has no character in Windows-1251; it is read as the control character
// U+0098, as Windows itself does, so that every byte survives a read and a write.
constexpr std::array<char16_t, 64> kUpperHalf = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u0098', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',
};

constexpr char16_t kFirstLetter = u'\u0410';  // А, byte 0xC0
constexpr char16_t kLastLetter = u'\u044F';   // я, byte 0xFF
// A file name's byte that was not UTF-8, kept as one character (see pathFromNative).
constexpr char16_t kFirstEscapedByte = 0xDC80;  // byte 0x80
constexpr char16_t kLastEscapedByte = 0xDCFF;   // byte 0xFF

char16_t decodeByte(unsigned char byte) {
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return char16_t(kFirstLetter + (byte - 0xC0));
    return kUpperHalf[byte - 0x80];
}

// The byte of one UTF-16 unit, or '?' when the code page has no such character.
char encodeUnit(char16_t unit) {
    if (unit < 0x80)
        return char(unit);
    if (unit >= kFirstLetter && unit <= kLastLetter)
        return char(0xC0 + (unit - kFirstLetter));
    if (unit >= kFirstEscapedByte && unit <= kLastEscapedByte)
        return char(0x80 + (unit - kFirstEscapedByte));
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == unit)
            return char(0x80 + i);
    }
    return '?';
}

}  // namespace

// The conversion uses its own table instead of QStringDecoder: the result is the same on
// every machine whatever codecs the Qt build carries, and a table lookup is faster.
QString decode1251(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (char byte : bytes)
        *out++ = QChar(decodeByte(static_cast<unsigned char>(byte)));
    return text;
}

QByteArray encode1251(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        // A character outside the basic plane is a pair of units but one character:
        // it becomes a single '?'.
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes.append('?');
            ++i;
            continue;
        }
        bytes.append(encodeUnit(unit.unicode()));
    }
    return bytes;
}

QString slotText(QByteArrayView slot) {
    const qsizetype end = slot.indexOf('\0');
    return decode1251(end < 0 ? slot : slot.first(end));
}

}  // namespace dravik
