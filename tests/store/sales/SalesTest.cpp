// Sales and promotions in the game scene: a flash sale arrives as a bulletin, comes up through the popup queue and
// is bought by a tap; a promotion bought across a shortfall charges and grants once. With RR_SHOT_DIR set it writes
// a picture of each popup there, to look at.
#include <gtest/gtest.h>

#include "backend/bulletins/BulletinManager.h"
#include "backend/bulletins/GameBulletins.h"
#include "backend/clock/TamNetTime.h"
#include "backend/wire/TamNetClientTools.h"
#include "core/save/User.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/SpriteAtlas.h"
#include "engine/widgets/UIRoot.h"
#include "run/flow/GameController.h"
#include "store/core/StoreItemExtensions.h"
#include "store/core/StoreManager.h"
#include "store/labels/PriceRewardLabel.h"
#include "store/sales/DoubleCoinsPromoPopup.h"
#include "store/sales/FlashSaleMgr.h"
#include "store/sales/FlashSalePopup.h"
#include "store/sales/PushSaleMgr.h"
#include "store/sales/PushSalePopup.h"
#include "store/sales/SalePopupBase.h"
#include "support/GameScreens.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/MessageManager.h"

namespace {

using game::GameController;
using game::TamNetClient::Rumblerun2::GameBulletins::SalesBulletin;

constexpr int32_t kBulletinGateCharacter = 490;  // owning it opens the bulletins' gate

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

std::shared_ptr<game::TamNetClient::Bulletin::Core::Bulletin> MakeBulletin(const std::string& text) {
    return std::dynamic_pointer_cast<game::TamNetClient::Bulletin::Core::Bulletin>(
        game::TamNetClient::TamNetClientTools::ConvertObject(*engine::Json::Parse(text)));
}

class SalesTest : public test::GameScreens {
protected:
    void SetUp() override {
        LoadGame(Start::ToMainMenu);
        if (!Ready()) return;
        world.StepSeconds(1);
    }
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
    user->Purchase(kBulletinGateCharacter);
    user->SetSetting("AccountVersion", 1);
    user->SetSetting("Currency_Coins", 2000);
    user->SetSetting("Currency_Gems", 0);
    game::BulletinManager& bulletins = *game::BulletinManager::Instance();
    game::FlashSaleMgr& sales = *game::FlashSaleMgr::Instance();
    const int64_t now = game::TamNetTime::DateTimeToEpoch(game::TamNetTime::UtcNow(), false);
    constexpr int32_t kHour = 3'600'000;

    bulletins.HandleBulletins({MakeBulletin(SaleText("spring", kHour, now + int64_t{10} * kHour))});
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
    bulletins.HandleBulletins({MakeBulletin(SaleText("spring", kHour, now + int64_t{10} * kHour))});
    EXPECT_EQ(sales.activeSale()->EndTimestamp, end);

    game::FlashSalePopup& popup = *game::FlashSalePopup::Instance();
    EXPECT_TRUE(popup.ReadyToDisplayMessage());
    ASSERT_NE(popup.m_SaveLabel, nullptr);
    EXPECT_EQ(popup.m_SaveLabel->GetText(), "Save 20%");
    ASSERT_NE(popup.m_NameLabel, nullptr);
    EXPECT_EQ(popup.m_NameLabel->GetText(), "Handful of Gems") << "the pack by the shop's own name for it";
    // Both prices group their digits as the shop's descriptions do.
    ASSERT_NE(popup.m_OldCost, nullptr);
    ASSERT_NE(popup.m_NewCost, nullptr);
    EXPECT_EQ(popup.m_OldCost->m_SoftCurrencyCostLabel->GetText(), "1,500");
    EXPECT_EQ(popup.m_NewCost->m_SoftCurrencyCostLabel->GetText(), "1,200");
    if (!Shows("FlashSale")) popup.ShowMenu();  // the queue's per-visit limit may already be spent
    world.Step(2);
    ASSERT_TRUE(Shows("FlashSale"));
    Shoot("flash-sale");
    TapOn("FlashSale", "Buy");
    EXPECT_EQ(Stored("Currency_Coins"), 800) << "charged the sale price once";
    EXPECT_EQ(Stored("Currency_Gems"), 5) << "granted the pack once";
    EXPECT_FALSE(Shows("FlashSale")) << "a purchase closes the sale";
}

// A sale can offer any item that the shop sells; the popup shows each one's own icon from the atlas.
TEST_F(SalesTest, EveryItemOnSaleHasItsIconInTheAtlas) {
    const engine::Sprite* icon = game::FlashSalePopup::Instance()->m_ProductIcon.Get();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->GetAtlas(), nullptr);
    game::StoreManager& store = *game::StoreManager::Instance();
    for (const std::string_view front : {"Boosts", "Upgrades", "Currency", "BoostIAP", "Discounts"}) {
        const auto found = store.FindStoreFront(front);
        ASSERT_TRUE(found && found->Items) << front;
        for (const auto& item : *found->Items) {
            const std::string sprite = game::StoreItemExtensions::GetSpriteName(*item);
            EXPECT_NE(icon->GetAtlas()->GetSprite(sprite), nullptr) << item->Name.value_or("") << ": " << sprite;
        }
    }
}

TEST_F(SalesTest, AnExpiredSaleIsIgnoredAndAPushSaleClosedOnceIsSeen) {
    user->Purchase(kBulletinGateCharacter);
    const int64_t now = game::TamNetTime::DateTimeToEpoch(game::TamNetTime::UtcNow(), false);
    game::BulletinManager& bulletins = *game::BulletinManager::Instance();
    bulletins.HandleBulletins({MakeBulletin(SaleText("old", 0, now - 1000))});
    EXPECT_EQ(game::FlashSaleMgr::Instance()->activeSale(), nullptr);

    std::string push = SaleText("push", 0, now + 3'600'000);
    push.replace(push.find("GameBulletins.SalesBulletin"), 27, "GameBulletins.PushSalesBulletin");
    bulletins.HandleBulletins({MakeBulletin(push)});
    game::PushSaleMgr& pushes = *game::PushSaleMgr::Instance();
    ASSERT_NE(pushes.activeSale(), nullptr);
    game::PushSalePopup* popup = game::PushSalePopup::Instance().Get();
    ASSERT_NE(popup, nullptr);
    popup->ShowMenu();
    world.Step(2);
    ASSERT_TRUE(Shows("PushSale"));
    Shoot("push-sale");
    TapOn("PushSale", "Close");
    EXPECT_TRUE(Shows("PushSale")) << "closing asks first";
    EXPECT_TRUE(pushes.lastSeenIdentifier.empty());
    TapOn("Message", "Yes");
    EXPECT_FALSE(Shows("PushSale"));
    EXPECT_EQ(pushes.lastSeenIdentifier, "push");
}

// The currency icon and the amount beside it come from the pack's first reward: a pack of boards has neither, and
// keeps no icon from the gem pack on sale before it.
TEST_F(SalesTest, TheCurrencyIconStandsOnlyBesideACurrencyAmount) {
    const int64_t now = game::TamNetTime::DateTimeToEpoch(game::TamNetTime::UtcNow(), false);
    game::FlashSalePopup& popup = *game::FlashSalePopup::Instance();
    ASSERT_TRUE(popup.m_PopupIcon && popup.m_Quantity);
    ASSERT_TRUE(popup.SetupFromBulletin(
        std::dynamic_pointer_cast<SalesBulletin>(MakeBulletin(SaleText("gems", 0, now + 3'600'000)))));
    EXPECT_EQ(popup.m_Quantity->GetText(), "x5");
    EXPECT_TRUE(popup.m_PopupIcon->IsEnabled());
    EXPECT_EQ(popup.m_PopupIcon->GetSpriteName(), "Icon_Graphic_Gem");

    std::string boards = SaleText("boards", 0, now + 3'600'000);
    const std::string gems = R"(GemRewardPackage", "Gems": 5)";
    boards.replace(boards.find(gems), gems.size(), R"(SkateboardRewardPackage", "Count": 20)");
    ASSERT_TRUE(popup.SetupFromBulletin(std::dynamic_pointer_cast<SalesBulletin>(MakeBulletin(boards))));
    EXPECT_EQ(popup.m_Quantity->GetText(), "");
    EXPECT_FALSE(popup.m_PopupIcon->IsEnabled());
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
    TapOn("NeedMorePopup", "Single");  // the offered pack's buy button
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
