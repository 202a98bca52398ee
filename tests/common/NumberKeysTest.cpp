/*
 * Checks acceptNumberKey, which decides from the current text, the caret position and the typed
 * character whether a key may enter a field holding a signed number with a decimal comma. A second
 * test replays typing to show the text the rule builds.
 */
#include "common/NumberKeys.h"

#include <gtest/gtest.h>

#include <QString>

namespace dravik::test {
namespace {

TEST(AcceptNumberKey, LetsOnlyADecimalNumberThrough) {
    struct Case {
        const char *text;
        int caret;
        char16_t typed;
        bool accepted;
    };
    // Backspace is judged as a key too: it is refused with the caret at the start of '-5' and
    // accepted at its end.
    const Case cases[] = {
        {"", 0, u'5', true},     {"5", 1, u',', true},    {"5,", 2, u'5', true},
        {"5,5", 3, u',', false},  // a second comma
        {"5,5", 1, u',', false}, {"", 0, u'-', true},     {"5", 0, u'-', true},
        {"5", 1, u'-', false},   // minus only at the start
        {"-5", 0, u'7', false},  // nothing in front of the minus sign
        {"-5", 0, u'-', false},  {"-5", 0, u'\b', false}, {"-5", 1, u'7', true},
        {"-5", 2, u'\b', true},  {"12", 2, u'.', false},  {"12", 2, u'a', false},
        {"12", 2, u' ', false},  {"12", 2, u'+', false},  {"12", 2, u'e', false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << '"' << c.text << "\" caret " << c.caret << " key " << int(c.typed));
        EXPECT_EQ(acceptNumberKey(QString::fromLatin1(c.text), c.caret, QChar(c.typed)),
                  c.accepted);
    }
}

TEST(AcceptNumberKey, TypingFiveCommaFiveGivesFiveCommaFive) {
    QString text;
    // Each accepted key is appended at the caret, which is always the text's end, so the last
    // comma is refused as a second comma and the text stays '5,5'.
    for (QChar typed : QStringLiteral("5,5,")) {
        if (acceptNumberKey(text, int(text.size()), typed))
            text += typed;
    }
    EXPECT_EQ(text, QStringLiteral("5,5"));
}

}  // namespace
}  // namespace dravik::test
