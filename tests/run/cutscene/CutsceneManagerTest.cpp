/*
 * Plays a four second cutscene by name and checks that its camera, props and sequence object are
 * switched on and off with it, then checks the off-centre projection of the cutscene camera. The
 * manager looks cutscenes up in a list the fixture fills, and stopping returns everything it
 * controls to the inactive state. The centre point feeds a projection matrix that can be read from
 * the manager at once and is found on the camera after a step.
 */
#include "run/cutscene/CutsceneManager.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/sequencer/Cutscene.h"
#include "support/TestWorld.h"

namespace {

using game::CutsceneManager;

// Wires a manager to one camera, one prop under a common parent and one listed cutscene. The scene
// objects belong to the world, and the raw pointers here only observe them.
class CutsceneManagerTest : public ::testing::Test {
protected:
    CutsceneManagerTest() {
        manager = &world.Make<CutsceneManager>("Cutscenes");
        engine::Ref<engine::SceneObject> cameraObject = engine::SceneObject::Create("Cutscene Camera");
        camera = cameraObject->AddComponent<engine::Camera>().Get();
        camera->SetAspect(16.0f / 9);
        manager->m_CutsceneCameraObject = cameraObject;
        engine::Ref<engine::SceneObject> props = engine::SceneObject::Create("Props");
        prop = engine::SceneObject::Create("Carpet", props).Get();
        manager->m_CutsceneObjects = engine::Ref<engine::Transform>(&props->GetTransform());
        engine::Ref<engine::SceneObject> sequenceObject = engine::SceneObject::Create("GameIntro");
        intro = sequenceObject->AddComponent<engine::Cutscene>().Get();
        intro->SetDuration(4);
        // The sequence object starts inactive, the resting state that the first test expects
        // before playing and again after stopping.
        sequenceObject->SetActive(false);
        manager->m_CutsceneList.push_back({"GameIntro", engine::Ref<engine::Cutscene>(intro)});
        world.Step();
    }

    test::TestWorld world{{.withSystems = true}};
    CutsceneManager* manager = nullptr;
    engine::Camera* camera = nullptr;
    engine::SceneObject* prop = nullptr;
    engine::Cutscene* intro = nullptr;
};

TEST_F(CutsceneManagerTest, PlaysFromTheStartWithItsCameraAndStopsEverythingBackToRest) {
    EXPECT_FALSE(manager->CutsceneCameraObject());
    EXPECT_FALSE(intro->GetSceneObject().IsActiveSelf());

    manager->PlayCutscene("GameIntro", true);
    EXPECT_TRUE(manager->IsPlaying());
    EXPECT_TRUE(manager->CutsceneCameraObject());
    EXPECT_FLOAT_EQ(camera->GetDepth(), -2);
    world.StepSeconds(1);
    EXPECT_GT(intro->GetTime(), 0.9f);

    // The current one again starts over; an unknown name only logs.
    manager->PlayCutscene("GameIntro", false);
    // The time was above 0.9 s a moment ago, so a value below 0.1 can only come from starting
    // over.
    EXPECT_LT(intro->GetTime(), 0.1f);
    manager->PlayCutscene("Nowhere", true);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "Cut-Scene Nowhere not found!"));
    EXPECT_TRUE(manager->IsPlaying());

    // The prop and the camera object are switched on by hand, so finding them off afterwards is
    // the work of StopCutscene.
    prop->SetActive(true);
    manager->CutsceneCameraObject(true);
    manager->StopCutscene();
    EXPECT_FALSE(manager->IsPlaying());
    EXPECT_FALSE(prop->IsActiveSelf());
    EXPECT_FALSE(manager->CutsceneCameraObject());
    EXPECT_FALSE(intro->GetSceneObject().IsActiveSelf());
    manager->PauseCutscene();  // nothing current: nothing happens
}

TEST_F(CutsceneManagerTest, TheCentrePointShiftsTheProjection) {
    world.Step();
    // A copy taken before the centre point moves, so it stays usable as the reference for the
    // shifted matrix.
    const glm::mat4 symmetric = camera->GetProjectionMatrix();
    // With the centre point untouched, the manager's matrix must agree with the camera's own in
    // all 16 entries.
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(manager->ProjectionMatrix()[column][row], symmetric[column][row], 1e-4f);
        }
    }

    // (0, 400) moves the view down by half its height at the near plane: the frustum spans -2h to 0.
    manager->CameraCenterFlocalPosition({0, 400});
    const glm::mat4& shifted = manager->ProjectionMatrix();
    // Column 2, row 1 holds (top + bottom) / (top - bottom), here (0 - 2h) / (0 + 2h) = -1. The
    // height of the frustum is still 2h, so the vertical scale in [1][1] does not change.
    EXPECT_NEAR(shifted[2][1], -1, 1e-5f);
    EXPECT_NEAR(shifted[1][1], symmetric[1][1], 1e-4f);
    world.Step();
    EXPECT_TRUE(camera->HasCustomProjection());
}

}  // namespace
