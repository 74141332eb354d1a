#include "run/score/GrindScoreCarrier.h"

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/TweenRotation.h"
#include "engine/widgets/TweenScale.h"
#include "support/TestWorld.h"

namespace {

/// A token with its body and three tweens, made inactive so that the authored fields are set before it wakes.
class GrindScoreCarrierTest : public ::testing::Test {
protected:
    GrindScoreCarrierTest() {
        reference = &engine::SceneObject::Create("Reference")->GetTransform();
        reference->SetLocalPosition({30, 40, 0});
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Token");
        object->SetActive(false);
        body = object->AddComponent<engine::Rigidbody2D>().Get();
        position = object->AddComponent<engine::TweenPosition>().Get();
        object->AddComponent<engine::TweenScale>();
        rotation = object->AddComponent<engine::TweenRotation>().Get();
        rotation->to = {0, 0, 90};
        carrier = object->AddComponent<game::GrindScoreCarrier>().Get();
        carrier->m_clone = reference;
        carrier->m_minVelocity = {-5, 1};
        carrier->m_maxVelocity = {5, 2};
        carrier->m_physicsTime = 0.5f;
        object->SetActive(true);
        world.Step();
    }

    test::TestWorld world;
    engine::Transform* reference = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::TweenPosition* position = nullptr;
    engine::TweenRotation* rotation = nullptr;
    game::GrindScoreCarrier* carrier = nullptr;
};

TEST_F(GrindScoreCarrierTest, ATokenIsPushedOffTheReferenceThenStops) {
    EXPECT_TRUE(carrier->IsReady());
    const glm::vec2 push = carrier->LastPush();
    EXPECT_GE(push.x, -5);
    EXPECT_LE(push.x, 5);
    EXPECT_GE(push.y, 1);
    EXPECT_LE(push.y, 2);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(rotation->IsEnabled()) << "it spins as it flies";
    EXPECT_FALSE(position->IsEnabled());
    world.StepSeconds(0.6f);
    EXPECT_TRUE(body->IsKinematic());

    carrier->GetTransform().SetLocalPosition({0, 0, 0});
    carrier->ResetPhysics();
    EXPECT_EQ(carrier->GetTransform().GetLocalPosition(), glm::vec3(30, 40, 0)) << "back on the reference";
    EXPECT_FALSE(body->IsKinematic());
}

TEST_F(GrindScoreCarrierTest, ASpotScoreFliesHomeAfterASecondByItself) {
    carrier->SpotScore();
    EXPECT_TRUE(carrier->IsSpotScore());
    world.StepSeconds(0.9f);
    EXPECT_FALSE(position->IsEnabled());
    world.StepSeconds(0.2f);
    EXPECT_TRUE(position->IsEnabled()) << "the flight home has begun";
    EXPECT_EQ(position->GetDirection(), engine::TweenDirection::Forward);
}

// Hidden while it waits (the HUD goes away for a moment), a spot score waits again once shown, and still flies
// home: otherwise it would never return to its pool, and a few such moments would empty the pool for the run.
TEST_F(GrindScoreCarrierTest, ASpotScoreHiddenWhileItWaitsStillFliesHome) {
    carrier->SpotScore();
    world.StepSeconds(0.5f);
    carrier->GetSceneObject().SetActive(false);
    world.StepSeconds(2);
    carrier->GetSceneObject().SetActive(true);
    world.StepSeconds(1.1f);
    EXPECT_TRUE(position->IsEnabled()) << "the flight home has begun";

    carrier->ResetPhysics();
    carrier->GetSceneObject().SetActive(false);
    carrier->GetSceneObject().SetActive(true);
    world.StepSeconds(1.1f);
    EXPECT_FALSE(position->IsEnabled()) << "taken afresh, it waits for nothing";
}

}  // namespace
