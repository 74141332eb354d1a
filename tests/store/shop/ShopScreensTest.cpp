// The shop as the game scene lays it out, reached and used by taps from the main menu: its tabs, buying boosts,
// upgrades and packs, and the need-more popup on a shortfall. With RR_SHOT_DIR set it writes pictures of it.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/save/User.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/BoxCollider2D.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Table.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"
#include "engine/widgets/Widget.h"
#include "meta/mysterybox/MysteryBoxRewardsPage.h"
#include "run/flow/GameController.h"
#include "store/core/StoreManager.h"
#include "store/needmore/NeedMorePopup.h"
#include "store/shop/PurchaseTutorial.h"
#include "store/shop/ShopPage.h"
#include "store/shop/StoreItemTile.h"
#include "support/GameScreens.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/store/ExpandableLayout.h"

namespace {

using game::GameController;
using game::ShopBase;
using game::ShopPage;
using game::StoreItemTile;
using game::StoreManager;

// Works on either side of a store item, since a price in coins and a reward in coins are two
// unrelated message types. An entry of another type gives 0, and so does a null one, because
// dynamic_cast of null is null. A result of 0 can therefore mean that the entry is not about coins
// at all.
int32_t CoinsOf(const game::TamNetClient::TamNetObject* entry) {
    using namespace game::TamNetClient::Rumblerun2::StoreItems;
    if (const auto* cost = dynamic_cast<const CoinPackage*>(entry)) return cost->Coins;
    if (const auto* reward = dynamic_cast<const CoinRewardPackage*>(entry)) return reward->Coins;
    return 0;
}

// The gem counterpart of CoinsOf. The shortfall test uses it on a cost, the gem price of the coin
// pack, and on a reward, the gems of the offered pack.
int32_t GemsOf(const game::TamNetClient::TamNetObject* entry) {
    using namespace game::TamNetClient::Rumblerun2::StoreItems;
    if (const auto* cost = dynamic_cast<const GemPackage*>(entry)) return cost->Gems;
    if (const auto* reward = dynamic_cast<const GemRewardPackage*>(entry)) return reward->Gems;
    return 0;
}

// Leaves each test on the main menu with the store filled but the shop still closed, so a test can
// set balances first and then call OpenShop. The helpers address tiles by object name.
class ShopScreensTest : public test::GameScreens {
protected:
    void BeforeScene() override {
        // The guided first purchase has its own test; elsewhere it has been seen already.
        if (!FirstVisit()) user->SetSetting("UITutorialValue", 1);
    }

    void SetUp() override {
        GameScreens::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so this
        // one has to ask before it goes on to the menu and the store.
        if (!Ready()) return;
        EnterMenu();
        store = StoreManager::Instance().Get();
        // A fatal failure in SetUp keeps the test body from running, which lets the tests use the
        // store without checking it again.
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->StoreFrontList().has_value()) << "start-up fills the store";
    }

    virtual bool FirstVisit() const { return false; }

    /// The buy button of a tile, in whichever layout it shows, once the list has been swiped to the tile.
    void TapBuy(std::string_view tileName) {
        engine::SceneObject* tile = Find(tileName);
        // An ASSERT in a helper ends only the helper: the test body carries on after the failed
        // TapBuy, and its own expectations then fail as well.
        ASSERT_NE(tile, nullptr) << tileName;
        ShopPage::Instance()->ScrollToItemDelayed(tile);
        // The swipe needs frames to run. The button is looked up and tapped only after them, when
        // the tile has come to rest inside the list.
        world.StepSeconds(1);
        engine::SceneObject* buy = tile->Find("Expandable/Buy");
        // Boosts and upgrades are bought through the expandable layout, currency packs through the
        // compact one. The check is on the whole hierarchy because a button can be switched on
        // itself while the layout around it is hidden.
        if (!buy || !buy->IsActiveInHierarchy()) buy = tile->Find("Compact/Single");
        Tap(buy, fmt::format("{} buy", tileName));
    }

    /// Opens the shop from the menu's wallet and waits for its first tab.
    void OpenShop() {
        Tap("AddCoinsButton");
        world.StepSeconds(1);
        ASSERT_TRUE(Shows("Shop"));
    }

    // The prefix is a format pattern that receives the item's id: "Currency_{0}" with id 30 gives
    // "Currency_30". It is known only at run time, hence fmt::runtime. An item that the front does
    // not hold gives an empty name instead of a failure, so callers assert on the tile they look
    // up with it.
    std::string TileName(std::string_view front, std::string_view item, std::string_view prefix) const {
        const auto found = store->FindItemName(front, item);
        return found ? fmt::format(fmt::runtime(std::string(prefix)), found->ItemId) : std::string();
    }

    std::string LabelText(std::string_view tileName, std::string_view path) const {
        return TextOf(fmt::format("{}/{}", tileName, path));
    }

    // Borrowed from the store's singleton in SetUp, never deleted here.
    StoreManager* store = nullptr;
};

TEST_F(ShopScreensTest, TheMenusWalletOpensTheShopOnBoostsAndUpgrades) {
    OpenShop();
    ShopPage& shop = *ShopPage::Instance();
    EXPECT_EQ(shop.CurrentTab(), ShopBase::ETabs::Boosts);
    EXPECT_EQ(store->ActiveStoreLocation, StoreManager::StoreLocation::Menu_Store);
    const std::string board = TileName("Boosts", "Skateboard_1", "Boosts_{0}");
    ASSERT_NE(Find(board), nullptr);
    EXPECT_EQ(LabelText(board, "Expandable/Name"), "Skateboard");
    EXPECT_NE(Find("UpgradesSingleUse"), nullptr) << "the single-use heading";
    ASSERT_NE(Find("Rocket"), nullptr) << "an upgrade tile is named after its kind";
    EXPECT_EQ(LabelText("Rocket", "Expandable/Buy/Label"), "Upgrade");
    // Its level shows as lit segments over five slots, none lit before the first upgrade.
    const engine::SceneObject* bar = Find("Rocket")->Find("Expandable/Bar");
    ASSERT_TRUE(bar && bar->IsActiveInHierarchy());
    int slots = 0;
    int lit = 0;
    for (const engine::SceneObject* part : bar->GetChildren()) {
        // Each bool adds 0 or 1. Slots and segments are matched by the start of their names and
        // counted only when switched on, so an unlit segment may exist in the bar without being
        // counted.
        slots += part->GetName().starts_with("Slot") && part->IsActiveSelf();
        lit += part->GetName().starts_with("Segment") && part->IsActiveSelf();
    }
    EXPECT_EQ(slots, 5);
    EXPECT_EQ(lit, 0);
    EXPECT_EQ(Find(TileName("BoostIAP", "DoubleCoins", "BoostIAP_{0}")) != nullptr, true) << "the coin doubler";
    Shoot("shop-boosts");

    Tap("BackButton");
    EXPECT_FALSE(Shows("Shop"));
    EXPECT_EQ(store->ActiveStoreLocation, StoreManager::StoreLocation::Unknown);
    EXPECT_EQ(shop.m_storeGrid->GetTransform().GetChildCount(), 0u) << "hiding destroys the tiles";
}

TEST_F(ShopScreensTest, TapsBuyABoostAndAnUpgradeWithTheExactChargeAndGrant) {
    // Enough coins for every purchase below, so no tap ends in the need-more popup instead of a
    // grant.
    user->SetSetting(StoreManager::kCoinsKey, 100000);
    const int32_t boards = Stored("Boost_Skateboard");
    OpenShop();
    const auto board = store->FindItemName("Boosts", "Skateboard_1");
    ASSERT_TRUE(board && board->Costs && !board->Costs->empty());
    const std::string boardTile = TileName("Boosts", "Skateboard_1", "Boosts_{0}");
    TapBuy(boardTile);
    const int32_t afterBoard = Stored(StoreManager::kCoinsKey);
    // The price belongs to the game's own catalogue and is not repeated here: the balance only has
    // to fall, while the grant has to be exactly one board.
    EXPECT_LT(afterBoard, 100000);
    EXPECT_EQ(Stored("Boost_Skateboard"), boards + 1);
    EXPECT_EQ(LabelText(boardTile, "Expandable/Short"), fmt::format("You have {}", boards + 1));

    TapBuy("Rocket");
    EXPECT_EQ(Stored("Upgrade_Rocket"), 1);
    EXPECT_LT(Stored(StoreManager::kCoinsKey), afterBoard);
    StoreItemTile* rocket = Find("Rocket")->FindComponent<StoreItemTile>();
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->UpgradeLevel(), 1);
    // With level 1 stored, the tile must hold the item that sells level 2, so the next tap on the
    // same tile buys the next level.
    EXPECT_EQ(rocket->StoreItem(), store->FindItemUpgrade(store->FindStoreFront("Upgrades").get(), "Rocket", 2))
        << "the tile moves on to the next level in place";

    // Four more taps after the first one make five, one for each slot of the bar. The counter is
    // not passed on: each tap relies on the tile having moved to the next level by itself.
    for (int level = 2; level <= 5; ++level) TapBuy("Rocket");
    EXPECT_EQ(Stored("Upgrade_Rocket"), 5);
    EXPECT_EQ(LabelText("Rocket", "Expandable/Long"), "Fully upgraded!");
    EXPECT_FALSE(Find("Rocket")->Find("Expandable/Buy")->IsActiveSelf()) << "nothing more to buy";
    Shoot("shop-upgraded");
}

// A box bought in the shop opens over it: the shop stays shown beneath the box page and is there again after it.
TEST_F(ShopScreensTest, AMysteryBoxBoughtInTheShopOpensOverTheShop) {
    user->SetSetting(StoreManager::kCoinsKey, 100000);
    OpenShop();
    const std::string box = TileName("Boosts", "MysteryBox_1", "Boosts_{0}");
    ASSERT_NE(Find(box), nullptr);
    TapBuy(box);
    game::MysteryBoxRewardsPage* page = game::MysteryBoxRewardsPage::Instance().Get();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsScreenActive());
    EXPECT_TRUE(page->m_Popup);
    // The screen's state and its panels are separate things: the shop still counts as active while
    // "Shop Window", checked a second later, is hidden.
    EXPECT_TRUE(ShopPage::Instance()->IsScreenActive()) << "the shop stays beneath the box";
    world.StepSeconds(1);
    EXPECT_FALSE(Shows("Shop Window")) << "the shop's panels step aside for the box";
    backdrop = false;  // the box in the staged scene, through the scene's own camera
    Shoot("shop-mystery-box");

    // Read after the box was paid for, so only its prize can change the balance from here on. The
    // prize need not be coins, hence "at least" in the last check.
    const int32_t coins = Stored(StoreManager::kCoinsKey);
    Tap(Find("MysteryBoxInternal")->Find("Open"), "the box's open button");
    world.StepSeconds(2);
    Tap(Find("MysteryBoxInternal")->Find("Continue"), "the box's continue button");
    world.StepSeconds(1);
    EXPECT_FALSE(page->IsScreenActive());
    EXPECT_TRUE(Shows("Shop Window")) << "back on the shop";
    EXPECT_NE(Find(box), nullptr) << "with its tiles";
    EXPECT_GE(Stored(StoreManager::kCoinsKey), coins);
}

TEST_F(ShopScreensTest, TheWheelScrollsTheListOverASectionHeadingAsOverATile) {
    OpenShop();
    const engine::SceneObject* heading = Find("UpgradesSingleUse");
    const engine::SceneObject* board = Find(TileName("Boosts", "Skateboard_1", "Boosts_{0}"));
    ASSERT_TRUE(heading && board);
    // The wheel is aimed in screen pixels: the heading's world position is first brought into the
    // UI root's units and then into pixels.
    const glm::vec3 local = root->GetTransform().InverseTransformPoint(heading->GetTransform().GetPosition());
    // The board serves as a marker for the list's position. Y grows upwards, so a larger value
    // after the wheel means that the list has moved up.
    const float before = board->GetTransform().GetPosition().y;
    engine::UISystem::Of(*world).Wheel(root->UnitsToPixel(glm::vec2(local)), -2);
    world.StepSeconds(1);
    EXPECT_GT(board->GetTransform().GetPosition().y, before) << "the list moves up to show what lies below";
}

TEST_F(ShopScreensTest, TheShopTabSellsPacksAndAShortfallLeadsThroughTheNeedMorePopupBackToThePurchase) {
    OpenShop();
    Tap("ShopButton");
    ShopPage& shop = *ShopPage::Instance();
    // The tab changes during the slide, so the current tab is checked only after a second has
    // passed.
    EXPECT_TRUE(shop.InTransition()) << "the window slides out";
    world.StepSeconds(1);
    ASSERT_EQ(shop.CurrentTab(), ShopBase::ETabs::Shop);
    const std::string gems = TileName("Currency", "Gems_2", "Currency_{0}");
    ASSERT_NE(Find(gems), nullptr);
    // Like every tab, it opens at its top: the first tile shows whole.
    const std::vector<StoreItemTile*> tiles = shop.GetActiveTiles();
    ASSERT_FALSE(tiles.empty());
    const auto* first = tiles.front()->GetSceneObject().Find("Compact/Drag")->FindComponent<engine::BoxCollider2D>();
    // The touch area is what remains of the tile after clipping. If the list opened slightly
    // scrolled, the panel's edge would cut the first tile and this height would fall short of the
    // collider's own.
    EXPECT_NEAR(engine::UISystem::Of(*world).TouchArea(*first).w, first->GetSize().y, 0.5f);
    EXPECT_EQ(LabelText(gems, "Compact/Titled/Name"), "Handful of Gems");
    Shoot("shop-currency");

    // Coins for gems, by tap.
    const auto pack = store->FindItemName("Currency", "Gems_2");
    ASSERT_TRUE(pack);
    user->SetSetting(StoreManager::kCoinsKey, 100000);
    user->SetSetting(StoreManager::kGemsKey, 0);
    TapBuy(gems);
    EXPECT_GT(Stored(StoreManager::kGemsKey), 0);
    EXPECT_LT(Stored(StoreManager::kCoinsKey), 100000);

    // A coin pack without the gems for it: the need-more popup offers gems, and buying them repeats the purchase.
    user->SetSetting(StoreManager::kGemsKey, 0);
    user->SetSetting(StoreManager::kCoinsKey, 100000);
    const std::string coinsTile = TileName("Currency", "Coins_1", "Currency_{0}");
    TapBuy(coinsTile);
    ASSERT_TRUE(Shows("NeedMorePopup"));
    const auto offered = game::NeedMorePopup::Instance()->OfferedItem();
    ASSERT_TRUE(offered);
    Shoot("need-more");
    // Taken while the popup is up, so it is the balance before either of the two purchases.
    const int32_t coinsBefore = Stored(StoreManager::kCoinsKey);
    EXPECT_EQ(TextOf("NeedMorePopup/Pack/Compact/Titled/Name"),
              game::LocalisationManager::Text("Store_" + offered->Name.value_or("")))
        << "the pack shows as the shop shows it";
    Tap(Find("NeedMorePopup")->Find("Pack/Compact/Single"), "the offered pack");
    EXPECT_FALSE(Shows("NeedMorePopup"));
    // The gems were bought with coins, then the coin pack with those gems: each charged and granted once.
    const auto coinPack = store->FindItemName("Currency", "Coins_1");
    const int32_t gemPrice = GemsOf(coinPack->Costs->front().get());
    // Gems started at 0, so the remainder is the offered pack's gems less the coin pack's price.
    // If the offer gave 50 gems for 2,000 coins and the coin pack cost 20 gems for 5,000 coins, 30
    // gems and 103,000 coins would be left. A second charge or grant of either pack would break
    // one of the two sums.
    EXPECT_EQ(Stored(StoreManager::kGemsKey), GemsOf(offered->Rewards->front().get()) - gemPrice);
    EXPECT_EQ(Stored(StoreManager::kCoinsKey),
              coinsBefore - CoinsOf(offered->Costs->front().get()) + CoinsOf(coinPack->Rewards->front().get()));
}

// Overrides only FirstVisit, so BeforeScene leaves "UITutorialValue" unset and opening the shop
// starts the guided purchase.
class ShopFirstVisitTest : public ShopScreensTest {
protected:
    bool FirstVisit() const override { return true; }
};

TEST_F(ShopFirstVisitTest, TheFirstVisitLightsTheBoardAndItsBuyButtonGivesItFreeOnce) {
    // With no coins, a board can only be gained if the purchase is really free.
    user->SetSetting(StoreManager::kCoinsKey, 0);
    const int32_t boards = Stored("Boost_Skateboard");
    OpenShop();
    game::PurchaseTutorial& tutorial = *game::PurchaseTutorial::Instance();
    ASSERT_TRUE(tutorial.IsTutorialActive()) << "the darkening is up";
    ASSERT_TRUE(tutorial.clone);
    // The lit board is a copy that bears the name of the tile it was made from. The test therefore
    // reaches the copy through clone and the tile in the list through original, not by name.
    EXPECT_EQ(tutorial.clone->GetName(), TileName("Boosts", "Skateboard_1", "Boosts_{0}"));
    EXPECT_FALSE(tutorial.IsPurchaseFree()) << "nothing is free while the step waits";
    Shoot("shop-first-visit");

    // The board stands whole at the top of the list, as a tab opens; brought to the middle, it left the row above
    // it cut through its title.
    world.StepSeconds(2);
    const engine::SceneObject* board = tutorial.original.Get();
    ASSERT_NE(board, nullptr);
    const engine::ScrollView* list = board->FindComponentInParent<engine::ScrollView>(true);
    ASSERT_TRUE(list && list->GetPanel());
    const engine::Panel& clip = *list->GetPanel();
    const engine::Transform& clipSpace = clip.GetTransform();
    // The panel's top edge and the board's top are both expressed in the panel's own space, so
    // they can be compared directly.
    const float clipTop = clipSpace.InverseTransformPoint(clip.GetWorldCorners()[1]).y;
    const float boardTop = engine::Widget::CalculateRelativeBounds(clipSpace, board->GetTransform(), true).max.y;
    EXPECT_LE(boardTop, clipTop + 1);
    // The board may start below the edge by no more than the soft border, with one unit of
    // tolerance either way: with the edge at 300 and a border of 10, its top must lie between 289
    // and 301.
    EXPECT_GE(boardTop, clipTop - clip.GetClipSoftness().y - 1);

    Tap(tutorial.clone->Find("Expandable/Buy"), "the lit board's buy button");
    world.Step(3);
    EXPECT_EQ(Stored("Boost_Skateboard"), boards + 1);
    EXPECT_EQ(Stored(StoreManager::kCoinsKey), 0) << "free, and no shortfall";
    EXPECT_FALSE(tutorial.IsTutorialActive());
    EXPECT_FALSE(tutorial.IsPurchaseFree());
    EXPECT_EQ(Stored("UITutorialValue"), 1);

    // From now on the board costs its price again.
    user->SetSetting(StoreManager::kCoinsKey, 100000);
    // This goes to the tile in the list, now that the darkening is gone. The count of two more
    // boards is one free and one paid.
    TapBuy(TileName("Boosts", "Skateboard_1", "Boosts_{0}"));
    EXPECT_EQ(Stored("Boost_Skateboard"), boards + 2);
    EXPECT_LT(Stored(StoreManager::kCoinsKey), 100000);
}

}  // namespace
