#include "common/Cp1251.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

#include <string_view>

namespace dravik {
namespace {

using namespace std::string_view_literals;

QString textOf(std::u16string_view text) {
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

// Texts the code page holds, both ways.
struct TextCase {
    std::u16string_view text;
    QByteArray bytes;
};

TEST(Cp1251, DecodesAndEncodes) {
    const TextCase cases[] = {
        {u"", {}},
        {u"Abc 123;\r\n", QByteArray("Abc 123;\r\n")},
        {u"Ёё", bytesOf({0xA8, 0xB8})},
        {u"°", bytesOf({0xB0})},
        {u"№", bytesOf({0xB9})},
        {u"€", bytesOf({0x88})},
        {u"\u00A0", bytesOf({0xA0})},  // no-break space
        {u"«»—", bytesOf({0xAB, 0xBB, 0x97})},
        {u"Ґґ Її Єє Іі Ўў",
         bytesOf({0xA5, 0xB4, ' ', 0xAF, 0xBF, ' ', 0xAA, 0xBA, ' ', 0xB2, 0xB3, ' ', 0xA1, 0xA2})},
        {u"Температура, °C", bytesOf({0xD2, 0xE5, 0xEC, 0xEF, 0xE5, 0xF0, 0xE0, 0xF2, 0xF3, 0xF0,
                                      0xE0, ',', ' ', 0xB0, 'C'})},
        {u"a\0b"sv, bytesOf({'a', 0, 'b'})},
    };
    for (const TextCase &c : cases) {
        const QString text = textOf(c.text);
        EXPECT_EQ(decode1251(c.bytes), text) << text.toStdString();
        EXPECT_EQ(encode1251(text), c.bytes) << text.toStdString();
    }
}

TEST(Cp1251, WholeAlphabet) {
    QString letters;
    QByteArray bytes;
    for (int i = 0; i < 64; ++i) {  // А..Я then а..я
        letters += QChar(0x0410 + i);
        bytes.append(char(0xC0 + i));
    }
    EXPECT_EQ(letters.first(3), QStringLiteral("АБВ"));
    EXPECT_EQ(letters.last(3), QStringLiteral("эюя"));
    EXPECT_EQ(decode1251(bytes), letters);
    EXPECT_EQ(encode1251(letters), bytes);
}

TEST(Cp1251, EveryByteRoundTrips) {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    const QString text = decode1251(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(encode1251(text), bytes);
    // 0x98 has no character in the code page; it reads as the control U+0098.
    EXPECT_EQ(text[0x98], QChar(0x0098));
}

// The table checked against Qt's own converter, where this Qt build has one.
TEST(Cp1251, AgreesWithQtConverter) {
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid())
        GTEST_SKIP() << "this Qt build has no windows-1251 converter";
    for (int i = 0; i < 256; ++i) {
        const QByteArray byte(1, char(i));
        EXPECT_EQ(decode1251(byte), QString(decoder(byte))) << "byte " << i;
    }
}

TEST(Cp1251, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    const TextCase cases[] = {
        {u"日本", QByteArray("??")},
        {u"café", QByteArray("caf?")},
        {u"\u0080", QByteArray("?")},
        {u"x\U0001F600y", QByteArray("x?y")},  // one character, two UTF-16 units
        {u"\xD800z", QByteArray("?z")},        // a lone surrogate
        {u"°\u2103", bytesOf({0xB0, '?'})},
    };
    for (const TextCase &c : cases) {
        EXPECT_EQ(encode1251(textOf(c.text)), c.bytes) << c.bytes.toStdString();
    }
}

// A file name's bytes that were not UTF-8 are kept as U+DC80 to U+DCFF (pathFromNative):
// they go out as those bytes again; the neighbouring units and a whole character beyond
// U+FFFF whose second half lies in that range do not.
TEST(Cp1251, KeptBytesOfFileNamesBecomeTheirBytes) {
    const TextCase cases[] = {
        {u"\xDCD1\xDCEA\xDCEB\xDCE0\xDCE4.dat", QByteArray("\xd1\xea\xeb\xe0\xe4.dat")},
        {u"\xDC80\xDCFF", bytesOf({0x80, 0xFF})},
        {u"\xDC98", bytesOf({0x98})},
        {u"Я\xDCCF", bytesOf({0xDF, 0xCF})},
        {u"\xDC7F\xDD00", QByteArray("??")},
        {u"\U00010080", QByteArray("?")},  // U+D800 U+DC80: one character
    };
    for (const TextCase &c : cases) {
        EXPECT_EQ(encode1251(textOf(c.text)), c.bytes) << c.bytes.toHex().toStdString();
    }
}

TEST(Cp1251, SlotText) {
    struct Case {
        QByteArray slot;
        const char16_t *text;
    };
    const Case cases[] = {
        {bytesOf({0xD2, 0xE5, 0xEC, 0xEF, 0xE5, 0xF0, 0xE0, 0xF2, 0xF3, 0xF0,
                  0xE0, ' ',  0xB0, 'C',  ' ',  0xB9, ' ',  '1',  '2',  '3'}),
         u"Температура °C № 123"},  // 20 bytes, no zero
        {bytesOf({'A', 'b', 'c', 0, 'x', 'y', 0, 0}), u"Abc"},
        {bytesOf({0, 'x', 'y'}), u""},
        {bytesOf({0, 0, 0, 0}), u""},
        {QByteArray(), u""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(slotText(c.slot), QString::fromUtf16(c.text)) << c.slot.toHex().toStdString();
    }
}

}  // namespace
}  // namespace dravik
