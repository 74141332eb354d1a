// The game scene's theme transitions as a run meets them: every run starts by day, so the first bridge it crosses
// is the dusk bridge into the night, however far the player has run by day in earlier runs. A long day only
// brings that bridge nearer.
#include <gtest/gtest.h>

#include "spline/theme/ThemeEnum.h"
#include "support/GameScreens.h"
#include "track/endless/EndlessTrackController.h"
#include "track/setup/EndlessTransitionCriteria.h"

namespace {

class FirstBridgeContentTest : public test::GameScreens {
protected:
    void SetUp() override { LoadGame(Start::ToMainMenu); }
};

TEST_F(FirstBridgeContentTest, TheFirstBridgeOfEveryRunLeadsIntoTheNightAndALongDayBringsItNearer) {
    if (!Ready()) return;
    controller->tutorialComplete(true);
    game::EndlessTrackController* endless = controller->endlessController.Get();
    ASSERT_NE(endless, nullptr);
    float previous = 1e9f;
    for (float dayDistance : {0.0f, 900.0f, 1600.0f, 2500.0f, 6000.0f}) {
        SCOPED_TRACE(dayDistance);
        controller->stats.vegasDayDistance = dayDistance;
        int32_t added = 0;
        controller->AddEndlessStartingTracks(added, false);
        const game::EndlessTransitionCriteria* first = endless->PeekTransitionCriteria();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->exitTheme, game::ThemeEnum::Night) << "the first bridge leads into the night";
        ASSERT_FALSE(first->intro.empty());
        EXPECT_EQ(first->intro.front().theme, game::ThemeEnum::DayBridge) << "over the bridge at dusk";
        EXPECT_LE(endless->nextThemeTransitionDistance, previous) << "a longer day brings it no farther";
        EXPECT_GE(endless->nextThemeTransitionDistance, endless->transitionMinDistance);
        previous = endless->nextThemeTransitionDistance;
    }
}

}  // namespace
