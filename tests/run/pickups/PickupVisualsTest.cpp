/*
 * Checks two small pickup visuals, each in a test world of its own: a bar that shows one fraction
 * as a sprite's fill and a dial's turn, and a bob that moves its object along a curve as frames
 * pass.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Widget.h"
#include "run/pickups/PickupBar.h"
#include "run/pickups/PickupBob.h"
#include "support/TestWorld.h"

namespace {

// The dial's full circle stands for a progress of 1, so 0.25 gives 0.25 * 360 = 90 degrees about
// z.
TEST(PickupVisualsTest, ABarAtAQuarterTurnsItsDialNinetyDegrees) {
    test::TestWorld world;
    auto& bar = world.Make<game::PickupBar>("Bar");
    bar.progressBar = engine::SceneObject::Create("Fill", &bar.GetSceneObject())->AddComponent<engine::Sprite>();
    bar._dialPivot = engine::SceneObject::Create("Dial", &bar.GetSceneObject())->AddComponent<engine::Sprite>();
    bar.progress(0.25f);
    EXPECT_FLOAT_EQ(bar.progressBar->GetFillAmount(), 0.25f);
    EXPECT_NEAR(engine::Quaternions::ToEuler(bar._dialPivot->GetTransform().GetLocalRotation()).z, 90, 1e-3f);
}

TEST(PickupVisualsTest, ABobRestartsItsCurveWhenEnabledAgain) {
    test::TestWorld world;
    auto& bob = world.Make<game::PickupBob>("Bob");
    bob.m_YAxisCurve = engine::AnimationCurve{{0, 0, 1, 1}, {10, 10, 1, 1}};
    world.Step(30);
    // The curve gives back its own time, so 30 steps read as 0.5 s.
    EXPECT_NEAR(bob.GetTransform().GetLocalPosition().y, 0.5f, 1e-3f);
    EXPECT_EQ(bob.GetTransform().GetLocalRotation(), engine::Quaternions::kIdentity) << "no turn curve, no turn";
    bob.GetSceneObject().SetActive(false);
    bob.GetSceneObject().SetActive(true);
    world.Step(6);
    // A clock that had run on would read 0.6 here.
    EXPECT_NEAR(bob.GetTransform().GetLocalPosition().y, 0.1f, 1e-3f);
}

}  // namespace
