// The start boost in the game scene: a flight whose landing falls on an avenue, the piece laid along its own path,
// finds one pickup a lane waiting there at the sky coins' height, drawn from the run's first pickup set, and the
// runner coming down the middle lane takes the middle one.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/boost/BoostPickupController.h"
#include "run/flow/GameController.h"
#include "run/pickups/PickupBase.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"
#include "support/GameScreens.h"
#include "track/endless/EndlessTrackController.h"
#include "track/node/TrackNode.h"

namespace {

using game::BoostPickupController;

class BoostLandingSceneTest : public test::GameScreens {
protected:
    void SetUp() override { LoadGame(Start::ToMainMenu); }

    /// A run past the intro, with the tutorial done and the runner kept from crashing while he waits.
    game::VrokController& StartRunning() {
        backdrop = false;
        controller->tutorialComplete(true);
        world.StepSeconds(1);
        Tap("PlayButton");
        for (int frame = 0; frame < 600 && controller->state() != game::GameController::State::Endless; ++frame) {
            world.Step();
        }
        EXPECT_EQ(controller->state(), game::GameController::State::Endless);
        game::VrokController& player = *game::VrokController::Instance();
        player.m_DebugInvincible = true;
        world.StepSeconds(0.5f);
        return player;
    }

    /// Whether a dynamic piece of the built chain holds the run distance `target`, with a margin at both ends.
    bool AvenueHolds(const game::VrokController& player, float target) const {
        game::TrackNode* node = controller->endlessController->currentNode();
        if (!node) return false;
        float start =
            player.m_DistanceUnscaled - node->GetApproximateDistanceFromTravelInTrack(
                                            node->GetApproximateTravelInTrack(player.m_VrokTransform->GetPosition()));
        for (; node; node = node->GetAnyChildNode()) {
            const float end = start + node->GetApproxLength();
            if (node->isDynamicTrack && target > start + 5 && target < end - 5) return true;
            start = end;
        }
        return false;
    }

    /// The landing pickups laid under the boost controller, showing.
    std::vector<engine::SceneObject*> LaidPickups(const BoostPickupController& boost) const {
        std::vector<game::PickupBase*> found;
        boost.GetSceneObject().GetComponentsInChildren(found);
        std::vector<engine::SceneObject*> laid;
        for (game::PickupBase* pickup : found) {
            if (pickup->GetSceneObject().IsActiveInHierarchy()) laid.push_back(&pickup->GetSceneObject());
        }
        return laid;
    }
};

TEST_F(BoostLandingSceneTest, ALandingOnAnAvenueLaysOnePickupALaneFromTheFirstSetAndTheRunnerTakesTheMiddleOne) {
    if (!Ready()) return;
    game::VrokController& player = StartRunning();
    game::PickupManager& pickups = *game::PickupManager::Instance();
    BoostPickupController& boost = *BoostPickupController::Instance();
    ASSERT_FALSE(boost.boostPickups[0].pickups.empty()) << "the first boost has a pickup set";
    // A rocket taken on the way would call the landing off, as it should; this run has none.
    for (game::Pickup& pickup : pickups.m_Pickups) {
        if (pickup.m_Type == game::ePickups::Rocket) pickup.m_Duration = 0;
    }

    // Fire the boost when its flight, with the fall after it, would end on an avenue of the built chain.
    float length = 0;
    player.CalculateStartBoostDistances(pickups.GetUpgradedDuration(game::ePickups::BoostStart), length);
    const float outro = player.m_BoostStartBaseVelocity * boost.approximateBoostFallTime;
    bool fired = false;
    for (int frame = 0; frame < 60 * 120 && !fired; ++frame) {
        world.Step();
        if (AvenueHolds(player, player.m_DistanceUnscaled + length + outro)) {
            pickups.OnPickup({}, "Pickup_BoostStart", true);
            fired = true;
        }
    }
    ASSERT_TRUE(fired) << "no avenue came in two minutes of running";
    for (int frame = 0; frame < 60 * 10 && boost.pickupState() != BoostPickupController::PickupState::InTrack;
         ++frame) {
        world.Step();
    }
    ASSERT_EQ(boost.pickupState(), BoostPickupController::PickupState::InTrack)
        << "state " << static_cast<int>(controller->state()) << ", rocket " << pickups.Boosting();

    const std::vector<engine::SceneObject*> laid = LaidPickups(boost);
    ASSERT_EQ(laid.size(), 3u) << "one a lane";
    const std::set<game::ePickups> firstSet(boost.boostPickups[0].pickups.begin(), boost.boostPickups[0].pickups.end());
    std::set<float> lanes;
    const float ground = player.InterpolatedLanePosition().y;
    engine::SceneObject* middle = nullptr;
    for (engine::SceneObject* pickup : laid) {
        const glm::vec3 at = pickup->GetTransform().GetPosition();
        const game::Pickup* definition = pickups.FindPickupFromTag(pickup->GetTag());
        ASSERT_NE(definition, nullptr) << pickup->GetName();
        EXPECT_TRUE(firstSet.contains(definition->m_Type)) << pickup->GetName() << " is of the first set";
        EXPECT_NEAR(at.y - ground, player.m_SkyCoins_Height, 1.0f) << "at the sky coins' height";
        EXPECT_GT(at.z, player.m_VrokTransform->GetPosition().z + 20) << "ahead, at the landing";
        lanes.insert(std::round(at.x));
        if (std::abs(at.x - player.m_VrokTransform->GetPosition().x) < 1) middle = pickup;
    }
    EXPECT_EQ(lanes.size(), 3u) << "each in its own lane";
    ASSERT_NE(middle, nullptr) << "one in the runner's lane";

    bool shot = false;
    for (int frame = 0; frame < 60 * 10 && middle->IsActiveSelf(); ++frame) {
        world.Step();
        if (!shot && middle->GetTransform().GetPosition().z - player.m_VrokTransform->GetPosition().z < 14) {
            Shoot("boost-landing");
            shot = true;
        }
    }
    EXPECT_FALSE(middle->IsActiveSelf()) << "the runner took the pickup in his lane";
}

}  // namespace
