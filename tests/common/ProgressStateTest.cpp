#include "common/ProgressState.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

// The configurator's wait shows the caption, the time label and the cancel button;
// "Отмена" must stop the wait and leave the window ready for its next use.
TEST(ProgressState, CancelStopsTheWaitAndHidesTheWaitControls) {
    ProgressState progress;
    int stops = 0;
    progress.stopDeviceWait = [&] { ++stops; };
    progress.setCaption(QStringLiteral("Идет конфигурация прибора..."));
    progress.setTimeText(QStringLiteral("Время ожидания: 470"));
    progress.setTimeVisible(true);
    progress.setCancelVisible(true);
    progress.setBarVisible(true);
    progress.show();

    int changes = 0;
    QObject::connect(&progress, &ProgressState::changed, [&] { ++changes; });
    progress.cancel();

    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(progress.isOpen());
    EXPECT_FALSE(progress.cancelVisible());
    EXPECT_FALSE(progress.timeVisible());
    EXPECT_TRUE(progress.timeText().isEmpty());
    EXPECT_EQ(changes, 1);
    // Nothing else is undone.
    EXPECT_TRUE(progress.barVisible());
    EXPECT_EQ(progress.caption(), QStringLiteral("Идет конфигурация прибора..."));
}

TEST(ProgressState, CancelWithoutAWaitOnlyClosesTheWindow) {
    ProgressState progress;
    progress.show();
    progress.cancel();
    EXPECT_FALSE(progress.isOpen());
}

}  // namespace
}  // namespace dravik
