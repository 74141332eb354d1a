// The game scene started as a player starts it: by the time the main menu shows, the store holds the shipped
// catalogue, so a run and the menus find their items.
#include <gtest/gtest.h>

#include "backend/store/StoreMessages.h"  // IWYU pragma: keep: its records are read through pointers
#include "core/save/User.h"
#include "run/flow/GameController.h"
#include "store/core/StoreManager.h"
#include "support/CapturedLog.h"
#include "support/TestWorld.h"
#include "ui/screens/BackKey.h"

namespace {

using game::GameController;
using game::StoreManager;

class StartedGameCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!world->GetResources().ReadFile("Scenes/Game.json")) GTEST_SKIP() << "no baked content";
        game::BackKey::Attach(*world);
        world.Make<game::User>("Store");
        world->LoadScene("Scenes/Game.json");
        world.Step();
        GameController* controller = GameController::Instance().Get();
        ASSERT_NE(controller, nullptr);
        for (int frame = 0; frame < 240 && controller->state() != GameController::State::MainMenu; ++frame) {
            world.Step();
        }
        ASSERT_EQ(controller->state(), GameController::State::MainMenu);
    }

    test::TestWorld world{test::TestWorld::WithSystems()};
};

TEST_F(StartedGameCatalogueTest, TheMainMenuFindsTheShippedCatalogueInTheStore) {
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

// Every boost for sale is counted into its stock and known to the pickups by its name, as a purchase checks: none
// is bought with an error in the log.
TEST_F(StartedGameCatalogueTest, EveryBoostForSaleIsAPickupThatTheGameKnows) {
    StoreManager* store = StoreManager::Instance().Get();
    ASSERT_NE(store, nullptr);
    const StoreManager::StoreFrontPtr boosts = store->FindStoreFront("Boosts");
    ASSERT_TRUE(boosts && boosts->Items);
    CapturedLog log(world->GetLogger());
    for (const auto& item : *boosts->Items) {
        const std::string name = item->Name.value_or("");
        if (name.starts_with("MysteryBox")) continue;  // opens the mystery box page instead
        store->RewardDispatch("Boosts", item);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << name << ": " << log.Entries().back().text;
        log.Clear();
    }
}

}  // namespace
