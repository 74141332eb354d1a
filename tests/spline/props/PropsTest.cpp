#include <gtest/gtest.h>

#include "engine/math/Quaternions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "spline/pool/AssetPool.h"
#include "spline/props/Crack.h"
#include "spline/props/PipeFogCapFader.h"
#include "spline/props/PlatformRequirement.h"
#include "spline/props/SlidingDoor.h"
#include "spline/props/TrackFallParticles.h"
#include "support/TestWorld.h"

namespace {

using engine::Ref;
using engine::SceneObject;

TEST(SlidingDoorTest, OpensOnceAndComesBackFromItsPoolClosedAndArmed) {
    test::TestWorld world;
    Ref<SceneObject> door = SceneObject::Create("Door");
    Ref<SceneObject> top = SceneObject::Create("Top", door);
    Ref<SceneObject> bottom = SceneObject::Create("Bottom", door);
    top->GetTransform().SetLocalPosition({0, 2, 0});
    door->SetActive(false);
    auto& sliding = *door->AddComponent<game::SlidingDoor>();
    sliding.top = Ref<engine::Transform>(&top->GetTransform());
    sliding.bottom = Ref<engine::Transform>(&bottom->GetTransform());
    sliding.anim = engine::AnimationCurve({{0, 0}, {1, 1}});
    door->SetActive(true);  // as a template is: its copies are created as they are made
    game::AssetPool pool(*door, 1, {});
    while (pool.UpdateInstanceCountNextStep()) {
    }

    game::AssetToken& token = pool.Take();
    SceneObject& copy = *token.assetSceneObject();
    copy.SetActive(true);
    auto& opened = *copy.FindComponent<game::SlidingDoor>();
    EXPECT_EQ(opened.topClosedY, 2);
    opened.OnTriggerEnter({});
    world.StepSeconds(0.5f);
    const float halfway = copy.Find("Top")->GetTransform().GetLocalPosition().y;
    EXPECT_NEAR(halfway, 2 + 5 * 0.5f, 0.1f);
    EXPECT_NEAR(copy.Find("Bottom")->GetTransform().GetLocalPosition().y, 2 - (halfway - 2), 1e-4f);
    opened.OnTriggerEnter({});
    EXPECT_NEAR(opened.time, 0.5f, 0.02f) << "a second contact does not restart it";

    token.Return();
    pool.Take();
    EXPECT_EQ(opened.state, game::SlidingDoor::State::Armed);
    EXPECT_EQ(opened.time, 0);
    EXPECT_EQ(copy.Find("Top")->GetTransform().GetLocalPosition().y, 2);
    EXPECT_EQ(copy.Find("Bottom")->GetTransform().GetLocalPosition().y, 2);
}

TEST(CrackTest, EachActivationDrawsANewSizeAndRoll) {
    test::TestWorld world;
    auto& crack = world.Make<game::Crack>("Crack");
    const engine::Transform& transform = crack.GetTransform();
    const glm::vec3 firstScale = transform.GetLocalScale();
    const glm::quat firstRotation = transform.GetLocalRotation();
    EXPECT_GE(firstScale.x, game::Crack::kMinScale);
    EXPECT_LE(firstScale.x, game::Crack::kMaxScale);
    EXPECT_EQ(firstScale.x, firstScale.z);
    EXPECT_NEAR(engine::Quaternions::ToEuler(firstRotation).y, 180, 1e-3f);
    crack.GetSceneObject().SetActive(false);
    crack.GetSceneObject().SetActive(true);
    EXPECT_NE(transform.GetLocalScale(), firstScale);
    EXPECT_NE(transform.GetLocalRotation(), firstRotation);
}

TEST(PlatformRequirementTest, OnlyTheGoogleFlagKeepsAnObjectActive) {
    test::TestWorld world;
    Ref<SceneObject> kept = SceneObject::Create("Kept");
    kept->SetActive(false);
    kept->AddComponent<game::PlatformRequirement>()->m_Google = true;
    kept->SetActive(true);
    EXPECT_TRUE(kept->IsActiveSelf());
    auto& dropped = world.Make<game::PlatformRequirement>("Dropped");
    dropped.m_iOS = true;
    EXPECT_FALSE(dropped.GetSceneObject().IsActiveSelf());
}

TEST(PipeFogCapFaderTest, ClearAtTheFarDistanceAndSolidUpClose) {
    test::TestWorld world(test::TestWorld::Options{.withSystems = true});
    Ref<SceneObject> cameraObject = SceneObject::Create("TestCamera");
    auto& camera = *cameraObject->AddComponent<engine::Camera>();
    Ref<SceneObject> cap = SceneObject::Create("Cap");
    cap->SetActive(false);
    auto& renderer = *cap->AddComponent<engine::MeshRenderer>();
    auto& fader = *cap->AddComponent<game::PipeFogCapFader>();
    fader.referenceMaterial = std::make_shared<engine::Material>();
    fader.referenceMaterial->SetColor({0.1f, 0.2f, 0.3f, 1});
    fader.alphaCurve = engine::AnimationCurve({{0, 0}, {1, 1}});
    fader.maxDistance = 100;
    fader.minDistance = 10;
    fader.testCamera = &camera;
    cap->SetActive(true);

    cap->GetTransform().SetPosition({0, 0, 100});
    world.Step();
    ASSERT_TRUE(fader.materialInstance);
    EXPECT_EQ(renderer.GetSharedMaterial(), fader.materialInstance);
    EXPECT_EQ(fader.materialInstance->GetColor(), glm::vec4(0.1f, 0.2f, 0.3f, 0));
    EXPECT_EQ(fader.referenceMaterial->GetColor().w, 1) << "the shared material is left alone";
    cap->GetTransform().SetPosition({0, 0, 10});
    world.Step();
    EXPECT_FLOAT_EQ(fader.materialInstance->GetColor().w, 1);
}

}  // namespace

namespace {

TEST(TrackFallParticlesTest, FiresOncePerEntryOfThePlayer) {
    test::TestWorld world;
    Ref<SceneObject> player = SceneObject::Create("Player");
    player->SetTag("Kart");
    Ref<engine::Collider> kart = player->AddComponent<engine::BoxCollider>();
    Ref<engine::Collider> other = SceneObject::Create("Crate")->AddComponent<engine::BoxCollider>();
    Ref<SceneObject> fall = SceneObject::Create("Fall");
    fall->SetActive(false);
    auto& rocks = *fall->AddComponent<engine::ParticleSystem>();
    rocks.SetPlayOnAwake(false);
    auto& trigger = *fall->AddComponent<game::TrackFallParticles>();
    trigger.trackParticles = {Ref<engine::ParticleSystem>(&rocks), {}};
    fall->SetActive(true);

    trigger.OnTriggerEnter(other);
    EXPECT_FALSE(rocks.IsPlaying()) << "only the player sets it off";
    trigger.OnTriggerEnter(kart);
    EXPECT_TRUE(rocks.IsPlaying());
    rocks.Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    trigger.OnTriggerEnter(kart);
    EXPECT_FALSE(rocks.IsEmitting()) << "not again before the player has left";
    trigger.OnTriggerExit(kart);
    trigger.OnTriggerEnter(kart);
    EXPECT_TRUE(rocks.IsPlaying());
    trigger.OnTriggerEnter({});
}

}  // namespace
