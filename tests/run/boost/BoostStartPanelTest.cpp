// The start-boost panel as it is laid out in the content: tapped as a player taps it, and, with RR_SHOT_DIR set,
// drawn to pictures there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/settings/Settings.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"
#include "run/boost/BoostStartUIController.h"
#include "run/pickups/PickupManager.h"
#include "support/OffscreenContext.h"
#include "support/TestWorld.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"

namespace {

using game::BoostStartUIController;

// Clones the authored panel under a HUD panel, with the UI systems running, so the tests work on
// the content's own object paths, labels and buttons. The stock is two start boosts and one score
// boost, enough to see one count go down and the other run out.
class BoostStartPanelTest : public ::testing::Test {
protected:
    BoostStartPanelTest() : world(test::TestWorld::WithSystems()) {}

    void SetUp() override {
        source = world->GetResources().LoadTemplate("Screens/BoostStartOverlay.json");
        // A skip here leaves SetUp at once with the pointers below still null. That is harmless
        // because gtest does not run the test body after a skip in SetUp.
        if (!source) GTEST_SKIP() << "no baked content";
        ui = &engine::UISystem::Of(*world);
        ui->SetScreenSize({1280, 720});
        // The stock is stored before the User is made, so it is in place whenever the User or the
        // panel reads it.
        game::SaveStore::Set("Boost_BoostStart", 2);
        game::SaveStore::Set("Boost_ScoreBoost", 1);
        world.Make<game::User>("User");
        world->GetSettings().SetText("GameLanguage", "en");
        world.Make<game::LocalisationManager>("Localisation").Init();
        controller = &world.Make<game::GameController>("Game");
        controller->tutorialComplete(true);
        pickups = &world.Make<game::PickupManager>("Pickups");
        game::Pickup boost;
        boost.m_Name = "Pickup_BoostStart";
        boost.m_Type = game::ePickups::BoostStart;
        boost.m_Duration = 4;
        pickups->m_Pickups = {boost};
        engine::Camera& camera = *engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera.SetBackgroundColor({0.25f, 0.62f, 0.72f, 1});
        root = engine::SceneObject::Create("UI Root");
        root->AddComponent<engine::UIRoot>();
        // The HUD's panel, which holds the offer in the game.
        engine::Ref<engine::SceneObject> hud = engine::SceneObject::Create("HUDEndless", root);
        hud->AddComponent<engine::Panel>()->SetDepth(30);
        overlay = source->Clone(hud);
        engine::SceneObject::Create("UI", root)->AddComponent<game::UI>()->DisplayPanel("HUDEndless", true);
        panel = overlay->GetComponent<BoostStartUIController>().Get();
        world.Step();
        // The panel has had a frame before the run enters Endless, so it is already there when the
        // state changes. The two frames after it let the offer appear before a test looks.
        controller->SetState(game::GameController::State::Endless);
        world.Step(2);
    }

    /// Presses and releases the middle of the object, a frame each.
    void Tap(std::string_view path) {
        engine::SceneObject* target = overlay->Find(path);
        // A failed ASSERT returns from this helper alone; the test that called it goes on.
        ASSERT_TRUE(target && target->IsActiveInHierarchy()) << path;
        // The target's world position is turned into the UI root's own units and then into a
        // screen pixel, because the pointer calls take pixels. The tap is thus aimed at the place
        // on the screen, and no button handler is called by name.
        const glm::vec3 units = root->GetTransform().InverseTransformPoint(target->GetTransform().GetPosition());
        const glm::vec2 pixel = root->GetComponent<engine::UIRoot>()->UnitsToPixel(glm::vec2(units));
        ui->PointerDown(0, pixel);
        world.Step();
        ui->PointerUp(0, pixel);
        world.Step();
    }

    // Without a graphics context it returns early and the test's checks still run. With one, its
    // two extra frames also move the game on, so checks after it must not depend on an exact frame
    // count.
    void Picture(std::string_view name) {
        test::OffscreenContext context(1280, 720);
        if (!context.Ok()) return;
        engine::RenderSystem& renderer = *world->GetSystem<engine::RenderSystem>();
        if (!renderer.AttachGraphics(1280, 720)) return;
        world.Step(2);
        std::shared_ptr<engine::Texture> picture = renderer.CaptureScreen();
        // The capture has to come before this, while the graphics are still attached.
        renderer.DetachGraphics();
        if (const char* folder = std::getenv("RR_SHOT_DIR"); folder && picture) {
            std::ofstream(fmt::format("{}/{}.png", folder, name), std::ios::binary) << picture->EncodeToPng();
        }
    }

    // A path that finds nothing counts as not shown, and so does an active object under a hidden
    // parent.
    bool Shows(std::string_view path) const {
        engine::SceneObject* object = overlay->Find(path);
        return object && object->IsActiveInHierarchy();
    }

    // Declared first and so destroyed last: the references below are released while the world
    // still exists.
    test::TestWorld world;
    engine::Ref<engine::SceneObject> source;
    engine::UISystem* ui = nullptr;
    game::GameController* controller = nullptr;
    game::PickupManager* pickups = nullptr;
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::SceneObject> overlay;
    BoostStartUIController* panel = nullptr;
};

TEST_F(BoostStartPanelTest, TappingTheButtonsFiresABoostAndTheScoreBoost) {
    EXPECT_TRUE(Shows("Offer/BoostStart"));
    EXPECT_TRUE(Shows("Offer/ScoreBoost"));
    EXPECT_FALSE(Shows("BoostStartGauge"));
    EXPECT_EQ(overlay->Find("Offer/BoostStart/Label BoostStarts/Count")->FindComponent<engine::Label>()->GetText(),
              "2");
    Picture("boost-start-offer");

    Tap("Offer/BoostStart");
    EXPECT_TRUE(pickups->IsPickupEnabled(game::ePickups::BoostStart));
    // One of the two stored boosts is spent, and the gauge lights its first step alone.
    EXPECT_EQ(panel->BoostInventory(), 1);
    EXPECT_TRUE(Shows("BoostStartGauge"));
    EXPECT_TRUE(Shows("BoostStartGauge/Step1"));
    EXPECT_FALSE(Shows("BoostStartGauge/Step2"));

    Tap("Offer/ScoreBoost");
    EXPECT_EQ(panel->ScoreBoostsUsedThisRun(), 1);
    // The single score boost is used up, so its button goes while the start boost is still flying.
    EXPECT_FALSE(Shows("Offer/ScoreBoost"));
    Picture("boost-start-flying");
}

}  // namespace
