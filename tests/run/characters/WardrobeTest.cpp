// The wardrobe in the started game: reached by taps from the main menu, it tries items on, buys and upgrades
// them with exact charges, keeps what was equipped for the next run and puts back what was only tried on. With
// RR_SHOT_DIR set it writes a picture of each window there, to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "engine/json/Json.h"
#include "engine/reflect/Enum.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/Widget.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/characters/Character.h"
#include "run/characters/CharacterManager.h"
#include "run/flow/GameController.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"
#include "store/StoreCatalogue.h"
#include "store/core/StoreItemExtensions.h"
#include "store/core/StoreManager.h"
#include "support/GameScreens.h"
#include "support/ScreenTaps.h"
#include "ui/lists/BKGridWrap.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"

namespace {

using game::Character;
using game::CharacterManager;
using game::GameController;
using Panel = Character::eCustomisationPanels;

// An absent key gives an empty string, so a comparison with an item name fails for a choice that
// was not stored.
std::string StoredText(std::string_view key) {
    std::string value;
    game::SaveStore::Get(key, value);
    return value;
}

/// The game as a player starts it, in the main menu with the shipped catalogue.
class WardrobeTest : public test::GameScreens {
protected:
    void SetUp() override {
        backdrop = false;  // the pictures show the character through the scene's camera
        LoadGame(Start::ToMainMenu);
        // Without a loaded game there is no controller or character manager to use, so the rest of
        // the setup is left out.
        if (!Ready()) return;
        controller->tutorialComplete(true);
        characters = CharacterManager::Instance().Get();
        ASSERT_NE(characters, nullptr);
        // Both purses get known amounts, because the tests compare exact balances after each
        // purchase. Gems start at 0; the outfit test sets its own amount.
        game::User::Instance()->SetSetting(game::StoreManager::kCoinsKey, kCoins);
        game::User::Instance()->SetSetting(game::StoreManager::kGemsKey, 0);
        world.StepSeconds(1);
    }

    /// The wardrobe, opened from the main menu's button, with its board window open.
    Character& OpenWardrobe() {
        // The button belongs to the main menu, so the wardrobe can be opened only from there. A
        // test that opens it again has to tap the back button first.
        Tap("WardrobeButton");
        world.StepSeconds(0.5f);
        return *Character::Instance();
    }

    /// Spins a wheel to the item of that name, as a swipe that comes to rest on it.
    void Centre(Character& wardrobe, Panel wheel, std::string_view front, std::string_view item) {
        // The tile is named after the shop front and the item's id, not the item's name, so the
        // name is looked up in the catalogue first. The asserts here end this helper but not the
        // test that called it.
        const auto found = game::StoreManager::Instance()->FindItemName(front, item);
        ASSERT_NE(found, nullptr) << item;
        auto* grid = wardrobe.m_ItemGrids[static_cast<size_t>(wheel)].Get();
        ASSERT_NE(grid, nullptr);
        grid->GetSceneObject().GetComponent<game::BKGridWrap>()->CenterOnChild(
            std::string_view(fmt::format("{}_{}", front, found->ItemId)));
        // The wheel needs time to travel and come to rest; CurrentItem is compared after that, to
        // show that the wheel settled on the item asked for.
        world.StepSeconds(0.5f);
        ASSERT_NE(wardrobe.CurrentItem(wheel), nullptr);
        ASSERT_EQ(wardrobe.CurrentItem(wheel)->Name.value_or(""), item);
    }

    bool Owns(std::string_view item) { return game::User::Instance()->CheckPurchase(item); }

    // Enough for what one test buys, so that a refused purchase does not come from a short
    // balance. The shortfall test lowers the amount itself.
    static constexpr int32_t kCoins = 20000;
    static constexpr int32_t kGems = 100;

    CharacterManager* characters = nullptr;
};

TEST_F(WardrobeTest, ABoardAnOutfitAndAHatAreBoughtUpgradedAndWornInTheNextRun) {
    Character& wardrobe = OpenWardrobe();
    ASSERT_TRUE(Showing("CharacterHeader"));
    ASSERT_TRUE(Showing("Skateboard InfoWindow")) << "the screen opens on the board wheel";
    ASSERT_NE(wardrobe.CurrentItem(Panel::Skateboard), nullptr);
    EXPECT_EQ(wardrobe.CurrentItem(Panel::Skateboard)->Name.value_or(""), "SkateboardClassic");
    Shoot("wardrobe-boards");

    // A board: bought for its price, then its first bought upgrade.
    Centre(wardrobe, Panel::Skateboard, "Skateboard", "SkateboardNeon");
    // Worn before it is bought. Centring an item changes the model at once, while the stored
    // choice changes with the purchase below.
    EXPECT_EQ(characters->WornItem("Skateboard"), "SkateboardNeon") << "tried on at once";
    EXPECT_EQ(TextOf("Label Cost"), "3,000") << "grouped as the shop's prices";
    Tap("ManagedButton SkateboardBuyUpgrade");
    EXPECT_TRUE(Owns("SkateboardNeon"));
    EXPECT_EQ(Stored("Currency_Coins"), kCoins - 3000);
    EXPECT_EQ(StoredText("Outfit_Vrok_Skateboard"), "SkateboardNeon");
    EXPECT_EQ(TextOf("BuyUpgradeLabel"), game::LocalisationManager::Text("Upgrade"))
        << "the free first power is skipped and the next one is offered";
    // The same button now sells the next upgrade. "SkateboardNeon_Upgrade0" comes free with the
    // board, so the first one to pay for is "SkateboardNeon_Upgrade1".
    Tap("ManagedButton SkateboardBuyUpgrade");
    EXPECT_TRUE(Owns("SkateboardNeon_Upgrade1"));
    EXPECT_EQ(Stored("Currency_Coins"), kCoins - 3000 - 2000);

    // The outfit worn: its first piece, then the hidden prize outfit is not on sale.
    Tap("NavButton Right");
    world.StepSeconds(0.5f);
    ASSERT_TRUE(Showing("Outfit InfoWindow"));
    EXPECT_FALSE(Showing("Skateboard InfoWindow")) << "one window at a time";
    EXPECT_EQ(TextOf("ManagedLabel GearName"), "Hoodie");
    // The default outfit counts as owned, so its window goes straight to the pieces. They are
    // offered in the order Feet, then Legs, one purchase at a time.
    ASSERT_NE(wardrobe.CurrentUpgrade(Panel::Gear), nullptr);
    EXPECT_EQ(wardrobe.CurrentUpgrade(Panel::Gear)->Name.value_or(""), "Vrok_Hoodie_Feet");
    Shoot("wardrobe-outfits");
    Tap("ManagedButton GearBuyUpgrade");
    EXPECT_TRUE(Owns("Vrok_Hoodie_Feet"));
    EXPECT_EQ(wardrobe.CurrentUpgrade(Panel::Gear)->Name.value_or(""), "Vrok_Hoodie_Legs");
    // Row 0 stands for the Feet piece just bought and row 1 for the Legs piece still on offer, so
    // only the first is filled.
    EXPECT_TRUE(Find("Upgrade_0")->FindChild("UpgradePoint_GreenFill")->IsActiveSelf());
    EXPECT_FALSE(Find("Upgrade_1")->FindChild("UpgradePoint_GreenFill")->IsActiveSelf());
    // The item must exist in the catalogue, or the missing tile below would prove nothing about
    // hiding.
    const auto hidden = game::StoreManager::Instance()->FindItemName("Gear", "Vrok_Varsity");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(Find(fmt::format("Gear_{}", hidden->ItemId)), nullptr) << "a hidden outfit gets no tile";
    EXPECT_EQ(Stored("Currency_Coins"), kCoins - 3000 - 2000 - 1500);

    // A hat.
    Tap("NavButton Top");
    world.StepSeconds(0.5f);
    ASSERT_TRUE(Showing("Accessory InfoWindow"));
    Centre(wardrobe, Panel::Headgear, "Headgear", "Vrok_Varsity_Headgear");
    EXPECT_EQ(characters->WornItem("Headgear"), "Vrok_Varsity_Headgear");
    Tap("ManagedButton HeadGearBuyUpgrade");
    EXPECT_TRUE(Owns("Vrok_Varsity_Headgear"));
    EXPECT_EQ(StoredText("Outfit_Vrok_Headgear"), "Vrok_Varsity_Headgear");
    Shoot("wardrobe-headgear");
    const int32_t spent = 3000 + 2000 + 1500 + 1250;
    EXPECT_EQ(Stored("Currency_Coins"), kCoins - spent);

    // Back to the menu and into a run: what was bought is worn, and its powers count.
    Tap("Wardrobe BackButton");
    world.StepSeconds(0.5f);
    EXPECT_FALSE(Showing("CharacterHeader"));
    EXPECT_TRUE(Showing("MainMenu"));
    Tap("PlayButton");
    // Gives the game time to leave the menu and start the run before the state and the worn items
    // are read.
    world.StepSeconds(3);
    EXPECT_NE(controller->state(), GameController::State::MainMenu);
    EXPECT_EQ(characters->WornItem("Skateboard"), "SkateboardNeon");
    EXPECT_EQ(characters->WornItem("Torso"), "Vrok_Hoodie_Torso");
    EXPECT_EQ(characters->WornItem("Headgear"), "Vrok_Varsity_Headgear");
    const auto* powers = game::OutfitPowerManager::Instance().Get();
    ASSERT_NE(powers, nullptr);
    // A factor of 1.1 is ten percent more than the plain power. It comes from owning the Feet
    // piece, so it would stay at 1 if the purchase did not reach the power manager.
    EXPECT_FLOAT_EQ(powers->PickupPower(game::ePickups::Magnet), 1.1f) << "the bought Feet piece's power";
    EXPECT_TRUE(powers->SkateboardPowerActive(game::OutfitPowerManager::eSkateboardPower::Magnet))
        << "the bought board upgrade's power";
    // Opening the wardrobe, leaving it and starting the run must not touch the purse: 20,000 -
    // 7,750 = 12,250 still.
    EXPECT_EQ(Stored("Currency_Coins"), kCoins - spent) << "nothing was charged twice";
}

/// The tiles of a wheel that its clip lets the player see, top to bottom or left to right, with their items.
std::vector<std::pair<engine::SceneObject*, game::StoreItemPtr>> SeenTiles(Character& wardrobe, Panel wheel,
                                                                           std::string_view front) {
    // Walks the grid's direct children, copies made by the carousel included, so the same item can
    // appear more than once in the result.
    engine::Transform* grid = wardrobe.m_ItemGrids[static_cast<size_t>(wheel)].Get();
    const engine::Panel* clip = engine::Panel::Find(*grid);
    std::vector<std::pair<engine::SceneObject*, game::StoreItemPtr>> seen;
    // With no clipping panel above the grid nothing can be judged visible; the empty list then
    // fails the caller's count.
    if (!clip) return seen;
    for (size_t i = 0; i < grid->GetChildCount(); ++i) {
        engine::SceneObject& tile = grid->GetChild(i).GetSceneObject();
        const engine::Widget* widget = tile.GetComponent<engine::Widget>().Get();
        if (!tile.IsActiveSelf() || !widget) continue;
        const engine::Corners corners = widget->GetWorldCorners();
        // One corner inside the clip is enough, so a tile that is partly cut off still counts as
        // seen.
        if (std::ranges::none_of(corners, [&](const glm::vec3& corner) { return clip->IsVisible(corner); })) continue;
        // The item is found from the tile's name and may be null, so the caller checks it before
        // use.
        seen.emplace_back(&tile, wardrobe.GetStoreItem(tile.GetName(), front));
    }
    // The outfit wheel runs vertically and the others run across. World y grows upwards, so the
    // larger y sorts first to give top to bottom.
    const bool across = wheel != Panel::Gear;
    std::ranges::sort(seen, [across](const auto& a, const auto& b) {
        const glm::vec3 pa = a.first->GetTransform().GetPosition(), pb = b.first->GetTransform().GetPosition();
        return across ? pa.x < pb.x : pa.y > pb.y;
    });
    return seen;
}

TEST_F(WardrobeTest, TheClothesWheelsShowEachItemOnceWithItsOwnPictureAndSwipeThroughThemAll) {
    // The carousel copies its items until it has enough to go round; the wheel shows few enough of them that a
    // character with as many items as it shows never sees one twice.
    constexpr size_t kShown = 3;
    // The last value is the direction of the finger for the next item: up on the vertical outfit
    // wheel, left on the horizontal hat wheel. It is multiplied by the tile size to give a swipe
    // of one tile.
    const std::vector<std::tuple<Panel, const char*, const char*, glm::vec2>> kWheels = {
        {Panel::Gear, "Gear", "NavButton Right", {0, 1}},
        {Panel::Headgear, "Headgear", "NavButton Top", {-1, 0}},
    };
    const auto* store = game::StoreManager::Instance().Get();
    for (int32_t c = 0; c < 3; ++c) {
        // The character is changed before the wardrobe is opened, since the wheels list the items
        // of the character that stands.
        characters->InitCharacter(c, true);
        const std::string name(characters->CharacterName());
        Character& wardrobe = OpenWardrobe();
        for (const auto& [wheel, front, button, along] : kWheels) {
            SCOPED_TRACE(fmt::format("{}'s {} wheel", name, front));
            // What the wheel lists: the character's own, not hidden, not upgrades.
            std::set<std::string> listed;
            for (const auto& item : *store->FindStoreFront(front)->Items) {
                if (game::StoreItemExtensions::CheckCharacter(*item, name) && !CharacterManager::CheckHidden(*item) &&
                    Character::GetUpgrade(*item) == 0) {
                    listed.insert(item->Name.value_or(""));
                }
            }
            ASSERT_FALSE(listed.empty());
            Tap(button);
            world.StepSeconds(0.5f);
            // The distance from one tile to the next; a drag of this length moves the wheel by one
            // item.
            const float step = wardrobe.m_ItemGrids[static_cast<size_t>(wheel)]
                                   ->GetSceneObject()
                                   .GetComponent<game::BKGridWrap>()
                                   ->GetItemSize();
            // The mark in the middle of the wheel, wherever it hangs below the wheel's panel.
            const engine::SceneObject* mark = test::FindNamed(
                wardrobe.m_ItemGrids[static_cast<size_t>(wheel)]->GetParent()->GetParent()->GetSceneObject(),
                "Centre Mark");
            ASSERT_NE(mark, nullptr);
            std::vector<std::string> centred;
            // One pass more than there are items. With four items the middle one is noted five
            // times: the first four must cover the list, and the fifth must be the first again.
            for (size_t swipe = 0; swipe <= listed.size(); ++swipe) {
                const auto seen = SeenTiles(wardrobe, wheel, front);
                ASSERT_EQ(seen.size(), kShown) << "after " << swipe << " swipes";
                std::set<std::string> distinct;
                for (const auto& [tile, item] : seen) {
                    ASSERT_NE(item, nullptr) << tile->GetName();
                    distinct.insert(item->Name.value_or(""));
                    // The texture depends on the character's index as well as the item, so a tile
                    // showing another character's picture fails here.
                    const std::string picture = game::StoreItemExtensions::GetClothingItemTexturePath(*item, c);
                    EXPECT_EQ(tile->FindComponentInChildren<engine::TextureWidget>(true)->GetImage(),
                              world->GetResources().Load<engine::Image>(picture + ".png"))
                        << tile->GetName() << " shows " << picture;
                }
                // With four items listed, three different ones must show; with two listed, the
                // three tiles can hold only two different ones.
                EXPECT_EQ(distinct.size(), std::min(listed.size(), kShown)) << "after " << swipe << " swipes";
                // Index 1 of the three sorted tiles. This is valid because the count was asserted
                // above.
                const auto& middle = seen[kShown / 2];
                ASSERT_EQ(middle.second, wardrobe.CurrentItem(wheel)) << "the middle tile is the centred one";
                const engine::Transform& markAt = mark->GetTransform();
                // Both points are converted to the root's units, so the limit of 2 is in screen
                // units and does not depend on the root's world scale.
                EXPECT_LT(glm::distance(glm::vec2(root->GetTransform().InverseTransformPoint(markAt.GetPosition())),
                                        glm::vec2(root->GetTransform().InverseTransformPoint(
                                            middle.first->GetTransform().GetPosition()))),
                          2.0f)
                    << "the wheel's mark stays under its middle after " << swipe << " swipes";
                centred.push_back(middle.second->Name.value_or(""));
                // A finger's slow swipe of one tile brings the next one to the middle.
                test::DragObject(world, *root, *middle.first, along * step, 30);
                world.StepSeconds(1);
            }
            // The last entry is left out because it repeats the first; it is compared on its own
            // below.
            EXPECT_EQ(std::set<std::string>(centred.begin(), centred.end() - 1), listed)
                << "one swipe per item visits each";
            EXPECT_EQ(centred.front(), centred.back()) << "and comes round to the first";
            Shoot(fmt::format("wardrobe-{}-{}", name, front));
        }
        // Back to the main menu, where the next pass finds the button that opens the wardrobe.
        Tap("Wardrobe BackButton");
        world.StepSeconds(0.5f);
    }
}

TEST_F(WardrobeTest, ABoughtOutfitLosesItsPadlockOnTheWheelsCopiesOfItsTileToo) {
    characters->InitCharacter(2, true);
    Character& wardrobe = OpenWardrobe();
    Tap("NavButton Right");
    world.StepSeconds(0.5f);
    Centre(wardrobe, Panel::Gear, "Gear", "Monkey_Temple");
    const std::string tileName = fmt::format("Gear_{}", wardrobe.CurrentItem(Panel::Gear)->ItemId);
    // Walks the grid anew on each call, so the check after the purchase sees the tiles as they are
    // then and not a list gathered earlier.
    const auto tiles = [&] {
        std::vector<engine::SceneObject*> found;
        engine::Transform* grid = wardrobe.m_ItemGrids[static_cast<size_t>(Panel::Gear)].Get();
        for (size_t i = 0; i < grid->GetChildCount(); ++i) {
            if (grid->GetChild(i).GetName() == tileName) found.push_back(&grid->GetChild(i).GetSceneObject());
        }
        return found;
    };
    // The exact count keeps the loops below from passing on an empty list, and makes sure that a
    // copy is among the tiles checked.
    ASSERT_EQ(tiles().size(), 2u) << "four outfits go round the wheel twice";
    for (engine::SceneObject* tile : tiles()) EXPECT_TRUE(tile->FindChild("Sprite Locked")->IsActiveSelf());
    Tap("ManagedButton GearBuyUpgrade");
    ASSERT_TRUE(Owns("Monkey_Temple"));
    for (engine::SceneObject* tile : tiles()) {
        EXPECT_FALSE(tile->FindChild("Sprite Locked")->IsActiveSelf()) << "a copy still shows it locked";
    }
}

TEST_F(WardrobeTest, TappingABoardPowersRowPlaysThatPowersOwnTrick) {
    Character& wardrobe = OpenWardrobe();
    const auto* powers = game::OutfitPowerManager::Instance().Get();
    const game::VrokController* player = game::VrokController::Instance().Get();
    ASSERT_NE(player, nullptr);
    std::set<std::string> shown;
    for (const auto& board : *game::StoreManager::Instance()->FindStoreFront("Skateboard")->Items) {
        const std::string name = board->Name.value_or("");
        // Upgrades are sold on the same front as the boards. Both the upgrade number and the name
        // are looked at, so that what is left are boards that have a tile to centre.
        if (Character::GetUpgrade(*board) != 0 || name.find("_Upgrade") != std::string::npos) continue;
        Centre(wardrobe, Panel::Skateboard, "Skateboard", name);
        for (int row = 0; row < 3; ++row) {
            const auto* power = powers->GetSkateboardPower(fmt::format("{}_Upgrade{}", name, row));
            // A board may have fewer than three powers; a row without one has no trick to play and
            // is passed over.
            if (!power) continue;
            Tap(fmt::format("Upgrade_{}", row));
            // The animation's name is "Board" followed by the power type's name, so a type printed
            // as "Magnet" needs "BoardMagnet". A new power type therefore needs an animation named
            // to match.
            const std::string trick = "Board" + engine::EnumToString(power->m_PowerType);
            EXPECT_TRUE(player->IsAnimationPlaying(trick)) << name << "'s row " << row << " plays " << trick;
            shown.insert(trick);
            // Lets the trick end before the next tap, so that an animation still running from one
            // row is not taken for the next row's.
            world.StepSeconds(3);
        }
    }
    // Rows without a power are passed over silently above, so this lower limit keeps the test from
    // passing with hardly anything tried.
    EXPECT_GE(shown.size(), 5u) << "the boards between them show most of the powers";
}

TEST_F(WardrobeTest, ALockedItemIsOnlyTriedOnAndLeavingPutsTheStoredLookBack) {
    Character& wardrobe = OpenWardrobe();
    Tap("NavButton Top");
    world.StepSeconds(0.5f);
    Centre(wardrobe, Panel::Headgear, "Headgear", "Vrok_Varsity_Headgear");
    // The worn item and the stored one differ on purpose here: the model shows the hat that was
    // tried on, while the store still has the one that is owned.
    EXPECT_EQ(characters->WornItem("Headgear"), "Vrok_Varsity_Headgear");
    EXPECT_EQ(StoredText("Outfit_Vrok_Headgear"), "Vrok_Hoodie_Headgear") << "a locked hat is not kept";
    EXPECT_TRUE(Showing("ManagedButton HeadGearBuyUpgrade"));
    Tap("Wardrobe BackButton");
    world.StepSeconds(0.5f);
    // Leaving dresses the character from the stored choices again, so the hat that was tried on
    // comes off and the purse is untouched.
    EXPECT_EQ(characters->WornItem("Headgear"), "Vrok_Hoodie_Headgear");
    EXPECT_EQ(Stored("Currency_Coins"), kCoins);
}

TEST_F(WardrobeTest, AnotherCharactersOutfitIsBoughtAndKeptUnderItsName) {
    characters->InitCharacter(1, true);
    Character& wardrobe = OpenWardrobe();
    Tap("NavButton Right");
    world.StepSeconds(0.5f);
    Centre(wardrobe, Panel::Gear, "Gear", "Ferraz_Aviator");
    EXPECT_EQ(characters->WornItem("Torso"), "Ferraz_Aviator_Torso");
    EXPECT_EQ(TextOf("ManagedLabel GearName"), "Aviator");
    Tap("ManagedButton GearBuyUpgrade");
    EXPECT_TRUE(Owns("Ferraz_Aviator"));
    // Choices are keyed by character name, so buying for Ferraz must leave the key for Vrok as it
    // was.
    EXPECT_EQ(StoredText("Outfit_Ferraz_Gear"), "Ferraz_Aviator");
    EXPECT_EQ(StoredText("Outfit_Vrok_Gear"), "Vrok_Hoodie");
    ASSERT_NE(wardrobe.CurrentUpgrade(Panel::Gear), nullptr);
    EXPECT_EQ(wardrobe.CurrentUpgrade(Panel::Gear)->Name.value_or(""), "Ferraz_Aviator_Feet");
    // 20,000 - 2,500 = 17,500: one charge for the outfit, and its pieces are still to be bought.
    EXPECT_EQ(Stored("Currency_Coins"), kCoins - 2500);
}

TEST_F(WardrobeTest, AShortfallChargesNothingAndOffersMore) {
    // Set after the fixture's 20,000 and before the wardrobe opens. The board costs more than 100,
    // so the purchase is refused.
    game::User::Instance()->SetSetting(game::StoreManager::kCoinsKey, 100);
    Character& wardrobe = OpenWardrobe();
    Centre(wardrobe, Panel::Skateboard, "Skateboard", "SkateboardCactus");
    Tap("ManagedButton SkateboardBuyUpgrade");
    EXPECT_FALSE(Owns("SkateboardCactus"));
    EXPECT_EQ(Stored("Currency_Coins"), 100);
    EXPECT_TRUE(Showing("NeedMorePopup"));
    // The board is tried on when it is centred, but the refused purchase must not store it as the
    // player's choice.
    EXPECT_EQ(StoredText("Outfit_Vrok_Skateboard"), "SkateboardClassic");
}

// How the buy button presents each kind of price.
TEST_F(WardrobeTest, TheBuyButtonShowsEachKindOfPrice) {
    using namespace test::catalogue;
    Character& wardrobe = OpenWardrobe();
    engine::Transform& button = Find("ManagedButton SkateboardBuyUpgrade")->GetTransform();
    // One kind of price and what the button must show for it. A null text means that the label has
    // to be active but its words are not compared.
    struct Case {
        const char* what;
        ItemPtr item;
        bool buttonShows;
        const char* label;
        const char* text;
    };
    // Makes an item with a single cost that is not part of the shipped catalogue. The ids differ
    // from case to case, so that buying one later does not make another count as owned.
    auto make = [](int32_t id, Cost cost) {
        auto item = std::make_shared<StoreItem>();
        item->ItemId = id;
        item->Name = "Test";
        item->ItemEnabled = true;
        item->Costs = std::vector<Cost>{std::move(cost)};
        return item;
    };
    ItemPtr discounted = make(9901, Coins(1000));
    // Half off: 1,000 coins become 500, which is shown in the discount label and not in the plain
    // cost label.
    discounted->SetDiscountedCosts(0.5f, 0);
    const std::vector<Case> cases = {
        {"coins", make(9902, Coins(700)), true, "Label Cost", "700"},
        {"gems", make(9903, Gems(12)), true, "Label Cost", "12"},
        {"nothing", make(9904, Coins(0)), true, "LabelFree", nullptr},
        {"a discount", discounted, true, "Label DiscountCost", "500"},
        {"tokens", make(9905, Tokens(20)), false, "Label Tokens", "0/20"},
    };
    // The same button serves every case in turn, so each call must set the right state whatever
    // the case before left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The result tells whether the item is owned: false for these unbought ones, true for the
        // bought one below. A token price hides the button too, so a hidden button alone does not
        // mean owned.
        EXPECT_FALSE(wardrobe.SetButtonDetails(&button, c.item, &Character::Skateboard_BuyCallback));
        EXPECT_EQ(button.GetSceneObject().IsActiveSelf(), c.buttonShows);
        EXPECT_TRUE(Find(c.label)->IsActiveSelf());
        if (c.text) EXPECT_EQ(TextOf(c.label), c.text);
    }
    auto owned = make(9906, Coins(50));
    // Bought directly by id, with no charge, since only the owned state matters here. The button
    // is then hidden because there is nothing left to sell.
    game::User::Instance()->Purchase(owned->ItemId);
    EXPECT_TRUE(wardrobe.SetButtonDetails(&button, owned, &Character::Skateboard_BuyCallback));
    EXPECT_FALSE(button.GetSceneObject().IsActiveSelf());
}

TEST_F(WardrobeTest, AnUpgradeRowsInfoButtonShowsThenHidesItsTooltip) {
    Character& wardrobe = OpenWardrobe();
    Tap("NavButton Right");
    world.StepSeconds(0.5f);
    Tap("Upgrade_0");
    EXPECT_TRUE(wardrobe.TooltipShows());
    EXPECT_EQ(wardrobe.TooltipIndex(), 0);
    // The expected text is built from the localised pattern, so the test holds in any language.
    // The pattern is known only at run time, which is why fmt::runtime wraps it; the 10 is the
    // percentage of the Feet power.
    EXPECT_EQ(TextOf("ManagedLabel GearTooltip"),
              fmt::format(fmt::runtime(game::LocalisationManager::Text("OutfitPower_MagnetTimer")), 10));
    Shoot("wardrobe-tooltip");
    // A tap on another row works in two stages: the open tooltip hides at once, then comes back
    // for the new row about half a second later. That is why the same tap is checked before and
    // after a wait.
    Tap("Upgrade_1");
    EXPECT_FALSE(wardrobe.TooltipShows()) << "another row hides it first";
    world.StepSeconds(0.5f);
    EXPECT_TRUE(wardrobe.TooltipShows()) << "and shows it again for that row";
    EXPECT_EQ(wardrobe.TooltipIndex(), 1);
    // Lets the tooltip finish opening, so that the next tap counts as closing it. With none open
    // the index is -1.
    world.StepSeconds(0.5f);
    Tap("Upgrade_1");
    world.StepSeconds(0.5f);
    EXPECT_FALSE(wardrobe.TooltipShows());
    EXPECT_EQ(wardrobe.TooltipIndex(), -1);
}

TEST_F(WardrobeTest, AnUpgradeRowOfAPowerWithNoIconShowsNoneRatherThanAnother) {
    // The chase's and the board cooldown's powers have no icon of their own.
    auto& table = game::OutfitPowerManager::Instance()->m_OutfitPowers;
    const auto feet =
        std::ranges::find(table, std::string("Vrok_Hoodie_Feet"), &game::OutfitPowerManager::OutfitPower::m_Name);
    ASSERT_NE(feet, table.end());
    // Changed before the wardrobe is opened, so that the row is filled from the new type. Only the
    // type changes; the amount stays, which is why the label still reads "+10%".
    feet->m_PowerType = game::OutfitPowerManager::eOutfitPower::MorgwenTimer;
    OpenWardrobe();
    Tap("NavButton Right");
    world.StepSeconds(0.5f);
    EXPECT_FALSE(Find("Upgrade_0")->FindChild("UpgradePoint_SpritePower")->IsActiveSelf());
    EXPECT_EQ(TextOf("Upgrade_0/UpgradePoint_AmountLabel"), "+10%");
    EXPECT_TRUE(Find("Upgrade_1")->FindChild("UpgradePoint_SpritePower")->IsActiveSelf())
        << "the next row has its icon";
}

TEST_F(WardrobeTest, TheMenusCarouselListsTheCharactersAndTheOneItRestsOnIsBuiltStoredAndRun) {
    ASSERT_TRUE(Showing("CharacterSelect")) << "with several characters the carousel shows";
    for (std::string_view entry : {"Character_490", "Character_491", "Character_492"}) {
        engine::SceneObject* tile = Find(entry);
        ASSERT_NE(tile, nullptr) << entry;
        EXPECT_TRUE(tile->FindChild("Thumbnail")->IsActiveSelf()) << entry << " shows its picture";
        EXPECT_FALSE(tile->FindChild("Sprite Locked")->IsActiveSelf()) << entry << " is free to pick";
    }
    // A local x of 0 is the carousel's resting place, so this tile is the centred one.
    EXPECT_FLOAT_EQ(Find("Character_490")->GetTransform().GetLocalPosition().x, 0) << "it rests on Vrok, who stands";
    Shoot("menu-characters");

    // A swipe that comes to rest on Ferraz builds him, stores the choice and runs with him.
    Find("CharacterSelect")
        ->Find("Scroll/Grid")
        ->GetComponent<game::BKGridWrap>()
        ->CenterOnChild(std::string_view("Character_491"));
    // Time for the carousel to come to rest and for the character to be built. The choice takes
    // effect without a tap on the tile.
    world.StepSeconds(2);
    EXPECT_EQ(characters->CharacterIndex(), 1);
    EXPECT_EQ(characters->CharacterName(), "Ferraz");
    // Stored as an index, not a name: 1 is Ferraz.
    EXPECT_EQ(Stored("Outfit_Character"), 1);
    EXPECT_EQ(characters->WornItem("Torso"), "Ferraz_Track_Torso") << "dressed in his stored look";
    Tap("PlayButton");
    world.StepSeconds(3);
    EXPECT_NE(controller->state(), GameController::State::MainMenu);
    EXPECT_EQ(characters->CharacterName(), "Ferraz");
}

TEST_F(WardrobeTest, AnOutfitIsCompleteOnceEachPieceWithAPowerIsOwnedOrFreeForThatCharacter) {
    // Outfits are reported by their short name, "Hoodie", without the character's name, so the
    // character's index has to be passed along to tell one's outfit from another's.
    const auto complete = [this](int32_t character) {
        const std::vector<std::string> outfits = characters->FindFullOwnedOutfits(character, 2, false);
        return std::ranges::find(outfits, "Hoodie") != outfits.end();
    };
    EXPECT_FALSE(complete(0));
    const auto* store = game::StoreManager::Instance().Get();
    for (auto [front, item] :
         {std::pair{"Feet", "Vrok_Hoodie_Feet"}, {"Legs", "Vrok_Hoodie_Legs"}, {"Torso", "Vrok_Hoodie_Torso"}}) {
        // Bought straight through the user store by id, without charge or screen, because the test
        // is about ownership and not about the shop.
        game::User::Instance()->Purchase(store->FindItemName(front, item)->ItemId);
    }
    EXPECT_FALSE(complete(0)) << "the hat's power piece is still missing";
    // The hat's power sits on its upgrade and not on the hat, so this is the fourth piece that the
    // outfit needs.
    game::User::Instance()->Purchase(store->FindItemName("Headgear", "Vrok_Hoodie_Headgear_Upgrade1")->ItemId);
    EXPECT_TRUE(complete(0));
    EXPECT_FALSE(complete(1)) << "the pieces are Vrok's";
}

// Every playable character's wardrobe as shipped: a default and at least three more outfits, each whole. An outfit
// sells its three pieces and its hat, the hat has the upgrade that carries its power, each piece and the upgrade has
// a power of its own kind, listed together so that a complete outfit is found, the wardrobe finds a model and a
// texture for every piece it puts on, and the outfit and its hat have a name in every language that we ship.
TEST_F(WardrobeTest, EveryCharacterHasAtLeastFourWholeOutfits) {
    const auto* store = game::StoreManager::Instance().Get();
    const auto* powers = game::OutfitPowerManager::Instance().Get();
    ASSERT_TRUE(store && powers);
    // Held in a local so that the front stays reachable while its item list is used by reference
    // below.
    const auto gear = store->FindStoreFront("Gear");
    if (!gear) FAIL() << "no outfits on sale";
    const auto& outfitsOnSale = gear->Items;
    if (!outfitsOnSale) FAIL() << "no outfits on sale";
    std::vector<std::pair<std::string, engine::Json>> languages;
    for (const char* code : {"en", "de", "es", "fr", "pt_br"}) {
        // A missing file becomes an empty text, reported here, and then an empty Json. The name
        // checks further down fail for that language instead of reading something absent.
        const std::string text = world->GetResources().ReadFile(fmt::format("Strings/{}.json", code)).value_or("");
        EXPECT_FALSE(text.empty()) << code;
        languages.emplace_back(code, engine::Json::Parse(text).value_or(engine::Json()));
    }
    const auto& names = CharacterManager::CharacterNames();
    for (size_t c = 0; c < names.size(); ++c) {
        const std::string character(names[c]);
        size_t outfits = 0;
        for (const auto& item : *outfitsOnSale) {
            if (!game::StoreItemExtensions::CheckCharacter(*item, character)) continue;
            const std::string outfit = item->Name.value_or("");
            SCOPED_TRACE(outfit);
            // Hidden outfits count as well, since the test looks at what is shipped and not at
            // what has a tile.
            ++outfits;
            // Gathered per outfit: the power types met so far, and the places of its powers in the
            // table.
            std::set<game::OutfitPowerManager::eOutfitPower> kinds;
            std::vector<size_t> listed;
            // The upgrade is sold on the "Headgear" front next to the hat itself, so that front
            // comes up twice.
            for (const auto& [front, piece] : {std::pair{"Feet", outfit + "_Feet"},
                                               {"Legs", outfit + "_Legs"},
                                               {"Torso", outfit + "_Torso"},
                                               {"Headgear", outfit + "_Headgear"},
                                               {"Headgear", outfit + "_Headgear_Upgrade1"}}) {
                const auto found = store->FindItemName(front, piece);
                ASSERT_NE(found, nullptr) << piece << " is not on sale";
                EXPECT_TRUE(game::StoreItemExtensions::CheckCharacter(*found, character)) << piece;
                // The upgrade is not something to wear, so it has no files. A worn piece needs
                // both, for example "Characters/Vrok/Torso/Vrok_Hoodie_Torso.json" and the same
                // path ending in "_Col.png".
                if (!piece.ends_with("_Upgrade1")) {
                    const std::string path = fmt::format("Characters/{}/{}/{}", character, front, piece);
                    EXPECT_TRUE(world->GetResources().ReadFile(path + ".json")) << path;
                    EXPECT_TRUE(world->GetResources().ReadFile(path + "_Col.png")) << path;
                }
                // The hat carries no power of its own; its upgrade does. Passing over it leaves
                // four powers per outfit.
                if (front == std::string_view("Headgear") && !piece.ends_with("_Upgrade1")) continue;
                const auto* power = powers->GetPower(piece);
                ASSERT_NE(power, nullptr) << piece << " has no power";
                // Inserting a type that is already in the set gives false, which marks a second
                // piece with the same power.
                EXPECT_TRUE(kinds.insert(power->m_PowerType).second) << piece << " repeats a power of its outfit";
                // The difference of the two pointers is the entry's index. This works because
                // GetPower returns a pointer into m_OutfitPowers itself and not to a copy.
                listed.push_back(static_cast<size_t>(power - powers->m_OutfitPowers.data()));
            }
            std::ranges::sort(listed);
            // Four neighbours such as 8, 9, 10 and 11 give 11 - 8 = 3, which is 4 - 1. Any entry
            // of another outfit between them makes the difference larger.
            EXPECT_EQ(listed.back() - listed.front(), listed.size() - 1) << "the outfit's powers are listed together";
            for (const auto& [code, strings] : languages) {
                // The string keys are the item names themselves, so a new outfit needs two entries
                // in each language file.
                for (const std::string& key : {outfit, outfit + "_Headgear"}) {
                    const engine::Json* text = strings.Find(key);
                    EXPECT_TRUE(text && !text->AsString().empty()) << key << " has no name in " << code;
                }
            }
        }
        EXPECT_GE(outfits, 4u) << character << " has a default and at least three more outfits";
    }
}

/// An outfit bought whole by taps in its character's wardrobe, and the power that its shoes give in a run.
struct BoughtOutfit {
    int32_t character;
    const char* gear;
    const char* name;  // in English, as the info window shows it
    float (*power)(const game::OutfitPowerManager&);
    float factor;
};

// GoogleTest finds this by argument-dependent lookup and prints the gear name in a failure;
// without it the struct would appear as raw bytes.
void PrintTo(const BoughtOutfit& outfit, std::ostream* out) {
    *out << outfit.gear;
}

// Takes the started game from WardrobeTest and its parameter from the interface, so each outfit
// gets a freshly loaded game and full purses.
class WardrobeOutfitTest : public WardrobeTest, public testing::WithParamInterface<BoughtOutfit> {
protected:
    /// What an item costs, in coins and in gems.
    static std::pair<int32_t, int32_t> Price(std::string_view front, std::string_view name) {
        using namespace game::TamNetClient::Rumblerun2::StoreItems;
        const auto item = game::StoreManager::Instance()->FindItemName(front, name);
        // An unknown item, one with no cost and one with another kind of cost all give {0, 0}; the
        // caller expects a sum above 0, so these show up as failures. Only the first cost is read.
        if (!item) return {0, 0};
        const auto& costs = item->Costs;
        if (!costs || costs->empty()) return {0, 0};
        const auto* cost = costs->front().get();
        if (const auto* coins = dynamic_cast<const CoinPackage*>(cost)) return {coins->Coins, 0};
        if (const auto* gems = dynamic_cast<const GemPackage*>(cost)) return {0, gems->Gems};
        return {0, 0};
    }
};

// The outfit, its shoes and its hat are bought by taps, each for exactly its price; back in the menu and into a run,
// the character wears all four pieces and runs with the shoes' power.
TEST_P(WardrobeOutfitTest, IsBoughtWithItsShoesAndHatAndWornInTheNextRun) {
    const BoughtOutfit& outfit = GetParam();
    const std::string gear = outfit.gear;
    // The setup leaves no gems, and some of these items may be priced in them.
    game::User::Instance()->SetSetting(game::StoreManager::kGemsKey, kGems);
    characters->InitCharacter(outfit.character, true);
    const std::string character(characters->CharacterName());
    Character& wardrobe = OpenWardrobe();
    int32_t coins = kCoins;
    int32_t gems = kGems;
    // Keeps the expected balance beside the real one: the tap does the buying, and this subtracts
    // the catalogue price from the local counts. Both purses are compared after the last purchase,
    // so one charged twice or in the wrong currency is seen there.
    auto pay = [&](std::string_view front, std::string_view item) {
        const auto [c, g] = Price(front, item);
        EXPECT_GT(c + g, 0) << item << " has a price";
        coins -= c;
        gems -= g;
    };

    Tap("NavButton Right");
    world.StepSeconds(0.5f);
    Centre(wardrobe, Panel::Gear, "Gear", gear);
    EXPECT_EQ(characters->WornItem("Torso"), gear + "_Torso") << "tried on at once";
    EXPECT_EQ(TextOf("ManagedLabel GearName"), outfit.name);
    Tap("ManagedButton GearBuyUpgrade");
    pay("Gear", gear);
    EXPECT_TRUE(Owns(gear));
    EXPECT_EQ(StoredText(fmt::format("Outfit_{}_Gear", character)), gear);
    ASSERT_NE(wardrobe.CurrentUpgrade(Panel::Gear), nullptr);
    // Once the outfit is owned, the same button offers its pieces, beginning with the shoes.
    EXPECT_EQ(wardrobe.CurrentUpgrade(Panel::Gear)->Name.value_or(""), gear + "_Feet");
    Tap("ManagedButton GearBuyUpgrade");
    pay("Feet", gear + "_Feet");
    EXPECT_TRUE(Owns(gear + "_Feet"));
    Shoot(fmt::format("wardrobe-{}", gear));

    Tap("NavButton Top");
    world.StepSeconds(0.5f);
    Centre(wardrobe, Panel::Headgear, "Headgear", gear + "_Headgear");
    EXPECT_EQ(characters->WornItem("Headgear"), gear + "_Headgear");
    Tap("ManagedButton HeadGearBuyUpgrade");
    pay("Headgear", gear + "_Headgear");
    EXPECT_TRUE(Owns(gear + "_Headgear"));
    EXPECT_EQ(StoredText(fmt::format("Outfit_{}_Headgear", character)), gear + "_Headgear");
    EXPECT_EQ(Stored("Currency_Coins"), coins);
    EXPECT_EQ(Stored("Currency_Gems"), gems);

    Tap("Wardrobe BackButton");
    world.StepSeconds(0.5f);
    Tap("PlayButton");
    world.StepSeconds(3);
    EXPECT_NE(controller->state(), GameController::State::MainMenu);
    // The legs are worn although their piece was not bought: owning the outfit is enough to wear
    // it, and buying a piece adds its power.
    for (const char* slot : {"Torso", "Legs", "Feet", "Headgear"}) {
        EXPECT_EQ(characters->WornItem(slot), fmt::format("{}_{}", gear, slot)) << slot;
    }
    // The factor is the whole multiplier, so 1.15 means fifteen percent more. It is read in the
    // run, after the outfit has been put on from the stored choices.
    EXPECT_FLOAT_EQ(outfit.power(*game::OutfitPowerManager::Instance()), outfit.factor) << "the shoes' power";
    Shoot(fmt::format("run-{}", gear));
}

// One run of the test per outfit. The last argument names each run after its gear, so gear names
// must be unique here and hold nothing but letters, digits and underscores, as GoogleTest demands
// of test names.
INSTANTIATE_TEST_SUITE_P(
    LaterOutfits, WardrobeOutfitTest,
    testing::Values(
        BoughtOutfit{0, "Vrok_Racer", "Street Racer",
                     [](const game::OutfitPowerManager& p) { return p.PickupPower(game::ePickups::Skateboard); },
                     1.15f},
        BoughtOutfit{0, "Vrok_Slicker", "Rain Slicker",
                     [](const game::OutfitPowerManager& p) { return p.PickupPower(game::ePickups::DoubleJump); },
                     1.15f},
        BoughtOutfit{1, "Ferraz_Chef", "Chef", [](const game::OutfitPowerManager& p) { return p.ManualPower(); }, 1.2f},
        BoughtOutfit{1, "Ferraz_Conductor", "Conductor",
                     [](const game::OutfitPowerManager& p) { return p.PickupPower(game::ePickups::Rocket); }, 1.2f},
        BoughtOutfit{2, "Monkey_Temple", "Temple Robe",
                     [](const game::OutfitPowerManager& p) { return p.PickupPower(game::ePickups::DoubleJump); },
                     1.15f},
        BoughtOutfit{2, "Monkey_Stage", "Stage Costume",
                     [](const game::OutfitPowerManager& p) { return p.PickupPower(game::ePickups::ScoreMultiplier); },
                     1.2f}),
    [](const testing::TestParamInfo<BoughtOutfit>& info) { return std::string(info.param.gear); });

}  // namespace

/// The rectangle a widget covers, in screen units from the screen's middle: (left, bottom, right, top).
glm::vec4 WidgetRoom(const engine::UIRoot& root, const engine::SceneObject* object) {
    const engine::Widget* widget = object ? object->GetComponent<engine::Widget>().Get() : nullptr;
    // A missing object or one without a widget gives an empty rectangle at the middle. Callers can
    // tell it apart because its right edge is not beyond its left.
    if (!widget) return glm::vec4(0);
    // Starts inside out, so that the first corner replaces all four values. Corners (-100, 20) and
    // (50, 80) then end as left -100, bottom 20, right 50, top 80.
    glm::vec4 room(1e9f, 1e9f, -1e9f, -1e9f);
    for (const glm::vec3& corner : widget->GetWorldCorners()) {
        const glm::vec3 units = root.GetTransform().InverseTransformPoint(corner);
        room = glm::vec4(glm::min(glm::vec2(room), glm::vec2(units)),
                         glm::max(glm::vec2(room.z, room.w), glm::vec2(units)));
    }
    return room;
}

TEST_F(WardrobeTest, EachInfoWindowKeepsToTheLeftEdgeClearOfTheCoinCounterOnEveryShapeOfScreen) {
    if (!Ready()) return;
    OpenWardrobe();
    for (const glm::ivec2 shape : {glm::ivec2(1280, 720), glm::ivec2(800, 600), glm::ivec2(2560, 1080)}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.x, shape.y));
        // Changed with the wardrobe already open, so the windows must move to their new places by
        // themselves; the step afterwards gives the layout time to do so.
        world->GetSystem<engine::RenderSystem>()->SetScreenSize(shape.x, shape.y);
        world.StepSeconds(0.5f);
        // Visited in this order because each pass starts on the boards, whose window is open
        // without a tap.
        const struct {
            const char* nav;  // the button that opens the window, none for the first
            const char* frame;
        } windows[] = {{nullptr, "Skateboard InfoWindow"},
                       {"NavButton Right", "Outfit InfoWindow"},
                       {"NavButton Top", "Accessory InfoWindow"}};
        for (const auto& window : windows) {
            if (window.nav) {
                Tap(window.nav);
                world.StepSeconds(1);
            }
            const engine::SceneObject* frame = Find(window.frame);
            ASSERT_NE(frame, nullptr) << window.frame;
            const glm::vec4 panel = WidgetRoom(*root, frame->Find("Anchor/Window/Frame"));
            const glm::vec4 coins = WidgetRoom(*root, Find("Wardrobe Coins"));
            // An empty rectangle would pass the comparisons below without meaning anything, so
            // both must have some width first.
            ASSERT_GT(panel.z, panel.x) << window.frame << " shows no frame";
            ASSERT_GT(coins.z, coins.x) << "the wardrobe shows no coin counter";
            // Two rectangles are apart if one lies wholly above, below, right or left of the
            // other. Any one of the four is enough, and touching edges count as apart.
            EXPECT_TRUE(coins.y >= panel.w || coins.w <= panel.y || coins.x >= panel.z || coins.z <= panel.x)
                << "the coin counter (" << coins.y << " to " << coins.w << ") lies under " << window.frame << " ("
                << panel.y << " to " << panel.w << ")";
            // The screen is 720 units high on every shape, and its width follows the ratio: half
            // of it is 640 units at 1280x720, 480 at 800x600 and about 853 at 2560x1080.
            const float halfHeight = 360,
                        halfWidth = halfHeight * static_cast<float>(shape.x) / static_cast<float>(shape.y);
            EXPECT_GE(coins.y, -halfHeight) << "the coin counter runs off the bottom";
            // The window keeps to the left edge on every shape, as the back button and the counter do.
            EXPECT_GE(panel.x, -halfWidth) << window.frame << " runs off the left edge";
            // Together with the check above, this puts the frame's left edge between 0 and 40
            // units from the screen's left edge.
            EXPECT_LE(panel.x + halfWidth, 40)
                << window.frame << " stands " << panel.x + halfWidth << " units from the left edge";
        }
        // The next shape starts with the board window and no tap, so the wheel has to be back
        // there.
        Tap("NavButton Bottom");  // back to the boards
        world.StepSeconds(1);
    }
}

// True when a gap separates the rectangles on either axis, each given as left, bottom, right, top.
// Shared edges count as apart: (0, 0, 10, 10) and (10, 0, 20, 10) do not overlap.
bool Apart(const glm::vec4& a, const glm::vec4& b) {
    return a.x >= b.z || b.x >= a.z || a.y >= b.w || b.y >= a.w;
}

TEST_F(WardrobeTest, AnInfoWindowsLongNameShrinksLeftOfItsOwnedMark) {
    if (!Ready()) return;
    OpenWardrobe();
    Tap("NavButton Top");
    world.StepSeconds(1);
    const engine::SceneObject* window = Find("Accessory InfoWindow");
    ASSERT_NE(window, nullptr);
    engine::SceneObject* name = window->Find("Anchor/Window/Frame/ManagedLabel HeadGearName");
    ASSERT_NE(name, nullptr);
    // Set on the label directly, so that the longest case is tried without changing the game's
    // language. The step then lets the label fit its text before it is measured.
    name->GetComponent<engine::Label>()->SetText("Casquette turquoise");  // the French name of the teal cap
    world.StepSeconds(0.1f);
    const glm::vec4 mark = WidgetRoom(*root, window->Find("Anchor/Window/Sticker"));
    const glm::vec4 text = WidgetRoom(*root, name);
    // The mark shows when the item on the wheel is owned, as the hat worn on opening is. Without
    // it there would be no edge to compare the name with.
    ASSERT_GT(mark.z, mark.x) << "the owned-mark is not showing";
    // Compares the name's right edge with the mark's left edge; a name that did not shrink would
    // reach past it.
    EXPECT_LE(text.z, mark.x) << "the name (to " << text.z << ") runs under the owned-mark (from " << mark.x << ")";
}

TEST_F(WardrobeTest, TheHatWheelKeepsClearOfTheTitleAndTheInfoWindowOnEveryShapeOfScreen) {
    if (!Ready()) return;
    OpenWardrobe();
    Tap("NavButton Top");
    // The wheel slides in when its window opens, so it gets a full second before the first shape
    // is measured.
    world.StepSeconds(1);
    // 16:10 and 3:2 lie between 4:3, where the wheel shrinks and drops, and 16:9, where it keeps its size.
    for (const glm::ivec2 shape : {glm::ivec2(800, 600), glm::ivec2(1080, 720), glm::ivec2(1280, 800),
                                   glm::ivec2(1280, 720), glm::ivec2(2560, 1080)}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.x, shape.y));
        world->GetSystem<engine::RenderSystem>()->SetScreenSize(shape.x, shape.y);
        world.StepSeconds(0.5f);
        const engine::SceneObject* top = Find("CharacterScreenTop");
        const engine::SceneObject* header = Find("CharacterHeader");
        const engine::SceneObject* window = Find("Accessory InfoWindow");
        ASSERT_TRUE(top && header && window);
        // The wheel is measured by its backing and the window by its frame, so the comparison
        // covers the whole drawn areas and not just the tiles or the text.
        const glm::vec4 wheel = WidgetRoom(*root, top->Find("Holder/Slide/Back"));
        const glm::vec4 title = WidgetRoom(*root, header->Find("Title"));
        const glm::vec4 frame = WidgetRoom(*root, window->Find("Anchor/Window/Frame"));
        ASSERT_GT(wheel.z, wheel.x) << "the hat wheel is not showing";
        EXPECT_TRUE(Apart(wheel, title)) << "the hat wheel (" << wheel.x << ", " << wheel.w
                                         << ") runs under the title (" << title.z << ", " << title.y << ")";
        EXPECT_TRUE(Apart(wheel, frame)) << "the hat wheel (" << wheel.x << ", " << wheel.y
                                         << ") covers the info window (" << frame.z << ", " << frame.w << ")";
        // Nor does it touch the top edge, which it comes nearest at full size, on the widest screens.
        constexpr float kHalfHeight = 360, kTopMargin = 12;
        // The screen's top edge is at 360 units, so the wheel's top may reach 360 - 12 = 348 at
        // most.
        EXPECT_LE(wheel.w, kHalfHeight - kTopMargin) << "the hat wheel's top (" << wheel.w << ") touches the top edge";
    }
}
