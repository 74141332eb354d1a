// Where the game scene collects pickups: the collection box rides with the runner's height, so the coins of a jump
// arc, a roof or the rocket's sky lines are taken as he passes through them.
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"
#include "support/GameScreens.h"

namespace {

class PickupReachSceneTest : public test::GameScreens {};

TEST_F(PickupReachSceneTest, TheCollectionBoxFliesWithTheRunnerOnTheRocket) {
    EnterMenu();
    controller->GameIntro();
    controller->StartEndless();
    world.StepSeconds(1);
    game::PickupManager& pickups = *game::PickupManager::Instance();
    const game::VrokController& player = *game::VrokController::Instance();
    ASSERT_NE(pickups.m_PickupCollection.Get(), nullptr);
    ASSERT_NE(pickups.m_MagnetTransform.Get(), nullptr);

    pickups.OnPickup({}, "Pickup_Rocket", true);
    world.StepSeconds(2);
    ASSERT_TRUE(pickups.Boosting());
    const float flying = player.m_VrokTransform->GetPosition().y;
    EXPECT_GT(flying, 10) << "the rocket has climbed to the sky coins";
    EXPECT_NEAR(pickups.m_PickupCollection->GetPosition().y, flying, 0.5f);
    EXPECT_NEAR(pickups.m_MagnetTransform->GetPosition().y, flying, 0.5f);
}

}  // namespace
