/*
 * Checks two small screen components on real scene objects in a test world: the measure of a
 * screen's shape, and the replay of tweens when a panel is shown.
 */
#include <gtest/gtest.h>

#include "engine/widgets/TweenScale.h"
#include "support/TestWorld.h"
#include "ui/components/AspectControl.h"
#include "ui/components/ResetPanel.h"

namespace {

TEST(AspectControlTest, TheDeltaRunsFromFourThirdsToSixteenNinthsInEitherOrientation) {
    test::TestWorld world;
    game::AspectControl& aspect = world.Make<game::AspectControl>();
    struct Case {
        int width;
        int height;
        float delta;
    };
    // The delta is clamped at both ends: 2160x1080 is 2:1, wider than 16:9, and still gives 1,
    // while the square 1000x1000 gives 0.
    for (const Case& c : {Case{1920, 1080, 1}, Case{1080, 1920, 1}, Case{1024, 768, 0}, Case{2048, 1536, 0},
                          Case{2160, 1080, 1}, Case{1000, 1000, 0}}) {
        aspect.Measure(c.width, c.height);
        EXPECT_FLOAT_EQ(aspect.AspectDelta(), c.delta) << c.width << "x" << c.height;
    }
    aspect.Measure(1920, 1080);
    EXPECT_FLOAT_EQ(aspect.ScreenAspect(), game::AspectControl::m_16_9);
}

TEST(ResetPanelTest, ShowingThePanelReplaysTheTweensBelowIt) {
    test::TestWorld world;
    auto panel = engine::SceneObject::Create("Panel");
    panel->SetActive(false);
    auto badge = engine::SceneObject::Create("Badge", panel);
    engine::TweenScale& pop = *badge->AddComponent<engine::TweenScale>();
    // Factor 1 and disabled is the state of a tween that has finished, so only a replay can bring
    // it back to 0.
    pop.SetFactor(1);
    pop.SetEnabled(false);
    panel->AddComponent<game::ResetPanel>();
    panel->SetActive(true);
    EXPECT_TRUE(pop.IsEnabled());
    EXPECT_FLOAT_EQ(pop.GetFactor(), 0) << "played again from its start";
}

}  // namespace
