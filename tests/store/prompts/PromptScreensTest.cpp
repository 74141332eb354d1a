// The prompts as the game scene lays them out, reached by the game's own paths and closed by taps. With
// RR_SHOT_DIR set it writes a picture of each there, to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/save/User.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/settings/Settings.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"
#include "run/flow/GameController.h"
#include "store/adverts/VrokAdverts.h"
#include "store/prompts/DisclaimerPopup.h"
#include "store/prompts/FacebookUpsellPopup.h"
#include "store/prompts/RateThisApp.h"
#include "store/prompts/UpdateAvailablePopup.h"
#include "support/OffscreenContext.h"
#include "support/TestWorld.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/MessageManager.h"
#include "ui/screens/BackKey.h"

namespace {

using game::GameController;

test::TestWorld::Options WithSystems() {
    test::TestWorld::Options options;
    options.withSystems = true;
    return options;
}

class PromptScreensTest : public ::testing::Test {
protected:
    PromptScreensTest() : world(WithSystems()) {}

    void SetUp() override {
        if (!world->GetResources().ReadFile("Scenes/Game.json")) GTEST_SKIP() << "no baked content";
        game::BackKey::Attach(*world);
        engine::Input::Attach(*world);
        user = &world.Make<game::User>("Store");
        controller = &world.Make<GameController>("Controller");
        world->LoadScene("Scenes/Game.json");
        world.Step();
        game::LocalisationManager::Instance()->Init();
        ui = game::UI::Instance().Get();
        ASSERT_NE(ui, nullptr);
        root = engine::UIRoot::Find(ui->GetTransform());
        ASSERT_NE(root, nullptr);
        controller->tutorialComplete(true);
        controller->MainMenu();
        ui->LoadingEndCallback();
        world.StepSeconds(1);
        ASSERT_TRUE(Shows("MainMenu"));
    }

    engine::SceneObject* Find(std::string_view name) const {
        std::vector<engine::Transform*> all;
        root->GetSceneObject().GetComponentsInChildren(all, true);
        for (engine::Transform* transform : all) {
            if (transform->GetName() == name && transform->GetSceneObject().IsActiveInHierarchy()) {
                return &transform->GetSceneObject();
            }
        }
        return nullptr;
    }

    bool Shows(std::string_view panel) const {
        engine::Panel* found = ui->GetPanel(panel);
        return found && found->GetSceneObject().IsActiveInHierarchy();
    }

    void Tap(std::string_view name) {
        engine::SceneObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name << " is not showing";
        const glm::vec3 local = root->GetTransform().InverseTransformPoint(object->GetTransform().GetPosition());
        const glm::vec2 pixel = root->UnitsToPixel(glm::vec2(local));
        engine::UISystem& widgets = engine::UISystem::Of(*world);
        widgets.PointerDown(0, pixel);
        world.Step();
        widgets.PointerUp(0, pixel);
        world.Step();
    }

    int32_t Stored(std::string_view key) const {
        int32_t value = 0;
        user->GetSetting(key, value);
        return value;
    }

    void Shoot(std::string_view name) {
        const char* folder = std::getenv("RR_SHOT_DIR");
        engine::RenderSystem* renderer = world->GetSystem<engine::RenderSystem>();
        if (!folder || !renderer) return;
        if (!camera) {
            camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>().Get();
            camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
            camera->SetBackgroundColor({0.25f, 0.78f, 0.80f, 1});
        }
        test::OffscreenContext context(1280, 720);
        if (!context.Ok() || !renderer->AttachGraphics(1280, 720)) return;
        world.Step(2);
        std::shared_ptr<engine::Texture> picture = renderer->CaptureScreen();
        renderer->DetachGraphics();
        if (picture) std::ofstream(fmt::format("{}/{}.png", folder, name), std::ios::binary) << picture->EncodeToPng();
    }

    test::TestWorld world;
    game::User* user = nullptr;
    GameController* controller = nullptr;
    game::UI* ui = nullptr;
    engine::UIRoot* root = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(PromptScreensTest, TheRatingPromptNeverHoldsThePopupQueue) {
    game::MessageManager& messages = *game::MessageManager::Instance();
    EXPECT_GT(world->GetSettings().GetInt(game::RateThisApp::COUNTER_NAME), 0) << "the menu at start-up counted";
    world->GetSettings().SetInt(game::RateThisApp::COUNTER_NAME, 0);
    for (int visit = 0; visit < game::RateThisApp::runsBeforePrompt; ++visit) ui->MainMenuDisplay();
    for (const auto& queued : messages.Queue()) EXPECT_NE(queued->messageTypeName, "RateMe");
    ui->MainMenuDisplay();  // the sixth visit asks
    ASSERT_FALSE(messages.Queue().empty());
    EXPECT_EQ(messages.Queue().back()->messageTypeName, "RateMe");

    // A later popup still comes up, and closes by its own button.
    for (int run = 0; run < 3; ++run) messages.OnNewRunStarted();
    messages.ResetTriggerEvent();
    messages.CreateMessage(game::FacebookUpsellPopup::kMessageType);
    world.Step(3);
    EXPECT_FALSE(Shows("RateThisApp"));
    ASSERT_TRUE(Shows("FacebookUpsell"));
    Shoot("facebook-upsell");
    Tap("Login");
    EXPECT_FALSE(Shows("FacebookUpsell"));
    EXPECT_TRUE(Shows("MainMenu"));
    ASSERT_FALSE(messages.Queue().empty());
    EXPECT_EQ(messages.Queue().back()->messageTypeName, "RateMe") << "it waits, shown on no screen";
}

TEST_F(PromptScreensTest, TheFirstSignInRewardIsCollectedOnce) {
    using Reward = GameController::FacebookSigninRewards;
    controller->facebookLoginRewards = {{Reward::ERewardType::kRewardCoins, 1000},
                                        {Reward::ERewardType::kRewardGems, 5},
                                        {Reward::ERewardType::kRewardBoards, 3}};
    const int32_t boards = Stored("Boost_Skateboard");
    const int32_t coins = Stored("Currency_Coins");
    const int32_t gems = Stored("Currency_Gems");
    EXPECT_TRUE(controller->FacebookConnected());
    world.Step(2);
    ASSERT_TRUE(Shows("FacebookReward"));
    Shoot("facebook-reward");
    Tap("Collect");
    EXPECT_FALSE(Shows("FacebookReward"));
    EXPECT_EQ(Stored("Currency_Coins"), coins + 1000);
    EXPECT_EQ(Stored("Currency_Gems"), gems + 5);
    EXPECT_EQ(Stored("Boost_Skateboard"), boards + 3);
    EXPECT_FALSE(controller->FacebookConnected()) << "only the first sign-in ever is rewarded";
    world.Step(2);
    EXPECT_FALSE(Shows("FacebookReward"));
}

TEST_F(PromptScreensTest, TheShopInformationAndTheUpdatePopupCloseByTheirButtons) {
    game::DisclaimerPopup::Instance()->ShowMenu();
    world.Step(2);
    ASSERT_TRUE(Shows("Disclaimer"));
    Shoot("disclaimer");
    Tap("Okay");
    EXPECT_FALSE(Shows("Disclaimer"));
    EXPECT_TRUE(Shows("MainMenu"));

    game::UpdateAvailablePopup& update = *game::UpdateAvailablePopup::Instance();
    ASSERT_TRUE(update.title && update.content4);
    update.title->SetText("New tracks!");
    update.content1->SetText("The canyon bridge is open");
    update.content2->SetText("Two new boards in the shop");
    update.content3->SetText("Night runs glow brighter");
    update.content4->SetText("Update now to play them");
    update.ShowMenu();
    world.Step(2);
    ASSERT_TRUE(Shows("UpdateAvailable"));
    Shoot("update-available");
    Tap("Close");
    EXPECT_FALSE(Shows("UpdateAvailable"));
    EXPECT_TRUE(Shows("MainMenu"));
}

TEST_F(PromptScreensTest, TheGameAttachesNoAdvertManager) {
    game::VrokAdverts& adverts = *game::VrokAdverts::Instance();
    EXPECT_FALSE(adverts.IsAdSectorAvailable(game::VrokAdverts::AdSector::SAVE_ME));
    EXPECT_EQ(adverts.GetManagerHack(), nullptr);
    game::MessageManager::Instance()->CreateMessage("Interstitial");
    world.Step(3);
    EXPECT_FALSE(Shows("MenuInterstitial"));
}

}  // namespace
