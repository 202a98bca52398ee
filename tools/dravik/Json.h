#pragma once

// Pieces of JSON text written by hand, so that keys keep the order the output format
// documents and numbers read back exactly.

#include <QByteArray>
#include <QStringView>
#include <cstdint>

namespace dravik::cli {

// A JSON string in UTF-8 with the characters JSON requires escaped; control characters
// (including the C1 range) are written as \u escapes.
QByteArray jsonString(QStringView text);
// The shortest decimal text that reads back to the same double; null for NaN and
// infinities, which JSON cannot hold.
QByteArray jsonNumber(double value);
QByteArray jsonInteger(std::int64_t value);

}  // namespace dravik::cli
