/*
 * Sets up a game controller, a pickup manager that knows two kinds of 4 s pickups, and the boost
 * controller under test, then puts the game in Endless. The tests fire pickups through the manager
 * or call the boost controller directly, and read back its cooldown for sky objects, its count of
 * start boosts and its placement state. The world has no track, so placement after a start boost
 * stays pending.
 */
#include "run/boost/BoostPickupController.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "run/pickups/PickupManager.h"
#include "support/TestWorld.h"

namespace {

using game::BoostPickupController;
using game::ePickups;

class BoostPickupControllerTest : public ::testing::Test {
protected:
    BoostPickupControllerTest() {
        controller = &world.Make<game::GameController>("Game");
        pickups = &world.Make<game::PickupManager>("Pickups");
        for (auto [name, kind] :
             {std::pair{"Pickup_BoostStart", ePickups::BoostStart}, std::pair{"Pickup_Rocket", ePickups::Rocket}}) {
            game::Pickup pickup;
            pickup.m_Name = name;
            pickup.m_Type = kind;
            pickup.m_Duration = 4;
            pickups->m_Pickups.push_back(pickup);
        }
        boost = &world.Make<BoostPickupController>("Boost");
        world.Step();
        controller->SetState(game::GameController::State::Endless);
    }

    test::TestWorld world;
    game::GameController* controller = nullptr;
    game::PickupManager* pickups = nullptr;
    BoostPickupController* boost = nullptr;
};

TEST_F(BoostPickupControllerTest, SkyObjectsStayThreeSecondsAfterARocket) {
    pickups->OnPickup({}, "Pickup_Rocket", true);
    world.StepSeconds(2);
    EXPECT_FLOAT_EQ(boost->skyCoinCoolDown, 3) << "held while the rocket runs";
    // With the 2 s before, 4.1 s have run and the 4 s rocket is over by about 0.1 s. Some 2.9 s of
    // the cooldown are left, which the next 3 s use up.
    world.StepSeconds(2.1f);
    EXPECT_FALSE(pickups->Boosting());
    EXPECT_TRUE(boost->shouldShowSkyCoins());
    world.StepSeconds(3);
    EXPECT_FALSE(boost->shouldShowSkyCoins());
}

TEST_F(BoostPickupControllerTest, EachStartBoostCountsAndWaitsToPlaceItsPickupsUntilTheRunEnds) {
    pickups->OnPickup({}, "Pickup_BoostStart", true);
    pickups->OnPickup({}, "Pickup_BoostStart", true);
    EXPECT_EQ(boost->startBoostCount(), 2);
    EXPECT_EQ(boost->pickupState(), BoostPickupController::PickupState::PendingPlacement);
    EXPECT_FALSE(boost->isBoostEndDecided()) << "no track to stretch the flight to yet";

    // The handler is called directly, so the game controller itself stays in Endless and just the
    // boost controller is told of the death.
    boost->OnGameStateBegan(game::GameController::State::Endless, game::GameController::State::Death);
    EXPECT_EQ(boost->startBoostCount(), 0);
    EXPECT_EQ(boost->pickupState(), BoostPickupController::PickupState::Done);
}

TEST_F(BoostPickupControllerTest, KindsWithoutAModelAreLeftOutOfThePickupSets) {
    boost->boostPickups[0].pickups = {ePickups::Magnet};
    boost->InitPickupPathPool();
    EXPECT_TRUE(world.Log().Contains(
        engine::LogLevel::Error, "BoostPickupController requires pickups with models! Magnet did not have a model"));
    // The one kind in the set was dropped, so the path comes back empty.
    EXPECT_EQ(boost->GetNextPickupPath(1), "");
}

}  // namespace
