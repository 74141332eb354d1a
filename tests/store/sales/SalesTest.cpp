// Sales and promotions in the game scene: a flash sale arrives as a bulletin, comes up through the popup queue and
// is bought by a tap; a promotion bought across a shortfall charges and grants once. With RR_SHOT_DIR set it writes
// a picture of each popup there, to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "backend/bulletins/BulletinManager.h"
#include "backend/bulletins/GameBulletins.h"
#include "backend/clock/TamNetTime.h"
#include "backend/wire/TamNetClientTools.h"
#include "core/save/User.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"
#include "run/flow/GameController.h"
#include "store/core/StoreManager.h"
#include "store/sales/DoubleCoinsPromoPopup.h"
#include "store/sales/FlashSaleMgr.h"
#include "store/sales/FlashSalePopup.h"
#include "store/sales/PushSaleMgr.h"
#include "store/sales/PushSalePopup.h"
#include "store/sales/SalePopupBase.h"
#include "support/OffscreenContext.h"
#include "support/TestWorld.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/MessageManager.h"
#include "ui/screens/BackKey.h"

namespace {

using game::GameController;
using game::TamNetClient::Rumblerun2::GameBulletins::SalesBulletin;

test::TestWorld::Options WithSystems() {
    test::TestWorld::Options options;
    options.withSystems = true;
    return options;
}

constexpr int32_t kBonusCharacter = 490;  // owning it opens the bulletins' gate

// A flash sale of the shipped gem pack Gems_2 (1,500 coins) at 1,200 coins, as the backend writes it.
std::string SaleText(const std::string& identifier, int32_t window, int64_t end) {
    return R"({"$classname": "TamNetClient.Rumblerun2.GameBulletins.SalesBulletin", "Identifier": ")" + identifier +
           R"(", "StartTimestamp": 0, "EndTimestamp": )" + std::to_string(end) + R"(, "TimeWindow": )" +
           std::to_string(window) +
           R"(, "OldCosts": [{"$classname": "TamNetClient.Rumblerun2.StoreItems.CoinPackage", "Coins": 1500}],
              "RewardItem": {"$classname": "TamNetClient.Store.Core.StoreItem", "ItemId": 3006, "Name": "Gems_2",
                "ItemEnabled": true, "Consumable": true,
                "Costs": [{"$classname": "TamNetClient.Rumblerun2.StoreItems.CoinPackage", "Coins": 1200}],
                "Rewards": [{"$classname": "TamNetClient.Rumblerun2.StoreItems.GemRewardPackage", "Gems": 5}]}})";
}

std::shared_ptr<game::TamNetClient::Bulletin::Core::Bulletin> Bulletin(const std::string& text) {
    return std::dynamic_pointer_cast<game::TamNetClient::Bulletin::Core::Bulletin>(
        game::TamNetClient::TamNetClientTools::ConvertObject(*engine::Json::Parse(text)));
}

class SalesTest : public ::testing::Test {
protected:
    SalesTest() : world(WithSystems()) {}

    void SetUp() override {
        if (!world->GetResources().ReadFile("Scenes/Game.json")) GTEST_SKIP() << "no baked content";
        game::BackKey::Attach(*world);
        engine::Input::Attach(*world);
        user = &world.Make<game::User>("Store");
        world->LoadScene("Scenes/Game.json");
        world.Step();
        controller = GameController::Instance().Get();
        ASSERT_NE(controller, nullptr);
        for (int frame = 0; frame < 240 && controller->state() != GameController::State::MainMenu; ++frame)
            world.Step();
        ASSERT_EQ(controller->state(), GameController::State::MainMenu);
        ui = game::UI::Instance().Get();
        root = engine::UIRoot::Find(ui->GetTransform());
        ASSERT_NE(root, nullptr);
        world.StepSeconds(1);
    }

    engine::SceneObject* Find(std::string_view panel, std::string_view name) const {
        engine::Panel* shown = ui->GetPanel(panel);
        if (!shown) return nullptr;
        std::vector<engine::Transform*> all;
        shown->GetSceneObject().GetComponentsInChildren(all, false);
        for (engine::Transform* transform : all) {
            if (transform->GetName() == name) return &transform->GetSceneObject();
        }
        return nullptr;
    }

    bool Shows(std::string_view panel) const {
        engine::Panel* found = ui->GetPanel(panel);
        return found && found->GetSceneObject().IsActiveInHierarchy();
    }

    void Tap(std::string_view panel, std::string_view name) {
        engine::SceneObject* object = Find(panel, name);
        ASSERT_NE(object, nullptr) << name << " is not showing on " << panel;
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

TEST(SalePercentageTest, ComparesTheCostTextsRoundingHalvesToEven) {
    struct Case {
        const char* before;
        const char* after;
        std::optional<int32_t> percent;
    };
    for (const Case& c :
         {Case{"500", "200", 60}, Case{"8", "7", 12}, Case{"200", "300", -50}, Case{"1,500", "1,200", 20},
          Case{"0", "100", std::nullopt}, Case{"", "100", std::nullopt}, Case{"x", "100", std::nullopt}}) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        EXPECT_EQ(game::SalePercentage(c.before, c.after), c.percent);
    }
}

TEST_F(SalesTest, AFlashSaleRunsItsOwnWindowAndIsBoughtByATap) {
    user->Purchase(kBonusCharacter);
    user->SetSetting("AccountVersion", 1);
    user->SetSetting("Currency_Coins", 2000);
    user->SetSetting("Currency_Gems", 0);
    game::BulletinManager& bulletins = *game::BulletinManager::Instance();
    game::FlashSaleMgr& sales = *game::FlashSaleMgr::Instance();
    const int64_t now = game::TamNetTime::DateTimeToEpoch(game::TamNetTime::UtcNow(), false);
    constexpr int32_t kHour = 3'600'000;

    bulletins.HandleBulletins({Bulletin(SaleText("spring", kHour, now + 10 * kHour))});
    ASSERT_NE(sales.activeSale(), nullptr);
    EXPECT_GE(sales.activeSale()->StartTimestamp, now);
    EXPECT_EQ(sales.activeSale()->EndTimestamp, sales.activeSale()->StartTimestamp + kHour)
        << "the window starts on arrival, whatever the bulletin's end said";
    EXPECT_TRUE(sales.HasActiveSale());
    std::string stored;
    EXPECT_TRUE(user->GetSetting(game::FlashSaleMgr::kActiveSaleKey, stored));

    // The same sale again, as a later reply brings it, keeps its window.
    const int64_t end = sales.activeSale()->EndTimestamp;
    world.StepSeconds(2);
    bulletins.HandleBulletins({Bulletin(SaleText("spring", kHour, now + 10 * kHour))});
    EXPECT_EQ(sales.activeSale()->EndTimestamp, end);

    game::FlashSalePopup& popup = *game::FlashSalePopup::Instance();
    EXPECT_TRUE(popup.ReadyToDisplayMessage());
    ASSERT_NE(popup.m_SaveLabel, nullptr);
    EXPECT_EQ(popup.m_SaveLabel->GetText(), "Save 20%");
    if (!Shows("FlashSale")) popup.ShowMenu();  // the queue's per-visit limit may already be spent
    world.Step(2);
    ASSERT_TRUE(Shows("FlashSale"));
    Shoot("flash-sale");
    Tap("FlashSale", "Buy");
    EXPECT_EQ(Stored("Currency_Coins"), 800) << "charged the sale price once";
    EXPECT_EQ(Stored("Currency_Gems"), 5) << "granted the pack once";
    EXPECT_FALSE(Shows("FlashSale")) << "a purchase closes the sale";
}

TEST_F(SalesTest, AnExpiredSaleIsIgnoredAndAPushSaleClosedOnceIsSeen) {
    user->Purchase(kBonusCharacter);
    const int64_t now = game::TamNetTime::DateTimeToEpoch(game::TamNetTime::UtcNow(), false);
    game::BulletinManager& bulletins = *game::BulletinManager::Instance();
    bulletins.HandleBulletins({Bulletin(SaleText("old", 0, now - 1000))});
    EXPECT_EQ(game::FlashSaleMgr::Instance()->activeSale(), nullptr);

    std::string push = SaleText("push", 0, now + 3'600'000);
    push.replace(push.find("GameBulletins.SalesBulletin"), 27, "GameBulletins.PushSalesBulletin");
    bulletins.HandleBulletins({Bulletin(push)});
    game::PushSaleMgr& pushes = *game::PushSaleMgr::Instance();
    ASSERT_NE(pushes.activeSale(), nullptr);
    game::PushSalePopup* popup = game::PushSalePopup::Instance().Get();
    ASSERT_NE(popup, nullptr);
    popup->ShowMenu();
    world.Step(2);
    ASSERT_TRUE(Shows("PushSale"));
    Shoot("push-sale");
    Tap("PushSale", "Close");
    EXPECT_TRUE(Shows("PushSale")) << "closing asks first";
    EXPECT_TRUE(pushes.lastSeenIdentifier.empty());
    Tap("Message", "Yes");
    EXPECT_FALSE(Shows("PushSale"));
    EXPECT_EQ(pushes.lastSeenIdentifier, "push");
}

TEST_F(SalesTest, ThePromotionBoughtAcrossAShortfallChargesAndGrantsOnce) {
    // The discounted doubler costs 40 gems; the player has 39 and coins for a gem pack.
    user->SetSetting("Currency_Gems", 39);
    user->SetSetting("Currency_Coins", 5000);
    game::DoubleCoinsPromoPopup& promo = *game::DoubleCoinsPromoPopup::Instance();
    promo.ShowMenu();
    world.Step(2);
    ASSERT_TRUE(Shows("DoubleCoinsPromo"));
    Shoot("double-coins-promo");
    promo.PurchaseProduct();  // the buy button, past its connection check
    world.Step(2);
    ASSERT_TRUE(Shows("NeedMorePopup")) << "a shortfall offers a pack";
    EXPECT_TRUE(Shows("DoubleCoinsPromo"));
    Tap("NeedMorePopup", "Buy");
    world.Step(2);

    game::StoreManager& store = *game::StoreManager::Instance();
    EXPECT_TRUE(user->CheckPurchase(store.FindItemName("Discounts", "DoubleCoins_Discount")->ItemId));
    EXPECT_TRUE(user->CheckPurchase(store.FindItemName("BoostIAP", "DoubleCoins")->ItemId));
    EXPECT_TRUE(ui->m_DoubleCoinIAP);
    EXPECT_EQ(Stored("Currency_Gems"), 39 + 5 - 40) << "the pack granted once, the doubler charged once";
    EXPECT_FALSE(Shows("DoubleCoinsPromo"));

    // A later, unrelated purchase finds no promotion still listening.
    const int32_t gems = Stored("Currency_Gems");
    store.ShopBuyCallback(store.FindItemName("Currency", "Gems_2"), "Currency");
    EXPECT_EQ(Stored("Currency_Gems"), gems + 5);
}

}  // namespace
