// Morgwen as the game scene authors her, seen from the run's camera through her opening chase and a stumble's:
// beside the runner she stands no taller in the picture than he does, so the road ahead shows over her hat, and
// coming or going she rushes past the camera in a few frames instead of filling the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/chase/Morgwen.h"
#include "run/player/VrokController.h"
#include "support/GameScreens.h"

namespace {

/// Where a figure shows in the picture: the box that its bounds cover, in viewport units (0 to 1 upwards).
struct InPicture {
    bool seen = false;
    glm::vec2 low{1};
    glm::vec2 high{0};
    float Area() const { return seen ? std::max(0.0f, high.x - low.x) * std::max(0.0f, high.y - low.y) : 0; }
};

InPicture Picture(const engine::Camera& camera, const engine::Transform& figure) {
    std::vector<engine::Renderer*> parts;
    figure.GetSceneObject().GetComponentsInChildren(parts);
    InPicture picture;
    for (const engine::Renderer* part : parts) {
        glm::vec3 centre;
        glm::vec3 extents;
        if (!part->GetWorldBounds(centre, extents)) continue;
        int inFront = 0;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
            const glm::vec3 point = camera.WorldToViewportPoint(centre + sign * extents);
            if (point.z <= camera.GetNearClipPlane()) continue;
            ++inFront;
            picture.low = glm::min(picture.low, glm::clamp(glm::vec2(point), 0.0f, 1.0f));
            picture.high = glm::max(picture.high, glm::clamp(glm::vec2(point), 0.0f, 1.0f));
        }
        picture.seen = picture.seen || inFront > 0;
    }
    return picture;
}

class MorgwenSceneTest : public test::GameScreens {
protected:
    void SetUp() override {
        StartARunPastTheTutorial();
        if (!Ready()) return;
        runner = game::VrokController::Instance().Get();
        villain = game::Morgwen::Instance().Get();
        camera = ui->GetMainCameraGO()->GetComponent<engine::Camera>().Get();
        ASSERT_TRUE(runner && villain && camera);
    }

    /// Steps through `frames` frames or until she is gone, watching her in the picture.
    void Watch(int frames) {
        for (int frame = 0; frame < frames && (frame == 0 || villain->MorgwenActive()); ++frame) {
            world.Step();
            const InPicture her = Picture(*camera, *villain->m_MorgwenSub);
            if (!her.seen) continue;
            ++framesSeen;
            const InPicture him = Picture(*camera, *runner->m_VrokTransform);
            if (her.Area() > kLooming * him.Area()) ++framesLooming;
            // Keeping pace beside him, at his shoulder.
            if (villain->ChaseProgress() >= 0.8f) {
                tallest = std::max(tallest, her.high.y - him.high.y);
            }
        }
    }

    /// How many times the runner's share of the picture she may take before she looms over the road.
    static constexpr float kLooming = 2.5f;

    game::VrokController* runner = nullptr;
    game::Morgwen* villain = nullptr;
    engine::Camera* camera = nullptr;
    int framesSeen = 0;
    int framesLooming = 0;
    float tallest = -1;  // how far her top stands over his in the picture while she keeps pace
};

TEST_F(MorgwenSceneTest, BesideTheRunnerSheIsNoTallerAndSheRushesPastTheCamera) {
    if (!Ready()) return;
    ASSERT_TRUE(villain->MorgwenActive()) << "a run opens with her close behind";
    Watch(600);
    ASSERT_FALSE(villain->MorgwenActive()) << "her opening chase ends";
    // A stumble brings her up from behind the camera; when the chase runs out she falls back past it again.
    runner->StartMorgwenChase();
    Watch(600);
    EXPECT_FALSE(villain->MorgwenActive()) << "the stumble's chase ends";

    EXPECT_GT(framesSeen, 100);
    EXPECT_LE(framesLooming, 12) << "frames in which she took more than " << kLooming
                                 << " times his share of the picture";
    EXPECT_LT(tallest, 0.02f) << "her top over his in the picture, beside him";
}

}  // namespace
