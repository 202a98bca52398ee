// config.log lines that the header block check does not look at.

#include <gtest/gtest.h>

#include "data/ConfigLogFormat.h"
#include "support/ConfigLogBuilder.h"

namespace dravik::test {
namespace {

// The decimal-point codes and the measured values are not counted by the header block
// check, so the receiver may leave more of them than it has channels; the rows keep one
// cell per channel, as the table has no column for the rest.
TEST(ConfigLogUncheckedLines, KeepOneCellPerChannel) {
    QStringList texts = configLogLines({{}, {}, {}});
    texts[11] = QStringLiteral("Код десят. точки 2 1 0 3 1");
    texts[14] = QStringLiteral("Измер. значение 21,5 NoCon 0 7 8 9");
    const ConfigLogRead read = readConfigLog(RadioLines(configLogBytes(texts)));
    ASSERT_EQ(read.outcome, ConfigLogRead::Outcome::Read) << read.message.toStdString();
    EXPECT_EQ(read.log.rows[RowDecimalCode], QStringList({"2", "1", "0"}));
    EXPECT_EQ(read.log.rows[RowMeasured], QStringList({"21,5", "NoCon", "0"}));
}

}  // namespace
}  // namespace dravik::test
