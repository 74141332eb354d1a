// The game scene's follow camera through the highest jump that flat ground gives: the board's jump-height power.
// The camera's follow point stays put in the air until the runner rises more than the push height above it, then
// rises with him, so the whole runner stays in the picture at the top of the arc.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "support/GameScreens.h"
#include "ui/manager/UI.h"

namespace {

class HighJumpSceneTest : public test::GameScreens {};

/// Metres from the runner's feet to the top of his head, cap and hair included.
constexpr float kRunnerHeight = 1.9f;

TEST_F(HighJumpSceneTest, OnTheBoardsHighJumpTheCameraRisesWithinItsPushHeightAndKeepsTheRunnerInThePicture) {
    EnterMenu();
    controller->GameIntro();
    controller->StartEndless();
    controller->SetCameraBehaviour("Follow", 0.0f);  // as the end of the intro does
    world.StepSeconds(1.5f);
    game::VrokController& player = *game::VrokController::Instance();
    ASSERT_TRUE(player.UsingSkateboard()) << "a run starts on the board";
    const game::OutfitPowerManager* powers = game::OutfitPowerManager::Instance().Get();
    ASSERT_NE(powers, nullptr);
    ASSERT_TRUE(powers->SkateboardPowerActive(game::OutfitPowerManager::eSkateboardPower::JumpHeight))
        << "the first board jumps higher";
    const engine::Camera& camera = *ui->GetMainCameraGO()->GetComponent<engine::Camera>();

    input->InjectKey(engine::KeyCode::Up, true);
    world.Step();
    input->InjectKey(engine::KeyCode::Up, false);
    float peak = 0;
    float followAtPeak = 0;
    float highestHead = 0;
    float lowestFeet = 1;
    for (int frame = 0; frame < 150 && (frame < 5 || !player.m_OnGround); ++frame) {
        world.Step();
        const glm::vec3 feet = player.m_VrokTransform->GetPosition();
        const float ground = player.InterpolatedLanePosition().y;
        const float height = feet.y - ground;
        const float follow = player.FloorPosition().y - ground;
        EXPECT_LE(height - follow, player.m_CameraPushHeight + 0.01f) << "frame " << frame;
        if (height > peak) {
            peak = height;
            followAtPeak = follow;
        }
        highestHead = std::max(highestHead, camera.WorldToViewportPoint(feet + glm::vec3(0, kRunnerHeight, 0)).y);
        lowestFeet = std::min(lowestFeet, camera.WorldToViewportPoint(feet).y);
    }
    EXPECT_GT(peak, 4.5f) << "the board's jump clears more than a plain one's 3 m";
    EXPECT_NEAR(followAtPeak, peak - player.m_CameraPushHeight, 0.05f);
    EXPECT_LT(highestHead, 1) << "the head stays below the top of the picture";
    EXPECT_GT(lowestFeet, 0) << "the feet stay above the bottom of the picture";
}

}  // namespace
