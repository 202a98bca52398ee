#pragma once

// The units a receiver channel can measure. A unit's place in the list is its unit code,
// and each unit has one indication symbol (the letters repeat; the code does not). The
// configurator and the receiver emulator both speak in these codes.

#include <QString>
#include <QStringList>
#include <optional>

namespace dravik {

inline constexpr int unitCount = 10;
// Code 0..9; an empty text for any other code.
QString unitText(int code);
QString unitSymbol(int code);
// Exact and case-sensitive ("OC" is no unit).
std::optional<int> unitCodeOf(const QString &unit);
QStringList unitList();

}  // namespace dravik
