/*
 * Turns text, numbers and lists into pieces of JSON text that the info command assembles. Strings
 * are escaped over their UTF-8 bytes, numbers are formatted with std::to_chars, and jsonLines lays
 * out an array one item per line, indented to sit as a field of a top-level object.
 */
#include "Json.h"

#include <charconv>
#include <cmath>

namespace dravik::cli {

QByteArray jsonString(QStringView text) {
    QByteArray out;
    // The reservation is only a starting size, since text.size() counts UTF-16 units rather than
    // UTF-8 bytes.
    out.reserve(text.size() + 2);
    out.append('"');
    const QByteArray utf8 = text.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        switch (byte) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    out.append(QByteArray("\\u00") +
                               QByteArray::number(byte, 16).rightJustified(2, '0'));
                } else if (byte == 0xC2 && i + 1 < utf8.size() &&
                           static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
                    // U+0080..U+009F: C1 control characters (Windows-1251 byte 0x98 reads as one).
                    out.append("\\u00" +
                               QByteArray::number(static_cast<unsigned char>(utf8[++i]), 16));
                } else {
                    // Multibyte UTF-8 sequences other than C2 80..9F are copied unchanged.
                    out.append(char(byte));
                }
        }
    }
    out.append('"');
    return out;
}

QByteArray jsonNumber(double value) {
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(value))
        return QByteArrayLiteral("null");
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, result.ptr - buffer);
}

QByteArray jsonInteger(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, result.ptr - buffer);
}

QByteArray jsonLines(const QList<QByteArray> &items) {
    // An empty list stays on one line as [].
    if (items.isEmpty())
        return QByteArrayLiteral("[]");
    // Items are indented four spaces and the closing bracket two, matching infoJson's fields.
    QByteArray out = "[\n";
    for (qsizetype i = 0; i < items.size(); ++i)
        out.append("    ").append(items[i]).append(i + 1 < items.size() ? ",\n" : "\n");
    return out.append("  ]");
}

QByteArray jsonStringLines(const QStringList &texts) {
    QList<QByteArray> items;
    for (const QString &text : texts)
        items.append(jsonString(text));
    return jsonLines(items);
}

}  // namespace dravik::cli
