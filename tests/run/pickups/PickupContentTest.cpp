// The baked game scene gives every pickup what the pickup code asks of it: a sound, a burst of sparks as it is
// taken, a running effect for the powers that show one on the runner, a model for every kind the track places,
// and an icon for every power's HUD bar.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Enum.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/SpriteAtlas.h"
#include "run/pickups/PickupBase.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"
#include "support/GameScreens.h"

namespace {

using game::ePickups;

class PickupContentTest : public test::GameScreens {
protected:
    game::PickupManager& Pickups() const { return *game::PickupManager::Instance(); }

    /// Whether the track template at `path` (of every theme) holds an object tagged `tag` with a pickup component and a
    /// mesh below it.
    ::testing::AssertionResult IsPickupModel(const std::string& path, const std::string& tag) {
        engine::Ref<engine::SceneObject> model = world->GetResources().LoadTemplate("Core/" + path);
        if (!model) return ::testing::AssertionFailure() << path << " does not load";
        engine::Ref<engine::SceneObject> copy = model->Clone();
        if (copy->GetTag() != tag) return ::testing::AssertionFailure() << path << " is tagged " << copy->GetTag();
        if (!copy->GetComponentInChildren<game::PickupBase>(true)) {
            return ::testing::AssertionFailure() << path << " has no pickup component";
        }
        engine::Ref<engine::MeshFilter> mesh = copy->GetComponentInChildren<engine::MeshFilter>(true);
        if (!mesh || !mesh->GetMesh()) return ::testing::AssertionFailure() << path << " has no mesh";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(PickupContentTest, EveryPickupHasItsSoundAndItsBurstAndThePowersOnTheRunnerTheirRunningEffect) {
    if (!Ready()) return;
    for (const game::Pickup& pickup : Pickups().m_Pickups) {
        SCOPED_TRACE(pickup.m_Name);
        EXPECT_TRUE(pickup.m_AudioOnPickedUp.m_Clip) << "a sound";
        // The board's own powers start silently in look and the board itself is started by code with no effect; the
        // score boost is spent at a run's start, never taken on the street.
        if (pickup.HasFlags(game::Pickup::SkateboardPowerup) || pickup.m_Type == ePickups::Skateboard ||
            pickup.m_Type == ePickups::ScoreBoost) {
            continue;
        }
        engine::Ref<engine::ParticleSystem> burst = Pickups().GetPickupEffect(pickup.m_Name);
        ASSERT_TRUE(burst) << "a burst as it is taken";
        EXPECT_FALSE(burst->IsLooping());
        EXPECT_TRUE(burst->GetTransform().IsChildOf(*game::VrokController::Instance()->m_VrokTransform))
            << "carried on the runner's body, so it rises with his jumps and flights";
    }
    for (const char* power : {"Pickup_Invincibility", "Pickup_Magnet", "Pickup_Rocket", "Pickup_BoostStart"}) {
        engine::Ref<engine::ParticleSystem> running = Pickups().GetPickupLoopingEffect(power);
        ASSERT_TRUE(running) << power << " shows on the runner while it runs";
        EXPECT_TRUE(running->IsLooping()) << power;
        EXPECT_FALSE(running->IsPlaying()) << power << " waits for its power";
    }
}

TEST_F(PickupContentTest, TheInvincibilityShieldShowsWhileThePowerRunsAndGoesWithIt) {
    if (!Ready()) return;
    EnterMenu();
    controller->GameIntro();
    controller->StartEndless();
    world.StepSeconds(1);
    engine::Ref<engine::ParticleSystem> shield = Pickups().GetPickupLoopingEffect("Pickup_Invincibility");
    ASSERT_TRUE(shield);
    Pickups().OnPickup({}, "Pickup_Invincibility", true);
    world.StepSeconds(1);
    EXPECT_TRUE(shield->IsPlaying());
    EXPECT_GT(shield->GetParticleCount(), 20) << "a bubble, not a speck";
    Shoot("invincibility-shield");
    world.StepSeconds(9);
    EXPECT_FALSE(Pickups().Invincibility());
    EXPECT_FALSE(shield->IsEmitting()) << "the shield goes with the power";
}

TEST_F(PickupContentTest, EveryKindThatTheTrackPlacesHasItsModel) {
    if (!Ready()) return;
    int rationed = 0;
    for (const game::Pickup& pickup : Pickups().m_Pickups) {
        const std::string& path = pickup.m_PlaceholderPickupData.modelPath;
        if (!pickup.HasFlags(game::Pickup::PlaceholderPickup)) continue;
        SCOPED_TRACE(pickup.m_Name);
        ASSERT_FALSE(path.empty()) << "a rationed kind names its model";
        EXPECT_TRUE(IsPickupModel(path, pickup.m_Name));
        ++rationed;
    }
    EXPECT_GE(rationed, 11) << "the powers, the boxes, the letters and the tokens";
    EXPECT_TRUE(IsPickupModel("Templates/Pickups/Coin.model.template", "Pickup_CoinSmall"));
    EXPECT_FALSE(world.Log().Contains(engine::LogLevel::Error, "requires pickups with models"))
        << "every kind of the start boost's landing sets has a model";
}

TEST_F(PickupContentTest, EveryPowersHudBarHasItsIcon) {
    if (!Ready()) return;
    auto atlas = world->GetResources().Load<engine::SpriteAtlas>("Sprites/UI.json");
    ASSERT_TRUE(atlas);
    for (const game::Pickup& pickup : Pickups().m_Pickups) {
        if (pickup.m_Duration <= 0) continue;
        // The start boost's bar shows the rocket.
        const ePickups icon = pickup.m_Type == ePickups::BoostStart ? ePickups::Rocket : pickup.m_Type;
        const std::string sprite = fmt::format("Icon_Graphic_{}", engine::EnumToString(icon));
        EXPECT_NE(atlas->GetSprite(sprite), nullptr) << pickup.m_Name << ": " << sprite;
    }
}

}  // namespace
