#pragma once

// Pieces of JSON text written by hand, so that keys keep the order the output format
// documents and numbers read back exactly.

#include <QByteArray>
#include <QList>
#include <QStringList>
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
// An array with its items one per line inside the brackets (indented as the values of a
// top-level object's keys), or [] when there are none.
QByteArray jsonLines(const QList<QByteArray> &items);
// The same for texts, each as a JSON string.
QByteArray jsonStringLines(const QStringList &texts);

}  // namespace dravik::cli
