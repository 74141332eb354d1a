// The character windows and the box pages are drawn by the cutscene camera on a stage of their own: it shows the
// cast and the stage, never the street, and each page frames its subject. The runner's model moves to the
// flier's layer for a boost, so the world's camera, which swaps those layers, keeps showing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "meta/social/TopRunResults.h"
#include "run/cutscene/CutsceneManager.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "support/GameScreens.h"
#include "support/ScreenTaps.h"

namespace {

using Layers = game::GameController::GameLayers;

class CastStageTest : public test::GameScreens {
protected:
    /// The showing renderers under `root` (every one when null) that the camera drew in the last frame.
    static std::vector<const engine::Renderer*> DrawnBy(const engine::Camera& camera, const engine::SceneObject* root) {
        std::vector<engine::Renderer*> renderers;
        if (root) {
            root->GetComponentsInChildren(renderers);
        } else {
            engine::World::Get().FindComponents(renderers);
        }
        std::vector<const engine::Renderer*> drawn;
        for (const engine::Renderer* renderer : renderers) {
            const int layer = renderer->GetSceneObject().GetLayer();
            if (renderer->IsEnabled() && renderer->IsVisible() && ((camera.GetCullingMask() >> layer) & 1u)) {
                drawn.push_back(renderer);
            }
        }
        return drawn;
    }

    /// Runs until the player crashes for good, then skips through to the score page.
    void RunToTheScorePage() {
        EnterMenu();
        controller->GameIntro();
        controller->StartEndless();
        world.StepSeconds(2);
        game::VrokController::Instance()->Death();
        world.StepSeconds(1);
        for (int page = 0; page < 8 && !Shows("ScoreEndFlowInner"); ++page) {
            if (engine::SceneObject* skip = Find("Skip"); skip && skip->IsActiveInHierarchy()) Tap(skip, "Skip");
            world.StepSeconds(0.5f);
        }
    }

    static const engine::Camera& Cutscene() { return *game::CutsceneManager::Instance()->CutsceneCamera(); }
};

TEST_F(CastStageTest, AfterARunTheWindowCameraDrawsTheCharacterOnItsStageAndNothingOfTheStreet) {
    RunToTheScorePage();
    ASSERT_TRUE(Shows("ScoreEndFlowInner"));
    world.Step();
    const engine::Camera& view = Cutscene();
    const engine::SceneObject& player = game::VrokController::Instance()->GetSceneObject();
    const engine::SceneObject& stage = view.GetSceneObject();
    int cast = 0;
    for (const engine::Renderer* renderer : DrawnBy(view, nullptr)) {
        const engine::SceneObject& object = renderer->GetSceneObject();
        const bool ours = object.GetTransform().IsChildOf(player.GetTransform()) ||
                          object.GetTransform().IsChildOf(stage.GetTransform());
        EXPECT_TRUE(ours) << object.GetName() << " on layer " << object.GetLayer() << " is not the cast or the stage";
        if (object.GetLayer() == static_cast<int>(Layers::Vrok)) ++cast;
    }
    EXPECT_GT(cast, 3) << "the runner's body, face, clothes and board";
    Shoot("stage-score-page");
}

// However long the run, the street is out of the window camera's reach: the world bend drops the far road by
// tens of metres, so the stage lies deeper than the camera sees, and the camera skips the street's own layers.
TEST_F(CastStageTest, TheWindowCameraCannotReachTheStreet) {
    EnterMenu();
    const engine::Camera& view = Cutscene();
    const auto draws = [&view](Layers layer) { return (view.GetCullingMask() >> static_cast<int>(layer)) & 1u; };
    EXPECT_TRUE(draws(Layers::Vrok));
    EXPECT_TRUE(draws(Layers::Wingsuit));
    EXPECT_TRUE(draws(Layers::Default)) << "the stage, the prizes and the medals";
    for (Layers street : {Layers::LaneWalkerObstacle, Layers::Track, Layers::Obstacle, Layers::Collectable}) {
        EXPECT_FALSE(draws(street)) << static_cast<int>(street);
    }
    constexpr float kDeepestStreet = -60;
    EXPECT_LT(view.GetTransform().GetPosition().y + view.GetFarClipPlane(), kDeepestStreet);
}

}  // namespace

namespace {

// The world's camera swaps the runner's layer for the flier's during a boost: the one model must swap with it.
TEST_F(CastStageTest, TheModelFliesOnTheWingsuitLayerAndLandsOnTheRunnersLayer) {
    EnterMenu();
    controller->GameIntro();
    controller->StartEndless();
    world.StepSeconds(1);
    game::VrokController& player = *game::VrokController::Instance();
    const engine::Camera& camera = *ui->GetMainCameraGO()->GetComponent<engine::Camera>();
    const auto shown = [&](Layers expected) {
        std::vector<engine::Renderer*> body;
        player.m_VrokTransform->GetSceneObject().GetComponentsInChildren(body);
        int count = 0;
        for (const engine::Renderer* renderer : body) {
            // The power effects ride on the body but are not the model: they keep the layer that every camera of
            // the run draws.
            if (dynamic_cast<const engine::ParticleSystemRenderer*>(renderer)) continue;
            const int layer = renderer->GetSceneObject().GetLayer();
            EXPECT_EQ(layer, static_cast<int>(expected)) << renderer->GetSceneObject().GetName();
            count += ((camera.GetCullingMask() >> layer) & 1u) ? 1 : 0;
        }
        return count;
    };
    EXPECT_GT(shown(Layers::Vrok), 3) << "running";
    player.PickupCallback_BoostStart(true);
    world.StepSeconds(1);
    EXPECT_GT(shown(Layers::Wingsuit), 3) << "flying";
    player.PickupCallback_BoostStart(false);
    world.StepSeconds(1);
    EXPECT_GT(shown(Layers::Vrok), 3) << "landed";
}

}  // namespace

namespace {

// Last week's results pose the whole character beside the score, facing the camera; not only its legs.
TEST_F(CastStageTest, TheTopRunResultsFrameTheWholeCharacterFacingTheCamera) {
    EnterMenu();
    game::TopRunResults::Instance()->ShowMenu(4200, 7, "Gold");
    world.Step(2);
    ASSERT_TRUE(Shows("TopRunResultsInternal"));
    const engine::Camera& view = Cutscene();
    const engine::Transform& model = *game::VrokController::Instance()->m_VrokTransform;
    const glm::vec3 feet = view.WorldToViewportPoint(model.GetPosition());
    const glm::vec3 head = view.WorldToViewportPoint(model.GetPosition() + glm::vec3(0, 1.6f, 0));
    for (const glm::vec3& seen : {feet, head}) {
        EXPECT_GT(seen.z, view.GetNearClipPlane());
        EXPECT_TRUE(seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1) << seen.x << ", " << seen.y;
    }
    EXPECT_LT(head.y - feet.y, 0.6f) << "the character is framed whole, with room around it";
    const glm::vec3 toCamera = view.GetTransform().GetPosition() - model.GetPosition();
    EXPECT_GT(glm::dot(model.Forward(), glm::normalize(toCamera)), 0.7f) << "it faces the camera";
}

// A page or popup that stages the character dims what lies behind it, never the character: its dimming backdrop
// is drawn by the menus' camera under the stage, not by the foreground camera over it.
TEST_F(CastStageTest, APageThatStagesTheCharacterDimsWhatLiesBehindButNotTheCharacter) {
    const auto camera = [&](std::string_view name) {
        engine::SceneObject* object = Find(name);
        return object ? object->FindComponent<engine::Camera>() : nullptr;
    };
    const engine::Camera* menus = camera("_UICamera");
    const engine::Camera* fore = camera("_UICamera Fore");
    ASSERT_TRUE(menus && fore);
    for (std::string_view backdrop :
         {"DailyEndInner/Skip", "SaveMeInternal/Dim", "CanAffordPopup/Dim", "OutfitPromo/Dim", "StarterPackPromo/Dim",
          "MeetCharacter/Dim", "ScoopUpsellInner/Dim", "TopRunResultsInternal/Tap"}) {
        const engine::SceneObject* object = test::FindPath(root->GetSceneObject(), backdrop);
        ASSERT_NE(object, nullptr) << backdrop;
        const int layer = object->GetLayer();
        EXPECT_TRUE((menus->GetCullingMask() >> layer) & 1u) << backdrop;
        EXPECT_FALSE((fore->GetCullingMask() >> layer) & 1u) << backdrop << " darkens the character over its stage";
    }
}

}  // namespace
