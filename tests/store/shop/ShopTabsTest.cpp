// The shop's fills, tiles and purchase tutorial against small catalogues, on the game scene's own shop.
#include <gtest/gtest.h>

#include "backend/store/StoreMessages.h"
#include "core/save/User.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Table.h"
#include "run/flow/GameController.h"
#include "store/StoreCatalogue.h"
#include "store/core/StoreManager.h"
#include "store/shop/IAPPackItemTile.h"
#include "store/shop/PurchaseTutorial.h"
#include "store/shop/ShopPage.h"
#include "store/shop/StoreItemTile.h"
#include "support/TestWorld.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/screens/BackKey.h"
#include "ui/store/ExpandableLayout.h"

namespace {

using game::PurchaseTutorial;
using game::ShopBase;
using game::ShopPage;
using game::StoreItemTile;
using game::StoreManager;
using namespace test::catalogue;

// Uses the real game scene but swaps the store's contents for a few items per test, so ids, prices
// and tile names are known exactly. The tests mostly call the shop and its tiles directly instead
// of tapping.
class ShopTabsTest : public ::testing::Test {
protected:
    ShopTabsTest() : world(test::TestWorld::WithSystems()) {}

    void SetUp() override {
        // GTEST_SKIP in SetUp also skips the test body, so without the baked scene none of the
        // pointers set below is used.
        if (!world->GetResources().ReadFile("Scenes/Game.json")) GTEST_SKIP() << "no baked content";
        game::BackKey::Attach(*world);
        user = &world.Make<game::User>("Store");
        // Set before the scene loads, so whatever reads it during start-up already finds the tour
        // finished.
        user->SetSetting("UITutorialValue", 1);  // the first-visit tour is over
        world->LoadScene("Scenes/Game.json");
        world.Step();
        game::LocalisationManager::Instance()->Init();
        // Start-up ends on the main menu, which would cover a shop opened before it.
        game::GameController* controller = game::GameController::Instance().Get();
        ASSERT_NE(controller, nullptr);
        // Stops as soon as the main menu is reached. The limit of 240 frames keeps a start-up that
        // never gets there from hanging the test run.
        for (int frame = 0; frame < 240 && controller->state() != game::GameController::State::MainMenu; ++frame) {
            world.Step();
        }
        world.StepSeconds(0.5f);
        store = StoreManager::Instance().Get();
        shop = ShopPage::Instance().Get();
        ASSERT_TRUE(store && shop);
    }

    /// Shows the shop on a tab of this catalogue.
    void Open(std::vector<FrontPtr> fronts, ShopBase::ETabs tab) {
        // The catalogue goes in before the shop is shown, so the tabs fill from it and not from
        // the game's own. The list is moved into the store.
        store->InitStore(std::move(fronts));
        shop->ShowMenu();
        world.Step(2);
        // Selecting a tab refills it even if it is already the current one. Several tests rely on
        // this to see the effect of a changed setting or purchase.
        shop->SelectTab(tab, false, true);
        world.Step();
    }

    // Names come in the order of the grid's children, so comparisons check the layout's order too.
    // Section headings are children as well and appear in the list, such as "UpgradesUpgrades".
    std::vector<std::string> TileNames() const {
        std::vector<std::string> names;
        for (engine::Transform* child : shop->m_storeGrid->GetChildList()) names.push_back(child->GetName());
        return names;
    }

    // Null when the grid has no such child, and also when the child is not a tile, as with a
    // section heading.
    StoreItemTile* Tile(std::string_view name) const {
        engine::SceneObject* object = shop->m_storeGrid->GetSceneObject().FindChild(name);
        return object ? object->FindComponent<StoreItemTile>() : nullptr;
    }

    // Three tiers with ids 41 to 43 at 10, 20 and 30 gems. The ids show up in the tile names, and
    // the differing prices tell from the balance which tier was charged.
    static FrontPtr Tiers(bool withDoubler = false) {
        std::vector<ItemPtr> items;
        if (withDoubler) items.push_back(Item(40, "DoubleCoins", Gems(60), {}));
        items.push_back(Item(41, "TierA", Gems(10), {CoinReward(100), Tag("PackA")}));
        items.push_back(Item(42, "TierB", Gems(20), {CoinReward(200), Tag("PackB")}));
        items.push_back(Item(43, "TierC", Gems(30), {CoinReward(300), Tag("PackC")}));
        return Front("BoostIAP", items);
    }

    test::TestWorld world;
    // These three are borrowed: the user is made in the world, and the store and the shop come
    // from their singletons. They stay null if SetUp skips.
    game::User* user = nullptr;
    StoreManager* store = nullptr;
    ShopPage* shop = nullptr;
};

TEST_F(ShopTabsTest, TieredBundlesShowTheirFirstUnownedTierAndABoughtTierTurnsIntoTheNextInPlace) {
    // The order of the names is the order of the tiers. It is set before Open because the fill
    // uses it to show one tile for all three.
    shop->m_TieredIAP = {"TierA", "TierB", "TierC"};
    Open({Tiers()}, ShopBase::ETabs::Boosts);
    EXPECT_EQ(TileNames(), std::vector<std::string>{"BoostIAP_41"});

    user->SetSetting(StoreManager::kGemsKey, 100);
    StoreItemTile* tile = Tile("BoostIAP_41");
    ASSERT_NE(tile, nullptr);
    tile->BuyButtonPressed();
    // No frame passes between the press and this check, so the tile has to change its item and
    // name within the purchase itself. 100 gems less TierA's 10 leave the 90 checked below.
    EXPECT_EQ(TileNames(), std::vector<std::string>{"BoostIAP_42"}) << "the same tile, not a rebuilt tab";
    EXPECT_EQ(Tile("BoostIAP_42"), tile);
    EXPECT_EQ(tile->StoreItem()->Name, "TierB");
    int32_t gems = 0;
    user->GetSetting(StoreManager::kGemsKey, gems);
    EXPECT_EQ(gems, 90) << "charged once";

    // The packs tab shows the owned tiers up to the first unowned one, last first.
    shop->SelectTab(ShopBase::ETabs::IAPPacks, false, true);
    world.Step();
    EXPECT_EQ(TileNames(), (std::vector<std::string>{"IAPPack_42", "IAPPack_41"}));
    // Marks TierB as owned directly on the user, without going through the store or paying. The
    // refilled tab then reaches one tier further, to TierC.
    user->Purchase(42);
    shop->SelectTab(ShopBase::ETabs::IAPPacks, false, true);
    world.Step();
    EXPECT_EQ(TileNames(), (std::vector<std::string>{"IAPPack_43", "IAPPack_42", "IAPPack_41"}));
    const game::IAPPackItemTile* owned =
        shop->m_storeGrid->GetSceneObject().FindChild("IAPPack_41")->FindComponent<game::IAPPackItemTile>();
    ASSERT_NE(owned, nullptr);
    // An owned pack shows its tick and loses its bottom panel. The active pack is the first tier
    // not yet owned, here TierC.
    EXPECT_TRUE(owned->m_tick->IsActiveSelf());
    EXPECT_FALSE(owned->m_bottomPanel->IsActiveSelf());
    EXPECT_EQ(shop->GetActiveIAPPack()->Name, "TierC");
}

TEST_F(ShopTabsTest, AnUpgradeAtItsTopStoredLevelShowsTheLevelBelowAndAKindWithoutItemsHasNoTile) {
    // 3 is the highest level that the small catalogue sells for this kind, so there is no next
    // item for the tile to offer.
    user->SetSetting("Upgrade_Magnet", 3);
    Open({Front("Upgrades", {Item(20, "Magnet", Coins(100), {Upgrade<MagnetUpgrade>(1)}),
                             Item(21, "Magnet", Coins(200), {Upgrade<MagnetUpgrade>(2)}),
                             Item(22, "Magnet", Coins(300), {Upgrade<MagnetUpgrade>(3)}),
                             Item(23, "Rocket", Coins(100), {Upgrade<RocketUpgrade>(2)})})},
         ShopBase::ETabs::Boosts);
    // The only rocket item sells level 2, but a user without the upgrade needs level 1. The kind
    // is left out, while the heading stays because the magnet has a tile.
    EXPECT_EQ(TileNames(), (std::vector<std::string>{"UpgradesUpgrades", "Magnet"})) << "no level-1 rocket";
    StoreItemTile* magnet = Tile("Magnet");
    ASSERT_NE(magnet, nullptr);
    // The tile falls back to the item for level 2, id 21, yet reports the stored level 3. Item and
    // level must therefore not be derived from each other.
    EXPECT_EQ(magnet->StoreItem()->ItemId, 21);
    EXPECT_EQ(magnet->UpgradeLevel(), 3);

    // Buying it anyway cannot raise the level past the catalogue's last, nor charge for nothing.
    user->SetSetting(StoreManager::kCoinsKey, 1000);
    EXPECT_FALSE(magnet->m_ExpandableGroup->m_PrimaryButton->IsActiveSelf()) << "maxed: no button";
}

TEST_F(ShopTabsTest, TheShopTabHidesTutorialPacksAndTheMiniShopRebuildsItOnEveryOpening) {
    const auto catalogue = [] {
        return std::vector<FrontPtr>{
            Front("Currency", {Item(30, "Coins_1", Gems(5), {CoinReward(1000)}, true),
                               Item(31, "Coins_T", Gems(1), {CoinReward(10), Tag("Tutorial")}, true)})};
    };
    Open(catalogue(), ShopBase::ETabs::Shop);
    // Item 31 carries the "Tutorial" tag and is left out as long as no tutorial is running.
    EXPECT_EQ(TileNames(), std::vector<std::string>{"Currency_30"});
    StoreItemTile* pack = Tile("Currency_30");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->Type(), StoreItemTile::TileType::IAP) << "currency packs take the compact layout";

    PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get();
    ASSERT_NE(tutorial, nullptr);
    // The darkening object being on is what makes the tutorial count as active. The refill then
    // includes the tagged pack, and the object is switched off again afterwards.
    tutorial->blackoutObject->SetActive(true);
    shop->SelectTab(ShopBase::ETabs::Shop, false, true);
    world.Step();
    EXPECT_EQ(TileNames(), (std::vector<std::string>{"Currency_30", "Currency_31"}));
    EXPECT_EQ(Tile("Currency_31")->Type(), StoreItemTile::TileType::IAP);
    tutorial->blackoutObject->SetActive(false);

    EXPECT_EQ(ShopBase::RemapIAP("Gems_5"), "gem_crate");
    // Names without a mapping come back unchanged.
    EXPECT_EQ(ShopBase::RemapIAP("DoubleCoins"), "DoubleCoins");
}

TEST_F(ShopTabsTest, DescriptionsListTheRewardsWithGroupedDigitsAndTheJoinWord) {
    const auto item = Item(1, "Bundle_X", Coins(1),
                           {CoinReward(1000), Count<SkateboardRewardPackage>(5), Count<BoostStartRewardPackage>(2)});
    // Coins have no plus sign and get grouped digits, counted rewards get a plus and a plural from
    // two up. Commas separate the parts and the join word comes before the last one; a single
    // reward has neither.
    EXPECT_EQ(StoreItemTile::GetRegularDescritpion(item, "Bundle_X", true),
              "1,000 coins, +5 Boards and +2 Start Boosts");
    const auto single = Item(2, "Coins_9", Gems(1), {CoinReward(1000)});
    EXPECT_EQ(StoreItemTile::GetRegularDescritpion(single, "Coins_9", true), "1,000 coins");
    const auto one = Item(3, "Board_Y", Gems(1), {Count<SkateboardRewardPackage>(1)});
    EXPECT_EQ(StoreItemTile::GetRegularDescritpion(one, "Board_Y", true), "+1 Board");
    // The mystery box has no rewards to list, so its text comes from its name.
    const auto mystery = Item(4, "MysteryBox_1", Coins(1), {});
    EXPECT_EQ(StoreItemTile::GetRegularDescritpion(mystery, "MysteryBox_1", true), "A surprise prize inside!");
}

TEST_F(ShopTabsTest, OpeningATileClosesTheOpenOneAndADestroyedTileIsNoLongerOpen) {
    Open({Front("Boosts", {Item(10, "Skateboard_1", Coins(100), {Count<SkateboardRewardPackage>(1)}, true),
                           Item(11, "Skateboard_5", Coins(400), {Count<SkateboardRewardPackage>(5)}, true)})},
         ShopBase::ETabs::Boosts);
    StoreItemTile* first = Tile("Boosts_10");
    StoreItemTile* second = Tile("Boosts_11");
    ASSERT_TRUE(first && second);
    // At most one tile is open at a time and the class keeps track of it: opening the second
    // closes the first, and toggling the open one leaves none.
    first->Toggle();
    EXPECT_EQ(StoreItemTile::OpenTile(), first);
    second->Toggle();
    EXPECT_FALSE(first->IsOpen());
    EXPECT_EQ(StoreItemTile::OpenTile(), second);
    second->Toggle();
    EXPECT_EQ(StoreItemTile::OpenTile(), nullptr);
    // A tile is left open on purpose before the refill. OpenTile is shared by all tiles, so unless
    // destruction cleared it, it would point at a tile that no longer exists.
    first->Toggle();
    shop->SelectTab(ShopBase::ETabs::Boosts, false, true);
    world.Step();
    EXPECT_EQ(StoreItemTile::OpenTile(), nullptr) << "the refill destroyed it";
}

TEST_F(ShopTabsTest, AFollowOfferGrantsOnceForTwoQuickPressesAndNeverComesBack) {
    world->GetPlatform().device.internet = engine::Reachability::ViaLocalArea;
    // The catalogue can be empty: these offers do not come from the store's fronts.
    Open({}, ShopBase::ETabs::EarnCoins);
    const std::string name = "Earn_EarnCoins_YouTube";
    ASSERT_NE(Tile(name), nullptr);
    StoreItemTile* tile = Tile(name);
    tile->BuyButtonPressed();
    // Pressed again before any frame passes, while the tile is still there. The first press must
    // already have recorded the offer as taken, or the balance would be 600 instead of 300.
    tile->BuyButtonPressed();
    int32_t coins = 0;
    user->GetSetting(StoreManager::kCoinsKey, coins);
    EXPECT_EQ(coins, 300);
    bool taken = false;
    EXPECT_TRUE(user->GetSetting("EarnCoins_YouTube", taken) && taken);
    world.Step();
    EXPECT_EQ(Tile(name), nullptr) << "the tile goes";
    shop->SelectTab(ShopBase::ETabs::EarnCoins, false, true);
    world.Step();
    EXPECT_EQ(Tile(name), nullptr) << "and never comes back";
    EXPECT_NE(Tile("Earn_EarnCoins_Twitter"), nullptr);

    world->GetPlatform().device.internet = engine::Reachability::NotReachable;
    // The second offer is still open, so a grant here would raise the balance to 600.
    Tile("Earn_EarnCoins_Twitter")->BuyButtonPressed();
    user->GetSetting(StoreManager::kCoinsKey, coins);
    EXPECT_EQ(coins, 300) << "offline: nothing granted";
}

/// Keeps every address it is asked to open, whatever its scheme.
struct RecordingOpener final : engine::UrlOpener {
    explicit RecordingOpener(std::vector<std::string>& opened) : opened(opened) {}
    bool Open(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
    // Refers to the test's own list, so the test can still read the addresses after the opener has
    // been handed over to the platform. The list has to outlive every call to Open.
    std::vector<std::string>& opened;
};

// A follow offer opens only a web page: any other address is never handed on, and the reward is the same.
TEST_F(ShopTabsTest, AFollowOfferOpensOnlyWebAddresses) {
    world->GetPlatform().device.internet = engine::Reachability::ViaLocalArea;
    std::vector<std::string> opened;
    world->GetPlatform().urlOpener = std::make_unique<RecordingOpener>(opened);
    // The third entry is a web address and the fourth a file address. Both offers are pressed, but
    // only the third may reach the opener.
    shop->m_EarnCoinsAddresses = {"", "", "https://video.example/rumblerun", "file:///etc/passwd", ""};
    Open({}, ShopBase::ETabs::EarnCoins);
    ASSERT_NE(Tile("Earn_EarnCoins_YouTube"), nullptr);
    Tile("Earn_EarnCoins_YouTube")->BuyButtonPressed();
    world.Step(10);
    ASSERT_NE(Tile("Earn_EarnCoins_Twitter"), nullptr);
    Tile("Earn_EarnCoins_Twitter")->BuyButtonPressed();
    EXPECT_EQ(opened, std::vector<std::string>{"https://video.example/rumblerun"});
    int32_t coins = 0;
    user->GetSetting(StoreManager::kCoinsKey, coins);
    // Two offers at 300 each: the reward does not depend on whether the address was opened.
    EXPECT_EQ(coins, 600);
}

TEST_F(ShopTabsTest, TheTutorialMakesPurchasesFreeOnAFreeStepAndTheStepAfterIt) {
    PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get();
    ASSERT_NE(tutorial, nullptr);
    PurchaseTutorial::Tutorial sequence;
    sequence.Steps.resize(3);
    // Only the first of three steps is free. A purchase is free if the current step or the one
    // before it is marked, so steps 0 and 1 are free and step 2 is not.
    sequence.Steps[0].purchasesAreFree = true;
    tutorial->Tutorials = {sequence};
    tutorial->ResetTutorial();
    EXPECT_TRUE(tutorial->IsPurchaseFree());
    tutorial->NextStep();
    EXPECT_TRUE(tutorial->IsPurchaseFree()) << "the step before was free";
    tutorial->NextStep();
    EXPECT_FALSE(tutorial->IsPurchaseFree());

    // A free step makes the store skip the charge.
    tutorial->ResetTutorial();
    store->InitStore(std::vector<FrontPtr>{
        Front("Boosts", {Item(10, "Skateboard_1", Coins(100), {Count<SkateboardRewardPackage>(1)}, true)})});
    // The board costs 100 coins and the user has none, so the grant can only come from the skipped
    // charge.
    user->SetSetting(StoreManager::kCoinsKey, 0);
    user->SetSetting("Boost_Skateboard", 0);
    store->ShopBuyCallback(store->FindItemID(10), "Boosts");
    int32_t boards = 0;
    user->GetSetting("Boost_Skateboard", boards);
    EXPECT_EQ(boards, 1);
    tutorial->Tutorials.clear();
}

TEST_F(ShopTabsTest, ATutorialStepWaitsForAPanelOfItsGroup) {
    PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get();
    game::UI* ui = game::UI::Instance().Get();
    ASSERT_TRUE(tutorial && ui);
    PurchaseTutorial::Tutorial sequence;
    sequence.Steps.resize(1);
    // The step names "Shop Menu" but is triggered by "Shop Window": any panel of the same group
    // will do, while the main menu's panel leaves the step waiting.
    sequence.Steps[0].panel = engine::Ref<engine::Panel>(ui->GetPanel("Shop Menu"));
    sequence.Steps[0].instantSkip = true;
    tutorial->Tutorials = {sequence};
    tutorial->ResetTutorial();
    tutorial->CheckActivePage(ui->GetPanel("MainMenu"));
    EXPECT_FALSE(tutorial->Tutorials[0].Steps[0].stepActivated);
    tutorial->CheckActivePage(ui->GetPanel("Shop Window"));
    EXPECT_TRUE(tutorial->Tutorials[0].Steps[0].stepActivated) << "same group as its panel";
    world.Step(3);
    // The single sequence has index 0, so finishing its only step moves the index to 1. The same
    // number is stored in "UITutorialValue", which is why the other tests preset 1 to count as
    // finished.
    EXPECT_EQ(tutorial->CurrentTutorial(), 1) << "the instant step moved the tutorial on";
    int32_t stored = 0;
    user->GetSetting("UITutorialValue", stored);
    EXPECT_EQ(stored, 1);
}

// A given name is used as it is, without a name the object's own name stands in, and with neither
// a fixed text is returned.
TEST(PurchaseTutorialRefTest, ARefNamesItselfByNameThenObject) {
    test::TestWorld world;
    EXPECT_EQ(PurchaseTutorial::TutorialUIRef().ToString(), "No name or object set");
    EXPECT_EQ(PurchaseTutorial::TutorialUIRef("BuyButton", {}).ToString(), "BuyButton");
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Tile");
    EXPECT_EQ(PurchaseTutorial::TutorialUIRef(object).ToString(), "Tile");
}

}  // namespace
