/*
 * Checks the functions that read an item's rewards and name: who can wear it, whether the device
 * shows it, and which icon, texture and text id it gets. Items are mostly built in place; the
 * references test alone needs a filled store, because a reference names its target by front and
 * item and has to be looked up.
 */
#include "store/core/StoreItemExtensions.h"

#include <gtest/gtest.h>

#include "store/StoreCatalogue.h"
#include "store/core/StoreFrontExtensions.h"
#include "store/core/StoreManager.h"
#include "support/TestWorld.h"

namespace {

using namespace game::StoreItemExtensions;
using namespace test::catalogue;

TEST(StoreItemExtensionsTest, CharactersComeFromTagsAndReferencesOnceEach) {
    test::TestWorld world;
    game::StoreManager& store = world.Make<game::StoreManager>();
    store.InitStore(std::vector<FrontPtr>{
        Front("Gear", {Item(1, "Pack", Gems(1), {Tag("Ferraz"), Tag("Vrok"), Reference("Gear", "Other")}),
                       Item(2, "Other", Gems(1), {Tag("Ferraz"), Reference("Gear", "Pack")})})});
    const auto pack = store.FindItemName("Pack");
    // Pack and Other refer to each other, so the walk must end by itself. Ferraz is 1 and Vrok 0;
    // the second Ferraz, reached through Other, adds no entry.
    EXPECT_EQ(GetCharacters(*pack), (std::vector<eAvatar>{1, 0}));
    EXPECT_TRUE(HasKnownCharacters(*pack));
    EXPECT_TRUE(CheckCharacter(*pack, "Vrok"));
    // Rewards without a character tag fit nobody, while an item with no rewards at all fits
    // everybody.
    EXPECT_FALSE(CheckCharacter(*Item(3, "Coins", Gems(1), {CoinReward(5)}), "Vrok"));
    EXPECT_TRUE(CheckCharacter(*Item(3, "Free", Gems(1), {}), "Vrok"));
}

TEST(StoreItemExtensionsTest, NamesOfIconsThumbnailsAndTexts) {
    EXPECT_EQ(GetSpriteName(*Item(1, "Rocket_1", Coins(1), {})), "Icon_Graphic_Rocket");
    EXPECT_EQ(GetSpriteName(*Item(1, "Coins_3", Coins(1), {})), "Icon_Coins");
    EXPECT_EQ(GetSpriteName(*Item(1, "IAP_FreeChinaCoins", Coins(1), {})), "Icon_coins_stack");
    EXPECT_EQ(GetGenericItemSpriteName(*Item(1, "Rocket_1", Coins(1), {})), "Icon_Rocket_1");
    // A board's path ignores the character number, here 2.
    EXPECT_EQ(GetClothingItemTexturePath(*Item(1, "Skateboard03", Coins(1), {}), 2), "Thumbnails/Skateboard03");
    EXPECT_EQ(GetClothingItemTexturePath(*Item(1, "VrokCharacter_Cool", Coins(1), {}), 0),
              "Characters/Vrok/Thumbnails/VrokCharacter_Cool");
    EXPECT_EQ(GetLocaleId(*Item(1, "FezCharacter_Agent", Coins(1), {})), "FezCharacter");
    EXPECT_EQ(GetLocalisedId("Skateboard02_Upgrade1"), "Skateboard02_Upgrade1");

    EXPECT_TRUE(game::StoreFrontExtensions::IsClothing(*Front("Headgear", {})));
    EXPECT_FALSE(game::StoreFrontExtensions::IsClothing(*Front("Torso", {})));
}

TEST(StoreItemExtensionsTest, AnUndetectedDeviceShowsOnlyMediumTieredItems) {
    test::TestWorld world;  // no detector: the tier is unknown
    EXPECT_TRUE(CheckPerformance(*Item(1, "A", Coins(1), {Tag("Medium")})));
    EXPECT_FALSE(CheckPerformance(*Item(1, "A", Coins(1), {Tag("Low")})));
    // A Medium tag does not help when a High tag stands before it. An item without a tier tag, as
    // below, is shown.
    EXPECT_FALSE(CheckPerformance(*Item(1, "A", Coins(1), {Tag("High"), Tag("Medium")})));
    EXPECT_TRUE(CheckPerformance(*Item(1, "A", Coins(1), {Tag("Vrok")})));
}

}  // namespace
