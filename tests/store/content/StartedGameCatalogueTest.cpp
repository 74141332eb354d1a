// The game scene started as a player starts it: by the time the main menu shows, the store holds the shipped
// catalogue, so a run and the menus find their items.
#include <gtest/gtest.h>

#include "backend/store/StoreMessages.h"
#include "core/save/User.h"
#include "run/flow/GameController.h"
#include "store/core/StoreManager.h"
#include "support/TestWorld.h"
#include "ui/screens/BackKey.h"

namespace {

using game::GameController;
using game::StoreManager;

TEST(StartedGameCatalogueTest, TheMainMenuFindsTheShippedCatalogueInTheStore) {
    test::TestWorld world(test::TestWorld::WithSystems());
    if (!world->GetResources().ReadFile("Scenes/Game.json")) GTEST_SKIP() << "no baked content";
    game::BackKey::Attach(*world);
    world.Make<game::User>("Store");
    world->LoadScene("Scenes/Game.json");
    world.Step();
    GameController* controller = GameController::Instance().Get();
    ASSERT_NE(controller, nullptr);
    for (int frame = 0; frame < 240 && controller->state() != GameController::State::MainMenu; ++frame) world.Step();
    ASSERT_EQ(controller->state(), GameController::State::MainMenu);

    StoreManager* store = StoreManager::Instance().Get();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->StoreFrontList().has_value());
    for (const char* front : {"Boosts", "Upgrades", "Currency", "BoostIAP", "Discounts", "Misc"}) {
        EXPECT_NE(store->FindStoreFront(front), nullptr) << front;
    }
    EXPECT_NE(store->FindItemName("Boosts", "Skateboard_1"), nullptr);
    EXPECT_NE(store->FindItemName("Upgrades", "Rocket"), nullptr);
    EXPECT_NE(store->FindItemName("Currency", "Coins_1"), nullptr);
}

}  // namespace
