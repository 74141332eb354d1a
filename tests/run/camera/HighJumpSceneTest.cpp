// The game scene's cameras through the highest jumps: the board's jump-height power and the double-jump power,
// whose follow camera stays put in the air until the runner rises more than the push height above its follow point
// and then rises with him, and the coin jump's 22 m arc, which the coin-jump camera follows on an arc of its own.
// The whole runner, raised arms included, stays in the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"
#include "support/GameScreens.h"
#include "ui/manager/UI.h"

namespace {

/// What a jump looked like: its top, the camera's follow point then, and the runner's extremes in the picture
/// (0 to 1 upwards).
struct Watched {
    float peak = 0;
    float followAtPeak = 0;
    float highestTop = 0;
    float lowestFeet = 1;
    float mostAboveFollow = 0;
};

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

    void SwipeUp() {
        input->InjectKey(engine::KeyCode::Up, true);
        world.Step();
        input->InjectKey(engine::KeyCode::Up, false);
    }

    /// Steps while `going` holds (at most 10 s), watching the runner from the main camera.
    Watched Watch(const game::VrokController& player, const std::function<bool(int)>& going) {
        const engine::Camera& camera = *ui->GetMainCameraGO()->GetComponent<engine::Camera>();
        Watched seen;
        for (int frame = 0; frame < 600 && going(frame); ++frame) {
            world.Step();
            const glm::vec3 feet = player.m_VrokTransform->GetPosition();
            const float ground = player.InterpolatedLanePosition().y;
            const float height = feet.y - ground;
            const float follow = player.FloorPosition().y - ground;
            seen.mostAboveFollow = std::max(seen.mostAboveFollow, height - follow);
            if (height > seen.peak) {
                seen.peak = height;
                seen.followAtPeak = follow;
            }
            seen.highestTop = std::max(seen.highestTop, camera.WorldToViewportPoint(Top(player)).y);
            seen.lowestFeet = std::min(seen.lowestFeet, camera.WorldToViewportPoint(feet).y);
        }
        return seen;
    }

    /// The highest point of the runner's body as it is posed now.
    static glm::vec3 Top(const game::VrokController& player) {
        std::vector<engine::Renderer*> body;
        player.m_VrokTransform->GetSceneObject().GetComponentsInChildren(body);
        glm::vec3 top = player.m_VrokTransform->GetPosition();
        for (const engine::Renderer* part : body) {
            // The sparks of a power ride on the body but are not part of it.
            if (dynamic_cast<const engine::ParticleSystemRenderer*>(part)) continue;
            glm::vec3 centre;
            glm::vec3 extents;
            if (part->GetWorldBounds(centre, extents)) top.y = std::max(top.y, centre.y + extents.y);
        }
        return top;
    }

    Watched JumpOnce(const game::VrokController& player) {
        SwipeUp();
        return Watch(player, [&player](int frame) { return frame < 5 || !player.m_OnGround; });
    }
};

TEST_F(HighJumpSceneTest, OnTheBoardsHighJumpTheCameraRisesWithinItsPushHeightAndKeepsTheRunnerInThePicture) {
    game::VrokController& player = StartRunning();
    ASSERT_TRUE(player.UsingSkateboard()) << "a run starts on the board";
    const game::OutfitPowerManager* powers = game::OutfitPowerManager::Instance().Get();
    ASSERT_NE(powers, nullptr);
    ASSERT_TRUE(powers->SkateboardPowerActive(game::OutfitPowerManager::eSkateboardPower::JumpHeight))
        << "the first board jumps higher";

    const Watched jump = JumpOnce(player);
    EXPECT_GT(jump.peak, 4.5f) << "the board's jump clears more than a plain one's 3 m";
    EXPECT_LE(jump.mostAboveFollow, player.m_CameraPushHeight + 0.01f);
    EXPECT_NEAR(jump.followAtPeak, jump.peak - player.m_CameraPushHeight, 0.05f);
    EXPECT_LT(jump.highestTop, 0.95f) << "the head stays clear of the top of the picture";
    EXPECT_GT(jump.lowestFeet, 0) << "the feet stay above the bottom of the picture";
}

TEST_F(HighJumpSceneTest, OnFootTheDoubleJumpKeepsTheRunnerInThePicture) {
    game::VrokController& player = StartRunning();
    game::PickupManager& pickups = *game::PickupManager::Instance();
    pickups.EndPickup(game::ePickups::Skateboard, true);
    world.StepSeconds(3);
    ASSERT_FALSE(player.UsingSkateboard());
    pickups.OnPickup({}, "Pickup_DoubleJump", true);
    world.Step();
    ASSERT_TRUE(pickups.DoubleJump());

    const Watched jump = JumpOnce(player);
    EXPECT_GT(jump.peak, 4.5f) << "the double jump clears more than a plain one's 3 m";
    EXPECT_LE(jump.mostAboveFollow, player.m_CameraPushHeight + 0.01f);
    EXPECT_LT(jump.highestTop, 0.95f) << "the raised arms stay clear of the top of the picture";
    EXPECT_GT(jump.lowestFeet, 0);
}

TEST_F(HighJumpSceneTest, ThroughACoinJumpTheRunnerStaysInThePicture) {
    game::VrokController& player = StartRunning();
    game::PickupManager& pickups = *game::PickupManager::Instance();
    pickups.OnPickup({}, "Pickup_CoinJump", true);
    world.Step();
    ASSERT_TRUE(pickups.CoinJump());

    const Watched jump = Watch(player, [&pickups](int) { return pickups.CoinJump(); });
    EXPECT_GT(jump.peak, 20) << "the coin jump's arc";
    EXPECT_LT(jump.highestTop, 0.95f) << "the head stays clear of the top of the picture";
    EXPECT_GT(jump.lowestFeet, 0) << "the feet stay above the bottom of the picture";
}

}  // namespace
