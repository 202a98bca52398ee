#pragma once

// The rule the number edits of both windows apply to a typed character: digits,
// backspace, one comma and a leading minus sign.

#include <QChar>
#include <QStringView>

namespace dravik {

// Whether `typed` may go into `text` at the caret position `caret`.
bool acceptNumberKey(QStringView text, int caret, QChar typed);

}  // namespace dravik
