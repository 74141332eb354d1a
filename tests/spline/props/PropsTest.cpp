/*
 * Drives the spline props in a test world and checks how they react to activation, contacts and
 * elapsed time. Where a component needs its fields at creation, it is added to an inactive object,
 * filled in and then activated. Trigger handlers are called directly, sometimes with an empty
 * collider, so no physics contact has to be staged. World steps move time on for the props that
 * slide, fade or fly.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/math/Quaternions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "spline/pool/AssetPool.h"
#include "spline/props/AnimatedTrackObstacle.h"
#include "spline/props/Crack.h"
#include "spline/props/PipeFogCapFader.h"
#include "spline/props/PlatformRequirement.h"
#include "spline/props/ReturnFireObject.h"
#include "spline/props/ScatterCrusher.h"
#include "spline/props/SlidingDoor.h"
#include "spline/props/TrackFallParticles.h"
#include "support/TestWorld.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// Both halves are placed from topClosedY, the top's height taken at creation: the top rises and
// the bottom sinks by the same amount. At 0.5 s the move is 5 * 0.5 = 2.5, which gives 4.5 and
// -0.5. The bottom is authored at 0 but rests at 2 once the door is armed again.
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
    // The pool is filled in steps, so the loop runs until it reports nothing left to do. The
    // second Take below has to return this same copy, as the final checks still use the references
    // taken from the first.
    game::AssetPool pool(*door, 1, {});
    while (pool.UpdateInstanceCountNextStep()) {
    }

    game::AssetToken& token = pool.Take();
    SceneObject& copy = *token.assetSceneObject();
    copy.SetActive(true);
    auto& opened = *copy.FindComponent<game::SlidingDoor>();
    EXPECT_EQ(opened.topClosedY, 2);
    // An empty collider is enough to open the door: it does not ask who touched it.
    opened.OnTriggerEnter({});
    world.StepSeconds(0.5f);
    const float halfway = copy.Find("Top")->GetTransform().GetLocalPosition().y;
    EXPECT_NEAR(halfway, 2 + 5 * 0.5f, 0.1f);
    EXPECT_NEAR(copy.Find("Bottom")->GetTransform().GetLocalPosition().y, 2 - (halfway - 2), 1e-4f);
    opened.OnTriggerEnter({});
    EXPECT_NEAR(opened.time, 0.5f, 0.02f) << "a second contact does not restart it";

    token.Return();
    pool.Take();
    // The test does not activate the copy again itself, so the reset of state, time and both
    // heights has to come from Return or Take.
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
    // The crack is scaled alike along x and z, and its turn of 180 degrees about y stays fixed
    // while the rest of the rotation varies.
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
    // The flag has to be in place before activation, since that is when the component decides
    // whether to switch its object off.
    kept->SetActive(false);
    kept->AddComponent<game::PlatformRequirement>()->m_Google = true;
    kept->SetActive(true);
    EXPECT_TRUE(kept->IsActiveSelf());
    auto& dropped = world.Make<game::PlatformRequirement>("Dropped");
    dropped.m_iOS = true;
    EXPECT_FALSE(dropped.GetSceneObject().IsActiveSelf());
}

// The alpha is the curve read by nearness to the camera: 0 at maxDistance and 1 at minDistance.
// With the camera left at the origin, z 100 gives 0 and z 10 gives 1. The other three channels
// come from the reference material.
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
    // Otherwise the rocks would start with their object, and the first check could not tell that
    // from a contact.
    rocks.SetPlayOnAwake(false);
    auto& trigger = *fall->AddComponent<game::TrackFallParticles>();
    // The second entry is an empty reference, which has to be skipped when the particles are
    // started.
    trigger.trackParticles = {Ref<engine::ParticleSystem>(&rocks), {}};
    fall->SetActive(true);

    trigger.OnTriggerEnter(other);
    EXPECT_FALSE(rocks.IsPlaying()) << "only the player sets it off";
    trigger.OnTriggerEnter(kart);
    EXPECT_TRUE(rocks.IsPlaying());
    // The player is still inside at this point, so a restart by the next contact would show up as
    // emitting.
    rocks.Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    trigger.OnTriggerEnter(kart);
    EXPECT_FALSE(rocks.IsEmitting()) << "not again before the player has left";
    trigger.OnTriggerExit(kart);
    trigger.OnTriggerEnter(kart);
    EXPECT_TRUE(rocks.IsPlaying());
    trigger.OnTriggerEnter({});
}

}  // namespace

namespace {

/// An animation with the props' clip and a default clip, each a second long.
engine::Animation& Animated(SceneObject& object) {
    auto& animation = *object.AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->SetLength(1);
    animation.AddClip(clip, "Base Stack");
    auto rest = std::make_shared<engine::AnimationClip>();
    rest->SetLength(1);
    animation.SetClip(rest);
    // With automatic play left on, a clip could already be running when a test asks whether a
    // contact started it.
    animation.SetPlayAutomatically(false);
    return animation;
}

// The checks after leaving name no clip, so the default clip must not be left running either.
TEST(TouchAnimatedPropsTest, ThePlayerStartsTheirClipAndLeavingEndsIt) {
    test::TestWorld world;
    Ref<SceneObject> player = SceneObject::Create("Player");
    player->SetTag("Kart");
    Ref<engine::Collider> kart = player->AddComponent<engine::BoxCollider>();
    Ref<engine::Collider> crate = SceneObject::Create("Crate")->AddComponent<engine::BoxCollider>();

    // The obstacle answers only the player; leaving puts it back in its rest pose.
    Ref<SceneObject> obstacle = SceneObject::Create("Obstacle");
    engine::Animation& swing = Animated(*obstacle);
    auto& animated = *obstacle->AddComponent<game::AnimatedTrackObstacle>();
    animated.OnTriggerEnter(crate);
    EXPECT_FALSE(swing.IsPlaying("Base Stack"));
    animated.OnTriggerEnter(kart);
    EXPECT_TRUE(swing.IsPlaying("Base Stack"));
    animated.OnTriggerExit(kart);
    EXPECT_FALSE(swing.IsPlaying());
    animated.OnTriggerEnter({});
    animated.OnTriggerExit({});

    // The crusher answers any collider, every animation below it included, hidden ones too.
    Ref<SceneObject> crusher = SceneObject::Create("Crusher");
    // The crusher is created while the jaw is still hidden, and the jaw is shown only afterwards.
    // A search for animations made at creation therefore has to take in inactive children, or the
    // inner one would not start.
    crusher->SetActive(false);
    Ref<SceneObject> jaw = SceneObject::Create("Jaw", crusher);
    jaw->SetActive(false);
    engine::Animation& own = Animated(*crusher);
    engine::Animation& inner = Animated(*jaw);
    auto& crushing = *crusher->AddComponent<game::ScatterCrusher>();
    crusher->SetActive(true);
    jaw->SetActive(true);
    crushing.OnTriggerEnter(crate);
    EXPECT_TRUE(own.IsPlaying("Base Stack"));
    EXPECT_TRUE(inner.IsPlaying("Base Stack"));
    crushing.OnTriggerExit(crate);
    EXPECT_FALSE(own.IsPlaying());
    EXPECT_FALSE(inner.IsPlaying());
}

// The flight lasts 1 s, so at 1.1 s the object has arrived but still counts as started. The next
// 2.1 s bring the clock to 3.2 s, past the end at about 3 s. The second check on arrivals shows
// that the callback is not repeated at that end.
TEST(ReturnFireObjectTest, FliesOntoItsMovingTargetAndEndsOnceTwoSecondsAfterArriving) {
    test::TestWorld world;
    auto& thrown = world.Make<game::ReturnFireObject>("Thrown");
    Ref<SceneObject> target = SceneObject::Create("Target");
    target->GetTransform().SetPosition({0, 0, 10});
    int arrivals = 0;
    thrown.StartReturnFire(engine::AnimationCurve({{0, 0}, {1, 1}}), 1, Ref<engine::Transform>(&target->GetTransform()),
                           [&](SceneObject& object) {
                               EXPECT_EQ(&object, &thrown.GetSceneObject());
                               ++arrivals;
                           });
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(thrown.m_Rotation[axis], game::ReturnFireObject::kMinSpin);
        EXPECT_LE(thrown.m_Rotation[axis], game::ReturnFireObject::kMaxSpin);
    }
    world.StepSeconds(0.5f);
    // Half the time covers 5 of the 10 units, and the tolerance of 0.2 equals 0.02 s of flight.
    EXPECT_NEAR(thrown.GetTransform().GetPosition().z, 5, 0.2f);
    target->GetTransform().SetPosition({4, 0, 10});  // the target moves on; the flight follows it
    world.StepSeconds(0.6f);
    EXPECT_NEAR(glm::distance(thrown.GetTransform().GetPosition(), glm::vec3(4, 0, 10)), 0, 1e-3f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(thrown.started);
    world.StepSeconds(2.1f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(thrown.started);
}

}  // namespace
