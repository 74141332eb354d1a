#include <gtest/gtest.h>

#include "engine/scene/ActiveUnless.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The target follows whether any watched object shows in the hierarchy, not whether it is switched on itself,
// within the frame that changed it; a watched object that is destroyed no longer hides it.
TEST(ActiveUnless, HidesItsTargetWhileAnyWatchedObjectShowsWithinTheSameFrame) {
    test::TestWorld world;
    Ref<SceneObject> target = SceneObject::Create("Backdrop");
    Ref<SceneObject> screen = SceneObject::Create("Screen");
    screen->SetActive(false);
    Ref<SceneObject> popup = SceneObject::Create("Popup", screen);
    Ref<SceneObject> other = SceneObject::Create("Other");
    other->SetActive(false);
    auto& rule = world.Make<ActiveUnless>("Rule");
    rule.m_Target = target;
    rule.m_HiddenWhile = {popup, other, Ref<SceneObject>()};

    world.Step();
    EXPECT_TRUE(target->IsActiveSelf()) << "the popup is on, but its screen is not";
    screen->SetActive(true);
    world.Step();
    EXPECT_FALSE(target->IsActiveSelf());
    screen->SetActive(false);
    other->SetActive(true);
    world.Step();
    EXPECT_FALSE(target->IsActiveSelf()) << "any one of them is enough";
    SceneObject::DestroyImmediate(other);
    world.Step();
    EXPECT_TRUE(target->IsActiveSelf());
}

}  // namespace
