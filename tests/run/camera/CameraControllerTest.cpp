/*
 * Steps the camera controller frame by frame and checks how it picks a behaviour, blends from the
 * older one and passes the result to the main camera and the world bend. The fixture's three
 * behaviours stand still at different places with different fields of view, so a blended number
 * tells which of them it came from and by what weight. Its tests switch with BeginUse, step the
 * world and read the camera, the bend or the behaviours' own state. The last two tests do without
 * the fixture: they call a behaviour's InternalUpdate by hand and read its position before any
 * blending.
 */
#include "run/camera/CameraController.h"

#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "run/camera/CameraBehaviour.h"
#include "run/camera/CameraBehaviourFollow.h"
#include "run/camera/CameraBehaviourFollowCutscene.h"
#include "run/camera/CameraCullController.h"
#include "spline/effects/VrokWorldBendController.h"
#include "support/TestWorld.h"

namespace {

using game::CameraBehaviour;
using game::CameraController;

/// A behaviour that holds still at an authored place.
CameraBehaviour& AddBehaviour(engine::SceneObject& rig, std::string_view name, glm::vec3 place, float fov,
                              float transition) {
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(name, engine::Ref<engine::SceneObject>(&rig));
    CameraBehaviour& behaviour = *object->AddComponent<CameraBehaviour>();
    behaviour.position = place;
    behaviour.fieldOfView = fov;
    behaviour.transitionTime = transition;
    return behaviour;
}

class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() {
        controller = &world.Make<CameraController>("Rig");
        engine::SceneObject& rig = controller->GetSceneObject();
        bend = rig.AddComponent<game::VrokWorldBendController>().Get();
        engine::Ref<engine::SceneObject> cameraObject = engine::SceneObject::Create("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>().Get();
        controller->mainCamera = engine::Ref<engine::Camera>(camera);
        controller->mainCameraTransform = engine::Ref<engine::Transform>(&cameraObject->GetTransform());
        // Behaviours go by the piece of the object's name between the first two underscores, so
        // this means X_A, and X_B_Extra is known as B.
        controller->defaultBehaviour = "A";
        // A and B blend in over 1 s, which is 60 frames, so a weight is the number of frames over
        // 60. C has no transition time and takes over at once.
        a = &AddBehaviour(rig, "X_A", {0, 0, 0}, 60, 1);
        b = &AddBehaviour(rig, "X_B_Extra", {12, 0, 0}, 90, 1);
        c = &AddBehaviour(rig, "X_C", {0, 6, 0}, 30, 0);
        world.Step();
    }

    // The camera object has no parent, so its local x is its world x as well.
    float CameraX() const { return controller->mainCameraTransform->GetLocalPosition().x; }

    test::TestWorld world;
    CameraController* controller = nullptr;
    game::VrokWorldBendController* bend = nullptr;
    engine::Camera* camera = nullptr;
    CameraBehaviour* a = nullptr;
    CameraBehaviour* b = nullptr;
    CameraBehaviour* c = nullptr;
};

TEST_F(CameraControllerTest, RegistersByTheSecondPieceOfTheNameAndStartsOnTheDefault) {
    EXPECT_EQ(controller->GetBehaviour("A"), a);
    EXPECT_EQ(controller->GetBehaviour("B"), b);
    EXPECT_EQ(controller->GetBehaviour("X_B_Extra"), nullptr);
    EXPECT_EQ(controller->CurrentBehaviour(), a);
    EXPECT_TRUE(a->inUse);
    EXPECT_FLOAT_EQ(controller->AspectScale(), 1.5f);

    // A name nobody registered leaves the current behaviour in charge.
    controller->BeginUse("Nowhere", true);
    EXPECT_EQ(controller->CurrentBehaviour(), a);
}

TEST_F(CameraControllerTest, BlendsPositionAndFieldOfViewOverTheNewTransitionTime) {
    controller->BeginUse("B", true);
    EXPECT_TRUE(controller->InTransition());
    world.Step(30);
    const float weight = 30.0f / 60;
    // Half way through the second, x is 12 * 0.5 = 6 and the field of view 60 + 30 * 0.5 = 75.
    EXPECT_NEAR(CameraX(), 12 * weight, 1e-3f);
    EXPECT_NEAR(camera->GetFieldOfView(), 60 + 30 * weight, 1e-3f);

    // The current behaviour again changes nothing, not even the blend.
    controller->BeginUse("B", true);
    EXPECT_TRUE(controller->InTransition());
    EXPECT_NEAR(controller->TransitionWeight(), 30.0f / 60, 1e-4f);

    // 61 frames in all, one more than the blend needs, so rounding in the summed frame times
    // cannot leave it unfinished.
    world.Step(31);
    EXPECT_FALSE(controller->InTransition());
    EXPECT_FALSE(a->inUse);
    EXPECT_FLOAT_EQ(CameraX(), 12);
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 90);
}

TEST_F(CameraControllerTest, ASwitchDuringABlendEndsTheOlderBehaviourAndBlendsFromTheCurrentOne) {
    controller->BeginUse("B", true);
    world.Step(10);
    // The type of the second argument matters: true blends over the new behaviour's own time,
    // false switches at once, and a float is itself the blend time, here 0.5 s instead of A's 1 s.
    controller->BeginUse("A", 0.5f);
    EXPECT_TRUE(a->inUse);  // ended as the older behaviour, then begun again
    EXPECT_EQ(controller->LastBehaviour(), b);
    EXPECT_FLOAT_EQ(controller->m_TransitionTime, 0.5f);

    controller->BeginUse("C", true);  // C blends in over 0: it takes over at once
    // B was the older side of the blend back to A, so a third behaviour ends it and A becomes the
    // one to blend from.
    EXPECT_FALSE(b->inUse);
    EXPECT_EQ(controller->LastBehaviour(), a);
    EXPECT_FLOAT_EQ(controller->TransitionWeight(), 1);
    world.Step();
    // The weight was 1 straight after the call, but it takes a frame to close the transition and
    // end A.
    EXPECT_FALSE(controller->InTransition());
    EXPECT_FALSE(a->inUse);
    EXPECT_FLOAT_EQ(controller->mainCameraTransform->GetLocalPosition().y, 6);
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 30);
}

TEST_F(CameraControllerTest, AnInstantSwitchEndsNoBehaviourAndClearingKeepsTheCameraStill) {
    controller->BeginUse("B", false);
    world.Step();
    EXPECT_FALSE(controller->InTransition());
    EXPECT_TRUE(a->inUse);  // not ended by an instant switch
    EXPECT_FLOAT_EQ(CameraX(), 12);

    controller->ClearCameraBehaviour();
    // Moving B would carry the camera to 40 if B were still in charge; it stays at 12.
    b->position = {40, 0, 0};
    world.Step();
    EXPECT_FLOAT_EQ(CameraX(), 12);
}

TEST_F(CameraControllerTest, TheBendIsTheWeightedSumAndItsClockRunsOnlyWhileInCharge) {
    // The curve is flat at 1, so a bend equals its maximum whatever the clock reads, and the
    // clocks can be checked separately.
    const engine::AnimationCurve flat = engine::AnimationCurve::Constant(0, 1, 1);
    a->XAxisBendCurve = flat;
    a->XAxisBendMax = 2;
    a->XAxisBendDuration = 10;
    b->XAxisBendCurve = flat;
    b->XAxisBendMax = 4;
    b->XAxisBendDuration = 10;
    world.Step();
    EXPECT_FLOAT_EQ(bend->GetBendX(), 2);
    const float aClock = a->_xBendTimer;
    EXPECT_GT(aClock, 0);

    controller->BeginUse("B", true);
    world.Step(15);
    // The bend is summed before the frame's weight step.
    const float weight = 14.0f / 60;
    // 2 * 46/60 + 4 * 14/60, about 2.47.
    EXPECT_NEAR(bend->GetBendX(), 2 * (1 - weight) + 4 * weight, 1e-4f);
    // The first blend frame still gives the old behaviour the whole weight; after it neither clock runs.
    EXPECT_FLOAT_EQ(a->_xBendTimer, aClock + test::TestWorld::kFrame);
    EXPECT_FLOAT_EQ(b->_xBendTimer, 0);

    // A period of 0 (the default) gives a steady size, never NaN.
    c->YAxisBendMax = 3;
    controller->BeginUse("C", false);
    world.Step(2);
    EXPECT_FLOAT_EQ(bend->GetBendY(), 1.5f);
}

TEST_F(CameraControllerTest, AShakeHoldsFullStrengthThenFadesOverItsLastSecond) {
    engine::Ref<engine::SceneObject> object =
        engine::SceneObject::Create("X_Shaky", engine::Ref<engine::SceneObject>(&controller->GetSceneObject()));
    auto& follow = *object->AddComponent<game::CameraBehaviourFollow>();
    // The shake is a constant 1 along x, and distance and height are 0, so the camera's x is the
    // strength of the shake itself.
    follow.m_Shake = engine::AnimationCurve::Constant(0, 100, 1);
    follow.m_ShakeAmplify = {1, 0, 0};
    follow.m_TimeAmplify = {1, 1, 1};
    follow.m_ShakeFade = 3;
    follow.distance = 0;
    follow.height = 0;
    // This behaviour is added after the rig has started, so the test hands it the controller and
    // begins it by pointer instead of by name.
    follow.controller(controller);
    follow.Reset();
    controller->BeginUse(&follow, false);
    follow.CamersShake(true);
    EXPECT_TRUE(follow.CamersShake());

    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(CameraX(), 1);
    world.StepSeconds(1.5f);
    // 2.5 s into a shake of 3 s, half of the last second is left, hence half strength. The
    // tolerance covers one frame of fading, about 0.017.
    EXPECT_NEAR(CameraX(), 0.5f, 0.02f);
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(CameraX(), 0);
    // Past 3 s the shake turns itself off as well as reaching zero.
    EXPECT_FALSE(follow.m_UseShake);
}

TEST(CameraBehaviourFollow, SitsBehindTheFloorAndWidensCullingFarToTheSide) {
    test::TestWorld world;
    auto& cull = world.Make<game::CameraCullController>("Cull");
    auto& controller = world.Make<CameraController>("Rig");
    engine::Ref<engine::SceneObject> object =
        engine::SceneObject::Create("X_Follow", engine::Ref<engine::SceneObject>(&controller.GetSceneObject()));
    auto& follow = *object->AddComponent<game::CameraBehaviourFollow>();
    // Half a metre of camera for each metre of the runner, up to 10 m. The curve covers positive
    // offsets, and the rows below check that the left side mirrors the right: -5 gives -2.5.
    follow.m_LaneDistanceCurve = engine::AnimationCurve::Linear(0, 0, 10, 5);
    world.Step();

    struct Case {
        float x;
        float cameraX;
        bool overdraw;
    };
    // Culling is still normal at 5 m to the side and widened at 6 m, on either side of the road.
    for (const Case& row : {Case{0, 0, false}, Case{-5, -2.5f, false}, Case{6, 3, true}, Case{-8, -4, true}}) {
        game::CameraPlayerView player;
        player.floorPosition = {row.x, 0, 10};
        controller.PlayerView(player);
        follow.InternalUpdate();
        EXPECT_NEAR(follow.position.x, row.cameraX, 1e-5f) << row.x;
        EXPECT_NEAR(follow.position.y, 1, 1e-5f);
        // The follow distance of 3 is stretched by the aspect scale of 1.5, so the camera sits 4.5
        // m behind the floor point, at z 5.5.
        EXPECT_NEAR(follow.position.z, 10 - 3 * 1.5f, 1e-5f);
        EXPECT_EQ(cull.Overdraw(), row.overdraw) << row.x;
    }
}

TEST(CameraBehaviourFollowCutscene, MovesAtOnceForShortTimesAndGlidesInRealTimeOtherwise) {
    test::TestWorld world;
    auto& cutscene = world.Make<game::CameraBehaviourFollowCutscene>("X_FollowCutscene");
    engine::Ref<engine::SceneObject> first = engine::SceneObject::Create("First");
    engine::Ref<engine::SceneObject> second = engine::SceneObject::Create("Second");
    second->GetTransform().SetPosition({0, 0, 10});
    cutscene.m_Tween = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Set by hand, as no camera controller is here to begin the behaviour.
    cutscene.inUse = true;

    cutscene.NewCameraPositon(&first->GetTransform(), {0, 1, 0}, 5);  // no marker yet: at once
    cutscene.InternalUpdate();
    EXPECT_EQ(cutscene.position, glm::vec3(0, 1, 0));

    // A time shorter than one frame of 1/60 s: the camera jumps to the second marker instead of
    // gliding.
    cutscene.NewCameraPositon(&second->GetTransform(), {}, 0.01f);
    cutscene.InternalUpdate();
    EXPECT_EQ(cutscene.position, glm::vec3(0, 0, 10));

    cutscene.NewCameraPositon(&first->GetTransform(), {0, 0, 0}, 1);
    // With the game clock stopped, only real time can carry the glide, as the heading says it
    // must.
    engine::Time::SetScale(0);
    world.Step();
    const auto glide = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Step();
            cutscene.InternalUpdate();
        }
    };
    glide(30);
    // 30 of 60 frames along a straight tween from z 10 to z 0.
    EXPECT_NEAR(cutscene.position.z, 5, 0.01f);
    glide(31);
    // After 61 frames the glide is over and the place is exact, not merely near; the target is let
    // go as well.
    EXPECT_EQ(cutscene.position, glm::vec3(0, 0, 0));
    EXPECT_FALSE(cutscene.m_NewCameraTransform);
    // The scale was changed by a static call and not on this test's world, so it is put back.
    engine::Time::SetScale(1);
}

}  // namespace
