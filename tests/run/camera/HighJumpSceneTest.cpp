// The game scene's cameras through the highest jumps: the board's jump-height power, whose follow camera stays put
// in the air until the runner rises more than the push height above its follow point and then rises with him, and
// the coin jump's 22 m arc, which the coin-jump camera follows on its own arc. The whole runner stays in the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/flow/GameController.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"
#include "support/GameScreens.h"
#include "ui/manager/UI.h"

namespace {

/// Metres from the runner's feet to the top of his head, cap and hair included.
constexpr float kRunnerHeight = 1.9f;

class HighJumpSceneTest : public test::GameScreens {
protected:
    /// A run on its board, as it goes on after the intro.
    game::VrokController& StartRunning() {
        EnterMenu();
        controller->GameIntro();
        controller->StartEndless();
        controller->SetCameraBehaviour("Follow", 0.0f);  // as the end of the intro does
        world.StepSeconds(1.5f);
        return *game::VrokController::Instance();
    }

    /// Where the runner's feet and the top of his head are in the picture (0 to 1 upwards).
    std::pair<float, float> Framing(const game::VrokController& player) const {
        const engine::Camera& camera = *ui->GetMainCameraGO()->GetComponent<engine::Camera>();
        const glm::vec3 feet = player.m_VrokTransform->GetPosition();
        return {camera.WorldToViewportPoint(feet).y,
                camera.WorldToViewportPoint(feet + glm::vec3(0, kRunnerHeight, 0)).y};
    }
};

TEST_F(HighJumpSceneTest, OnTheBoardsHighJumpTheCameraRisesWithinItsPushHeightAndKeepsTheRunnerInThePicture) {
    game::VrokController& player = StartRunning();
    ASSERT_TRUE(player.UsingSkateboard()) << "a run starts on the board";
    const game::OutfitPowerManager* powers = game::OutfitPowerManager::Instance().Get();
    ASSERT_NE(powers, nullptr);
    ASSERT_TRUE(powers->SkateboardPowerActive(game::OutfitPowerManager::eSkateboardPower::JumpHeight))
        << "the first board jumps higher";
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
        const auto [feetInPicture, headInPicture] = Framing(player);
        highestHead = std::max(highestHead, headInPicture);
        lowestFeet = std::min(lowestFeet, feetInPicture);
    }
    EXPECT_GT(peak, 4.5f) << "the board's jump clears more than a plain one's 3 m";
    EXPECT_NEAR(followAtPeak, peak - player.m_CameraPushHeight, 0.05f);
    EXPECT_LT(highestHead, 1) << "the head stays below the top of the picture";
    EXPECT_GT(lowestFeet, 0) << "the feet stay above the bottom of the picture";
}

TEST_F(HighJumpSceneTest, ThroughACoinJumpTheRunnerStaysInThePicture) {
    game::VrokController& player = StartRunning();
    game::PickupManager& pickups = *game::PickupManager::Instance();
    pickups.OnPickup({}, "Pickup_CoinJump", true);
    world.Step();
    ASSERT_TRUE(pickups.CoinJump());
    float peak = 0;
    float highestHead = 0;
    float lowestFeet = 1;
    for (int frame = 0; frame < 600 && pickups.CoinJump(); ++frame) {
        world.Step();
        peak = std::max(peak, player.m_VrokTransform->GetPosition().y - player.InterpolatedLanePosition().y);
        const auto [feetInPicture, headInPicture] = Framing(player);
        highestHead = std::max(highestHead, headInPicture);
        lowestFeet = std::min(lowestFeet, feetInPicture);
    }
    EXPECT_GT(peak, 20) << "the coin jump's arc";
    EXPECT_LT(highestHead, 0.95f) << "the head stays clear of the top of the picture";
    EXPECT_GT(lowestFeet, 0) << "the feet stay above the bottom of the picture";
}

}  // namespace
