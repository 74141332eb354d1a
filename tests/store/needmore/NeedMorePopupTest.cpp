/*
 * Runs purchases through StoreManager on a small catalogue and checks what the popup offers when
 * the player can't pay. A ShopBuyCallback that falls short opens the popup with a pack of the
 * missing currency; buying that pack grants it, closes the popup and repeats the first purchase.
 * Balances and upgrades are kept in User settings, which the tests set before a purchase and read
 * back after it. Catalogue has to run before an item is looked up or the popup is shown.
 */
#include "store/needmore/NeedMorePopup.h"

#include "core/save/User.h"
#include "store/StoreCatalogue.h"
#include "store/core/StoreManager.h"
#include "ui/UIFixture.h"

namespace {

using game::NeedMorePopup;
using game::StoreManager;
using namespace test::catalogue;

class NeedMorePopupTest : public test::UIFixture {
protected:
    NeedMorePopupTest() {
        auto holder = engine::SceneObject::Create("NeedMore Screen", root);
        MakePanel(NeedMorePopup::kScreenName, 10, holder);
        popup = holder->AddComponent<NeedMorePopup>().Get();
        popup->m_Popup = true;
        CreateManager();
        // A test that sets no gems relies on this zero to be unable to pay for a gem-priced pack.
        user.SetSetting(StoreManager::kGemsKey, 0);
    }

    // Taken by value because the Magnet is appended: the one front, Currency, holds the test's
    // packs and a 100-coin upgrade to fall short of.
    void Catalogue(std::vector<ItemPtr> packs) {
        packs.push_back(Item(90, "Magnet", Coins(100), {Upgrade<MagnetUpgrade>(1)}));
        store.InitStore(std::vector<FrontPtr>{Front("Currency", packs)});
    }
    int32_t Get(std::string_view key) {
        int32_t value = 0;
        user.GetSetting(key, value);
        return value;
    }

    // Member initialisers run in this order and before the constructor's body, so the user and
    // then the store exist by the time the body adds the popup.
    game::User& user = world.Make<game::User>();
    StoreManager& store = world.Make<StoreManager>();
    NeedMorePopup* popup = nullptr;
};

TEST_F(NeedMorePopupTest, OffersThePackThatMoreThanCoversTheShortfallThenRepeatsTheBuy) {
    Catalogue({Item(1, "Coins_1", Gems(5), {CoinReward(50)}, true), Item(2, "Coins_2", Gems(6), {CoinReward(70)}, true),
               Item(3, "Coins_3", Gems(9), {CoinReward(200)}, true)});
    user.SetSetting(StoreManager::kCoinsKey, 30);
    // Exactly the price of Coins_3, so the pack can be paid and no gems are left over.
    user.SetSetting(StoreManager::kGemsKey, 9);
    const auto magnet = store.FindItemName("Currency", "Magnet");
    store.ShopBuyCallback(magnet, "Upgrades");
    ASSERT_TRUE(popup->IsScreenActive());
    EXPECT_EQ(popup->OfferedItem()->Name, "Coins_3");  // 70 does not more than cover the 70 missing
    EXPECT_EQ(Get("Upgrade_Magnet"), 0);

    // One call makes both purchases: 30 + 200 = 230 coins after the pack, then 130 once the
    // repeated Magnet has taken its 100.
    store.ShopBuyCallback(popup->OfferedItem(), "Currency");
    EXPECT_FALSE(popup->IsScreenActive());
    EXPECT_EQ(Get(StoreManager::kGemsKey), 0);
    EXPECT_EQ(Get(StoreManager::kCoinsKey), 30 + 200 - 100);
    EXPECT_EQ(Get("Upgrade_Magnet"), 1);

    // Once hidden it no longer listens: a later purchase repeats nothing.
    user.SetSetting(StoreManager::kGemsKey, 9);
    // 130 + 200 = 330. A repeat still waiting would have bought another Magnet and left 230.
    store.ShopBuyCallback(store.FindItemName("Currency", "Coins_3"), "Currency");
    EXPECT_EQ(Get(StoreManager::kCoinsKey), 330);
}

TEST_F(NeedMorePopupTest, WithNoCoveringPackTheBiggestIsOfferedAndNothingRepeats) {
    Catalogue(
        {Item(1, "Coins_1", Gems(1), {CoinReward(10)}, true), Item(2, "Coins_2", Gems(1), {CoinReward(20)}, true)});
    // Neither 10 nor 20 coins covers 500, so a repeat would fall short again: the callback passed
    // here is not kept.
    popup->DisplayPanel(NeedMorePopup::ECurrencyType::Coins, 500, [] {});
    EXPECT_EQ(popup->OfferedItem()->Name, "Coins_2");
    EXPECT_FALSE(popup->HasRetry());
}

TEST_F(NeedMorePopupTest, WithNeitherCurrencyTheSecondPopupOffersNoPackThatLeadsBack) {
    // Coins are bought with gems and gems with coins, and the player has neither.
    Catalogue(
        {Item(1, "Coins_1", Gems(5), {CoinReward(500)}, true), Item(2, "Gems_1", Coins(300), {GemReward(10)}, true)});
    user.SetSetting(StoreManager::kCoinsKey, 0);
    store.ShopBuyCallback(store.FindItemName("Currency", "Magnet"), "Upgrades");
    ASSERT_TRUE(popup->IsScreenActive());
    ASSERT_EQ(popup->OfferedItem()->Name, "Coins_1");

    // The pack costs 5 gems and there are none, so this purchase falls short too and the same
    // popup comes up for the other currency.
    store.ShopBuyCallback(popup->OfferedItem(), "Currency");
    ASSERT_TRUE(popup->IsScreenActive()) << "now short of gems";
    EXPECT_EQ(popup->OfferedItem(), nullptr) << "the gem pack costs coins, which is where the player came from";
    EXPECT_FALSE(popup->HasRetry());

    // A purchase made elsewhere afterwards repeats nothing.
    user.SetSetting(StoreManager::kGemsKey, 5);
    store.ShopBuyCallback(store.FindItemName("Currency", "Coins_1"), "Currency");
    EXPECT_EQ(Get("Upgrade_Magnet"), 0);
    // All 500 coins of the pack remain; 400 would mean that the Magnet had been bought along with
    // it.
    EXPECT_EQ(Get(StoreManager::kCoinsKey), 500);
}

}  // namespace
