/*
 * Maps each unit code, the index into one fixed table, to its unit text and its indication symbol.
 * unitCodeOf searches the texts in code order, so it returns the first code whose text matches.
 * unitList keeps that order, so a unit's position in the list is its code.
 */
#include "data/ReceiverUnits.h"

namespace dravik {

namespace {

struct Unit {
    const char16_t *text;
    const char16_t *symbol;
};
constexpr Unit units[unitCount] = {
    {u"oC", u"T"},  {u"mA", u"I"},  {u"mV", u"V"}, {u"%", u"R"},  {u"kgs", u"P"},
    {u"mPa", u"P"}, {u"lux", u"U"}, {u"m", u"U"},  {u"Hz", u"F"}, {u"Rpm", u"R"},
};

}  // namespace

QString unitText(int code) {
    return code >= 0 && code < unitCount ? QString::fromUtf16(units[code].text) : QString();
}

QString unitSymbol(int code) {
    return code >= 0 && code < unitCount ? QString::fromUtf16(units[code].symbol) : QString();
}

std::optional<int> unitCodeOf(const QString &unit) {
    for (int code = 0; code < unitCount; ++code)
        if (unit == QStringView(units[code].text))
            return code;
    return std::nullopt;
}

QStringList unitList() {
    QStringList list;
    for (int code = 0; code < unitCount; ++code)
        list.append(unitText(code));
    return list;
}

}  // namespace dravik
