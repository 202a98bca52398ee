/*
 * Decides from the current text and caret alone whether one typed character may enter a number
 * edit.
 */
#include "common/NumberKeys.h"

namespace dravik {

bool acceptNumberKey(QStringView text, int caret, QChar typed) {
    const bool digit = typed >= QLatin1Char('0') && typed <= QLatin1Char('9');
    const bool backspace = typed == QChar(8);
    const bool minus = typed == QLatin1Char('-');
    const bool comma = typed == QLatin1Char(',');
    if (!digit && !backspace && !minus && !comma)
        return false;
    // A minus is taken only at the start, and a second one then fails the next check.
    if (minus && caret != 0)
        return false;
    // Nothing may go in front of a minus sign.
    if (!text.isEmpty() && caret == 0 && text.front() == QLatin1Char('-'))
        return false;
    if (comma && text.contains(QLatin1Char(',')))
        return false;
    return true;
}

}  // namespace dravik
