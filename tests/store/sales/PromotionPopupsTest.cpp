// The promotions in the game scene, each reached the way the game reaches it: the outfit offer from a bulletin,
// the starter pack and the double-coins offers from the main menu's visit and the debug window's test message,
// the hunt's grand prize from the hunt page's button. Each is bought or closed by taps. With RR_SHOT_DIR set it
// writes a picture of each popup there, to look at.
#include <gtest/gtest.h>

#include "backend/store/StoreDataCacheManager.h"

#include <algorithm>

#include "backend/bulletins/BulletinManager.h"
#include "backend/clock/TamNetTime.h"
#include "backend/wire/TamNetClientTools.h"
#include "core/save/User.h"
#include "engine/json/Json.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "meta/hunt/WeeklyHuntManager.h"
#include "run/characters/CharacterManager.h"
#include "store/core/StoreManager.h"
#include "store/sales/CelebrityScoopUpsellPopup.h"
#include "store/sales/DoubleCoinPopup.h"
#include "store/sales/DoubleCoinsPromoPopup.h"
#include "store/sales/OutfitPromoPopup.h"
#include "store/sales/StarterPackPromoPopup.h"
#include "support/GameScreens.h"
#include "ui/messages/MessageManager.h"

namespace {

constexpr int32_t kBonusCharacter = 490;  // owning it opens the bulletins' gate
constexpr int32_t kPackId = 9301;

// An outfit pack of the Varsity look, the outfit and its headphones, for 100 gems, on offer from an hour ago until
// tomorrow.
std::string OutfitSaleText(int64_t now) {
    return R"({"$classname": "TamNetClient.Rumblerun2.GameBulletins.OutfitSaleBulletin", "Identifier": "hoodie",
      "Priority": 1, "TimeWindow": 0, "StartTimestamp": )" +
           std::to_string(now - 3'600'000) + R"(, "EndTimestamp": )" + std::to_string(now + 86'400'000) +
           R"(, "RewardItem": {"$classname": "TamNetClient.Store.Core.StoreItem", "ItemId": )" +
           std::to_string(kPackId) + R"(, "Name": "Vrok_Varsity_Pack", "ItemEnabled": true, "Consumable": false,
        "Costs": [{"$classname": "TamNetClient.Rumblerun2.StoreItems.GemPackage", "Gems": 100}],
        "Rewards": [{"$classname": "TamNetClient.Rumblerun2.StoreItems.ItemReferenceReward", "ItemRef": "Vrok_Varsity",
                     "StoreRef": "Gear"},
                    {"$classname": "TamNetClient.Rumblerun2.StoreItems.ItemReferenceReward",
                     "ItemRef": "Vrok_Varsity_Headgear", "StoreRef": "Headgear"},
                    {"$classname": "TamNetClient.Rumblerun2.StoreItems.ObjectTagRewardPackage", "Tag": "Vrok"}]}})";
}

std::shared_ptr<game::TamNetClient::Bulletin::Core::Bulletin> Bulletin(const std::string& text) {
    return std::dynamic_pointer_cast<game::TamNetClient::Bulletin::Core::Bulletin>(
        game::TamNetClient::TamNetClientTools::ConvertObject(*engine::Json::Parse(text)));
}

class PromotionPopupsTest : public test::GameScreens {
protected:
    void SetUp() override {
        LoadGame(Start::ToMainMenu);
        if (!Ready()) return;
        world->GetPlatform().device.internet = engine::Reachability::ViaLocalArea;
        world.StepSeconds(1);
    }

    bool Queued(std::string_view type) const {
        const auto& queue = game::MessageManager::Instance()->Queue();
        return std::ranges::any_of(queue, [&](const auto& message) { return message->messageTypeName == type; });
    }

    /// What a played run leaves behind for the popup queue: the tutorial done and a visit counted.
    void PlayedRuns(int32_t runs) {
        controller->tutorialComplete(true);
        user->SetSetting(game::MessageManager::kNumberOfRunsKey, runs);
        game::MessageManager::Instance()->OnNewRunStarted();
    }

    /// The popup the queue brings up; when this visit's one popup is already spent, the next visit brings it.
    void AwaitQueued(std::string_view panel) {
        world.StepSeconds(2);
        if (Shows(panel)) return;
        game::MessageManager::Instance()->ResetTriggerEvent();
        world.StepSeconds(2);
    }

    game::StoreManager& Store() const { return *game::StoreManager::Instance(); }
};

TEST_F(PromotionPopupsTest, AnOutfitBulletinQueuesItsOfferWhichIsBoughtAndWornByATap) {
    user->Purchase(kBonusCharacter);  // the model, Vrok, is unlocked
    user->SetSetting("Currency_Gems", 150);
    PlayedRuns(1);
    const int64_t now = game::TamNetTime::DateTimeToEpoch(game::TamNetTime::UtcNow(), false);
    game::BulletinManager::Instance()->HandleBulletins({Bulletin(OutfitSaleText(now))});
    game::OutfitPromoPopup& promo = *game::OutfitPromoPopup::Instance();
    ASSERT_TRUE(promo.HasBulletinData());
    EXPECT_TRUE(Queued("OutfitPromo")) << "a new offer waits for the main menu";

    AwaitQueued("OutfitPromo");
    ASSERT_TRUE(Shows("OutfitPromo"));
    EXPECT_TRUE(promo.m_IsValidPrice);
    bool shown = false;
    EXPECT_TRUE(user->GetSetting(std::string(game::OutfitPromoPopup::POPUP_SHOWN) + std::to_string(kPackId), shown));
    EXPECT_TRUE(shown) << "the first show opens the main menu's tile";
    EXPECT_EQ(TextOf("OutfitPromo/Item Name"), "Varsity") << "the outfit on offer, not whose it is";
    EXPECT_EQ(TextOf("OutfitPromo/Buy/Price/Price Amount"), "100") << "the price is the buy button's face";
    // The character shows once, in the window in the whole pack; the outfit's thumbnail would show it again.
    const game::CharacterManager& characters = *game::CharacterManager::Instance();
    EXPECT_TRUE(characters.IsCamraWindowActive());
    EXPECT_EQ(characters.WornItem("Torso"), "Vrok_Varsity_Torso");
    EXPECT_EQ(characters.WornItem("Headgear"), "Vrok_Varsity_Headgear");
    EXPECT_EQ(FindOn("OutfitPromo", "Thumbnail"), nullptr);
    Shoot("outfit-promo");

    TapOn("OutfitPromo", "Buy");
    world.Step(2);
    EXPECT_EQ(Stored("Currency_Gems"), 50) << "charged once";
    EXPECT_TRUE(user->CheckPurchase(kPackId));
    std::string worn;
    user->GetSetting("Outfit_Vrok_Gear", worn);
    EXPECT_EQ(worn, "Vrok_Varsity") << "the character wears the pack";
    user->GetSetting("Outfit_Vrok_Headgear", worn);
    EXPECT_EQ(worn, "Vrok_Varsity_Headgear");
    EXPECT_FALSE(Shows("OutfitPromo"));
    EXPECT_TRUE(promo.ItemsPurchased()) << "the tile goes for good";
}

TEST_F(PromotionPopupsTest, TheStarterPackFromTheDebugWindowIsBoughtOnceOnlyWithAConnection) {
    EXPECT_FALSE(Queued("StarterPackPromo")) << "the menu queues it only when back from a run";
    user->SetSetting("Currency_Gems", 25);
    user->SetSetting("Currency_Coins", 0);
    game::MessageManager::Instance()->TestMessage("StarterPackPromo");  // the debug window's button
    AwaitQueued("StarterPackPromo");
    ASSERT_TRUE(Shows("StarterPackPromo"));
    world.StepSeconds(1.5);
    EXPECT_EQ(TextOf("StarterPackPromo/Contents/Coins/Count"), "x3,000");
    EXPECT_EQ(TextOf("StarterPackPromo/Contents/Boards/Count"), "x5");
    EXPECT_EQ(TextOf("StarterPackPromo/Contents/Boosts/Count"), "x3") << "every reward that the pack holds shows";
    EXPECT_TRUE(Find("StarterPackPromo")->Find("Contents/Boosts")->IsActiveInHierarchy());
    // The shipped pack holds no gems: the gem icon stays out of the row rather than stand there with no figure.
    EXPECT_FALSE(Find("StarterPackPromo")->Find("Contents/Gems")->IsActiveSelf());
    game::StarterPackPromoPopup& promo = *game::StarterPackPromoPopup::Instance();
    EXPECT_TRUE(promo.ShouldShowNotification()) << "the hour runs from the first show";
    Shoot("starter-pack-promo");

    world->GetPlatform().device.internet = engine::Reachability::NotReachable;
    TapOn("StarterPackPromo", "Buy");
    world.Step(2);
    EXPECT_TRUE(Shows("Message")) << "no connection: the player is told";
    EXPECT_EQ(Stored("Currency_Gems"), 25);
    TapOn("Message", "Tick");
    world.Step(2);

    world->GetPlatform().device.internet = engine::Reachability::ViaLocalArea;
    TapOn("StarterPackPromo", "Buy");
    world.Step(2);
    EXPECT_EQ(Stored("Currency_Gems"), 5) << "charged once";
    EXPECT_EQ(Stored("Currency_Coins"), 3000) << "granted once";
    EXPECT_EQ(Stored("Boost_BoostStart"), 3) << "the boosts shown are the boosts granted";
    EXPECT_FALSE(Shows("StarterPackPromo"));
    EXPECT_TRUE(user->CheckPurchase(promo.PromoItem()->ItemId));
    EXPECT_FALSE(promo.ShouldShowNotification()) << "owning the pack ends the promotion";
    EXPECT_FALSE(promo.ReadyToDisplayMessage());
}

TEST_F(PromotionPopupsTest, TheStarterPackHourStartsAtTheFirstShowAndEndsAnHourLater) {
    game::StarterPackPromoPopup& promo = *game::StarterPackPromoPopup::Instance();
    EXPECT_TRUE(promo.ReadyToDisplayMessage()) << "not revealed yet";
    EXPECT_FALSE(promo.GetTimeRemaining());
    promo.ShowMenu();
    world.Step();
    ASSERT_TRUE(promo.GetTimeRemaining());
    promo.HideMenu();
    int64_t reveal = 0;
    ASSERT_TRUE(user->GetSetting(game::StarterPackPromoPopup::FIRST_REVEAL_TICK, reveal));
    // The same day, one hour and a second later: the hour is over.
    user->SetSetting(game::StarterPackPromoPopup::FIRST_REVEAL_TICK, reveal - 36'010'000'000);
    EXPECT_EQ(promo.GetTimeRemaining()->Ticks(), 0);
    EXPECT_FALSE(promo.ShouldShowNotification());
    EXPECT_FALSE(promo.ReadyToDisplayMessage());
    // Another day clears the reveal, so a new hour can start.
    user->SetSetting(game::StarterPackPromoPopup::LAST_MENU_DAY, -1);
    EXPECT_TRUE(promo.ReadyToDisplayMessage());
    EXPECT_FALSE(promo.GetTimeRemaining());
}

// The regular doubler's own popup: bought once, it closes and stops listening.
TEST_F(PromotionPopupsTest, TheDoublerPopupIsBoughtOnceAndStopsListening) {
    user->SetSetting("Currency_Gems", 70);
    user->SetSetting("Currency_Coins", 5000);
    game::DoubleCoinPopup::Instance()->ShowMenu();
    world.Step(2);
    ASSERT_TRUE(Shows("DoubleCoinsPopup"));
    Shoot("double-coins-popup");
    const int32_t gems = Stored("Currency_Gems");
    TapOn("DoubleCoinsPopup", "Buy");
    world.Step(2);
    EXPECT_EQ(Stored("Currency_Gems"), gems - 60);
    EXPECT_TRUE(user->CheckPurchase(Store().FindItemName("BoostIAP", "DoubleCoins")->ItemId));
    EXPECT_FALSE(Shows("DoubleCoinsPopup"));
    Store().ShopBuyCallback(Store().FindItemName("Currency", "Gems_2"), "Currency");
    EXPECT_EQ(Stored("Currency_Gems"), gems - 60 + 5) << "nothing still listens";
}

// The hunt's grand prize from the hunt page's prize button: with too few tokens it is bought, with enough it is
// unlocked for nothing.
TEST_F(PromotionPopupsTest, TheHuntsGrandPrizeIsBoughtOrUnlockedFromTheHuntPage) {
    game::WeeklyHuntManager& hunt = *game::WeeklyHuntManager::Instance();
    if (!hunt.CanUpsellReward()) GTEST_SKIP() << "no grand prize on offer in this hunt";
    EnterMenu();
    Tap("CelebrityScoop");
    world.StepSeconds(2);
    ASSERT_TRUE(Shows("WeeklyHunt"));
    TapOn("WeeklyHunt", "Prizes");
    world.StepSeconds(1.5);
    ASSERT_TRUE(Shows("ScoopUpsellInner"));
    game::CelebrityScoopUpsellPopup& offer = *game::CelebrityScoopUpsellPopup::Instance();
    EXPECT_FALSE(offer.ScoopComplete());
    EXPECT_EQ(TextOf("ScoopUpsellInner/Progress Text"),
              "0 / " + std::to_string(hunt.WeeklyHuntGrandPrizeTokenQuantity));
    Shoot("scoop-upsell");
    TapOn("ScoopUpsellInner", "Close");
    world.Step(2);
    EXPECT_FALSE(Shows("ScoopUpsellInner"));

    user->SetSetting(game::WeeklyHuntManager::kOverallKey, hunt.WeeklyHuntGrandPrizeTokenQuantity);
    TapOn("WeeklyHunt", "Prizes");
    world.StepSeconds(1.5);
    ASSERT_TRUE(offer.ScoopComplete());
    const int32_t gems = Stored("Currency_Gems");
    TapOn("ScoopUpsellInner", "Buy");
    world.Step(2);
    EXPECT_FALSE(Shows("ScoopUpsellInner"));
    EXPECT_EQ(Stored("Currency_Gems"), gems) << "enough tokens unlock it for nothing";
    EXPECT_TRUE(user->CheckPurchase(hunt.RewardProduct()->ItemId));
}

// Bought elsewhere while the hunt page waits on a shortfall, from a catalogue fetched since: the page still knows
// its product and gives it.
TEST_F(PromotionPopupsTest, TheHuntPageGivesItsGrandPrizeBoughtFromAFreshCatalogue) {
    game::WeeklyHuntManager& hunt = *game::WeeklyHuntManager::Instance();
    if (!hunt.CanUpsellReward()) GTEST_SKIP() << "no grand prize on offer in this hunt";
    user->Purchase(kBonusCharacter);
    user->SetSetting("Currency_Gems", 0);
    EnterMenu();
    Tap("CelebrityScoop");
    world.StepSeconds(2);
    ASSERT_TRUE(Shows("WeeklyHunt"));
    const auto product = hunt.RewardProduct();
    ASSERT_NE(product, nullptr);
    TapOn("WeeklyHunt", "Buy");
    world.Step(2);
    EXPECT_FALSE(user->CheckPurchase(product->ItemId)) << "too few gems";

    game::StoreDataCacheManager::InitialisedShippedVersionOfCache();
    const auto catalogue = game::StoreDataCacheManager::FetchCurrentlyCachedGetStoreFrontsResponse();
    ASSERT_TRUE(catalogue && catalogue->StoreFronts);
    Store().InitStore(catalogue->StoreFronts);
    const auto fresh = Store().FindItemID(product->ItemId);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, product) << "a new record of the same product";
    user->SetSetting("Currency_Gems", 1000);
    Store().ShopBuyCallback(fresh, hunt.CelebrityScoopRewardProductCategory().value_or(""));
    world.Step(2);
    EXPECT_TRUE(user->CheckPurchase(product->ItemId));
    // The hunt's pack is Ferraz's: his pieces are given; Vrok, who is playing, keeps his own clothes on.
    for (const auto& [front, name] :
         {std::pair{"Gear", "Ferraz_Varsity"}, std::pair{"Headgear", "Ferraz_Varsity_Headgear"}}) {
        const auto item = Store().FindItemName(front, name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(user->CheckPurchase(item->ItemId)) << "the page gave " << name;
    }
    std::string worn;
    user->GetSetting("Outfit_Vrok_Gear", worn);
    EXPECT_NE(worn, "Ferraz_Varsity");
}

}  // namespace
