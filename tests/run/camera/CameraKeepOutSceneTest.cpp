// The run's camera in the baked game, as the scene authors it: in every frame of a run it stays further from the
// obstacles than its near plane, so that no frame shows the inside of a block, a train or a gantry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "playtest/PlayerActions.h"
#include "playtest/PlaytestGame.h"
#include "run/camera/CameraController.h"
#include "run/player/VrokController.h"
#include "support/GameScreens.h"

namespace {

/// What the camera is watched for after every frame that the player's actions run, the swipes' own included.
class CameraWatch final : public playtest::PlaytestGame {
public:
    std::string State() override { return {}; }
    bool IsPanelShowing(std::string_view) override { return false; }
    std::optional<glm::vec2> TapPoint(std::string_view, std::string&) override { return {}; }
    bool IsLive() override { return true; }
    bool Autoplay(playtest::PlayerActions&, float, std::string&) override { return false; }
    bool Monkey(playtest::PlayerActions&, float, std::string_view, std::string&) override { return false; }
    bool Home(playtest::PlayerActions&, float, std::string&) override { return false; }
    void Report(engine::Json&) override {}

    void AfterFrame() override {
        const game::VrokController* runner = game::VrokController::Instance().Get();
        const game::CameraController* rig = game::CameraController::Instance().Get();
        engine::PhysicsWorld* physics = engine::PhysicsWorld::Find();
        if (!runner || !runner->GameRunning() || !rig || !rig->mainCamera || !physics) return;
        ++watched;
        const glm::vec3 eye = rig->mainCamera->GetTransform().GetPosition();
        physics->OverlapSphere(eye, rig->mainCamera->GetNearClipPlane(), m_Found, kObstacles);
        for (const engine::Collider* obstacle : m_Found) {
            if (breaches.size() < 5) {
                breaches.push_back(fmt::format("frame {}: the camera ({:.2f}, {:.2f}, {:.2f}) is in {}", watched, eye.x,
                                               eye.y, eye.z, obstacle->GetSceneObject().GetName()));
            }
        }
    }

    /// The moving things, the roofs and the obstacles.
    static constexpr uint32_t kObstacles = (1u << 8) | (1u << 10) | (1u << 11);
    int watched = 0;
    std::vector<std::string> breaches;

private:
    std::vector<engine::Collider*> m_Found;
};

class CameraKeepOutSceneTest : public test::GameScreens {
protected:
    void SetUp() override {
        StartARunPastTheTutorial();
        if (!Ready()) return;
        runner = game::VrokController::Instance().Get();
        ASSERT_NE(runner, nullptr);
    }

    /// A block standing in the lane at `x`, `behind` metres behind the runner: one that he has just run past.
    void PutBlockBehind(float x, float behind) {
        engine::Ref<engine::SceneObject> block = engine::SceneObject::Create("Block");
        block->SetLayer(11);
        const glm::vec3 feet = runner->GetTransform().GetPosition();
        block->GetTransform().SetPosition({x, 0, feet.z - behind});
        engine::BoxCollider& box = *block->AddComponent<engine::BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({2.7f, 4.2f, 1.8f});
        box.SetCenter({0, 2.1f, 0});
    }

    game::VrokController* runner = nullptr;
    CameraWatch watch;
};

TEST_F(CameraKeepOutSceneTest, ALaneChangeBehindABlockKeepsTheCameraOutOfIt) {
    if (!Ready()) return;
    playtest::PlayerActions player(*world, world.Clock(), {1280, 720}, &watch);
    // Into the right lane, and settled behind the runner there.
    player.Swipe(playtest::SwipeDirection::Right);
    player.StepFrames(playtest::PlayerActions::FramesFor(1.5f));
    ASSERT_NEAR(runner->FloorPosition().x, runner->m_LaneWidth, 0.1f);
    // He has just run past a block in the middle lane and changes into it: the camera, five metres behind him,
    // swings across toward the block's side as the block comes by.
    PutBlockBehind(0, 2);
    player.Swipe(playtest::SwipeDirection::Left);
    player.StepFrames(playtest::PlayerActions::FramesFor(1));
    EXPECT_NEAR(runner->FloorPosition().x, 0, 0.1f);
    EXPECT_GT(watch.watched, 60);
    EXPECT_TRUE(watch.breaches.empty()) << fmt::format("{}", fmt::join(watch.breaches, "\n"));
}

}  // namespace
