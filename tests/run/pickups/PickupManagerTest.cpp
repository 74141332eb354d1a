/*
 * Runs the pickup manager in a small Endless world and checks what a collection sets off: timers,
 * messages to the player, events to delegates, coins on the UI, pitch and sound. Pickups enter by
 * a direct OnPickup or AddPickup call, or as scene objects that the manager collects near its
 * collection point as frames pass. The results are seen through three channels: a probe on the
 * player for messages, a list filled by delegates for events, and the manager's and UI's own
 * state. Time moves only when a test steps the world, so durations can be checked just before and
 * just after they run out.
 */
#include "run/pickups/PickupManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/SaveStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/audio/AudioPoolManager.h"
#include "run/flow/GameController.h"
#include "run/pickups/CoinPickup.h"
#include "run/pickups/RingPickup.h"
#include "support/TestWorld.h"
#include "ui/manager/UI.h"

namespace test {

/// Stands on the player and records the messages that the pickup manager sends it.
class PickupMessageProbe : public engine::Component {
    // Declares the reflection data that the DESCRIBE block below fills in with the callable
    // methods.
    DESCRIBED(PickupMessageProbe);

public:
    void PickupCallback_Magnet(bool on) { Record("Magnet", on); }
    void PickupCallback_Skateboard(bool on) { Record("Skateboard", on); }
    void PickupCallback_CoinMultiplier(bool on) { Record("CoinMultiplier", on); }
    // A one-off has no end, so its message carries no on or off flag.
    void PickupCollect_Gem() { messages.push_back("collect Gem"); }

    std::vector<std::string> messages;

private:
    void Record(const std::string& kind, bool on) { messages.push_back(kind + (on ? " on" : " off")); }
};

// Each handler is registered under its own name so that a message can find it. A new
// PickupCallback_ or PickupCollect_ method on the probe needs its line here too.
DESCRIBE(PickupMessageProbe, engine::Component) {
    METHOD(PickupCallback_Magnet);
    METHOD(PickupCallback_Skateboard);
    METHOD(PickupCallback_CoinMultiplier);
    METHOD(PickupCollect_Gem);
}

}  // namespace test

namespace {

using game::ePickups;
using game::Pickup;
using game::PickupManager;
using Messages = std::vector<std::string>;

// `collect` marks a one-off that is announced to the player with a PickupCollect_ message. Fields
// not passed here keep their defaults, and tests change them in place where they need to.
Pickup Definition(std::string name, ePickups kind, float duration, bool collect = false) {
    Pickup pickup;
    pickup.m_Name = std::move(name);
    pickup.m_Type = kind;
    pickup.m_Duration = duration;
    pickup.m_Collect = collect;
    return pickup;
}

/// A run in Endless: a player with a probe and the collection box's centre at the origin, the UI's counters and a
/// pickup manager with a magnet (5 s), a coin multiplier (10 s), a skateboard with a 2 s cooldown, a coin, a gem and
/// a ring.
class PickupManagerTest : public ::testing::Test {
protected:
    PickupManagerTest() {
        // The controller and the UI are made before the manager, and the run enters Endless after
        // the first step, once the manager has its definitions and delegates.
        controller = &world.Make<game::GameController>("Game");
        ui = &world.Make<game::UI>("UI");
        player = engine::SceneObject::Create("Player");
        probe = player->AddComponent<test::PickupMessageProbe>().Get();
        engine::Ref<engine::SceneObject> collect = engine::SceneObject::Create("Collect", player);
        manager = &world.Make<PickupManager>("Pickups");
        manager->m_PickupCollection = &collect->GetTransform();
        manager->m_Pickups = {
            Definition("Pickup_Magnet", ePickups::Magnet, 5),
            Definition("Pickup_CoinMultiplier", ePickups::CoinMultiplier, 10),
            Definition("Pickup_Skateboard", ePickups::Skateboard, 30, true),
            Definition("Pickup_CoinSmall", ePickups::Coin, 0),
            Definition("Pickup_Gem", ePickups::Gem, 0, true),
            Definition("Pickup_Ring", ePickups::CointRing, 0),
        };
        // Definitions are addressed by position here and in the tests: 0 is the magnet, 2 the
        // skateboard and 3 the coin. Reordering the list would quietly change the wrong pickup.
        manager->m_Pickups[2].m_CoolDown = 2;
        manager->m_Pickups[3].m_Value = 1;
        // The fixture shares the coin material with the manager, so a test can read the outline
        // value that the manager sets.
        material = std::make_shared<engine::Material>();
        manager->m_CoinMaterial = material;
        // An event is noted as a sign and the kind's number, so "+4" is the magnet starting and
        // "-2" the skateboard ending. Kinds outside this list raise nothing that the tests can
        // see.
        for (ePickups kind : {ePickups::Magnet, ePickups::Skateboard, ePickups::CoinMultiplier}) {
            manager->AddPickupEventDelegate(kind, [this](ePickups changed, bool on) {
                events.push_back(std::string(on ? "+" : "-") + std::to_string(static_cast<int>(changed)));
            });
        }
        world.Step();
        controller->SetState(game::GameController::State::Endless);
    }

    /// A collectable tagged `tag` at `position`.
    template <class T = game::PickupBase>
    T& Collectable(std::string_view tag, glm::vec3 position, engine::Ref<engine::SceneObject> parent = {}) {
        // The tag is what names the definition to grant. Tag and position are set before the
        // component is added, so the collectable is complete from its first frame.
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(tag, parent);
        object->SetTag(tag);
        object->GetTransform().SetPosition(position);
        return *object->AddComponent<T>();
    }

    // Empties the probe as it reads, so each check sees just the messages sent since the last one.
    // The event list is not emptied this way and keeps growing until a test clears it.
    Messages TakeMessages() { return std::exchange(probe->messages, {}); }

    test::TestWorld world;
    game::GameController* controller = nullptr;
    game::UI* ui = nullptr;
    engine::Ref<engine::SceneObject> player;
    test::PickupMessageProbe* probe = nullptr;
    PickupManager* manager = nullptr;
    std::shared_ptr<engine::Material> material;
    std::vector<std::string> events;
};

TEST_F(PickupManagerTest, APowerRunsForItsDurationThenEndsWithItsMessageAndEvent) {
    auto handler = manager->OnPickup({}, "Pickup_Magnet", true);
    ASSERT_TRUE(handler);
    EXPECT_TRUE(manager->Magnet());
    EXPECT_EQ(TakeMessages(), Messages{"Magnet on"});
    EXPECT_EQ(events, std::vector<std::string>{"+4"});

    // The two steps lie on either side of the five seconds: 4.9 s is still running and 5.1 s is
    // over.
    world.StepSeconds(4.9f);
    EXPECT_TRUE(manager->Magnet());
    world.StepSeconds(0.2f);
    EXPECT_FALSE(manager->Magnet());
    EXPECT_EQ(TakeMessages(), Messages{"Magnet off"});
    EXPECT_EQ(events, (std::vector<std::string>{"+4", "-4"}));
    // The manager lets go of a finished power even though the test still holds its handler.
    EXPECT_TRUE(manager->Handlers().empty());
}

TEST_F(PickupManagerTest, CollectingAgainRestartsOrAddsTime) {
    auto handler = manager->OnPickup({}, "Pickup_Magnet", true);
    world.StepSeconds(2);
    manager->OnPickup({}, "Pickup_Magnet", true);
    // Two of the five seconds had passed, so about 3 s were left before this collection set the
    // timer back to 5.
    EXPECT_FLOAT_EQ(handler->TimeLeft(), 5) << "restarted";
    EXPECT_FLOAT_EQ(handler->Duration(), 5);

    // The flag is changed in the definition while the power runs, and the next collection already
    // follows it: about 3 s left plus 5 gives 8, for both the time left and the duration.
    manager->m_Pickups[0].m_AddTime = true;
    world.StepSeconds(2);
    const float left = handler->TimeLeft();
    manager->OnPickup({}, "Pickup_Magnet", true);
    EXPECT_FLOAT_EQ(handler->TimeLeft(), left + 5);
    EXPECT_FLOAT_EQ(handler->Duration(), left + 5) << "the maximum follows past the first one";
    EXPECT_EQ(manager->Handlers().size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"+4", "+4", "+4"})) << "each collection raises the event";
}

TEST_F(PickupManagerTest, ACooldownKeepsTheBitAfterTheEndMessageAndARestartSendsAnotherEnd) {
    // The player's own board: a one-off started by code with a duration is a timed power.
    auto handler = manager->OnPickup({}, "Pickup_Skateboard", false);
    ASSERT_TRUE(handler);
    // 30.1 s is past the 30 s duration but inside the 2 s cooldown. The end message goes out when
    // the duration is over, while the flag and the "-2" event wait for the end of the cooldown.
    world.StepSeconds(30.1f);
    EXPECT_EQ(TakeMessages(), (Messages{"Skateboard on", "Skateboard off"}));
    EXPECT_TRUE(manager->Skateboard()) << "cooling down";
    EXPECT_EQ(events, std::vector<std::string>{"+2"});

    // Restarted within the cooldown: it runs again and its end must be told again.
    manager->AddPickup(ePickups::Skateboard, {}, 1, false, 2);
    world.StepSeconds(1.1f);
    EXPECT_EQ(TakeMessages(), (Messages{"Skateboard on", "Skateboard off"}));
    // 3.1 s after the restart both its running second and its cooldown are over, so the flag drops
    // and the single end event follows.
    world.StepSeconds(2);
    EXPECT_FALSE(manager->Skateboard());
    EXPECT_EQ(TakeMessages(), Messages{}) << "no second end message once processed";
    EXPECT_EQ(events, (std::vector<std::string>{"+2", "-2"}));
}

TEST_F(PickupManagerTest, CoinsAreDoubledUnderTheMultiplierWhoseEndTurnsTheGlowOff) {
    manager->OnPickup({}, "Pickup_CoinSmall", true);
    EXPECT_EQ(ui->m_Coins, 1);
    EXPECT_FLOAT_EQ(material->GetFloat("_Outline"), 0.8f);

    manager->OnPickup({}, "Pickup_CoinMultiplier", true);
    EXPECT_FLOAT_EQ(material->GetFloat("_Outline"), 2.5f);
    // The same coin worth 1 now adds 2, which takes the counter from 1 to 3.
    manager->OnPickup({}, "Pickup_CoinSmall", true);
    EXPECT_EQ(ui->m_Coins, 3);

    manager->OnPickup({}, "Pickup_CoinMultiplier", true);
    EXPECT_EQ(ui->m_Coins, 3) << "collecting a running power grants no coins";
    // The second multiplier had started the ten seconds afresh, so the wait is counted from there.
    world.StepSeconds(10.1f);
    EXPECT_FALSE(manager->CoinMultipler());
    EXPECT_FLOAT_EQ(material->GetFloat("_Outline"), 0.8f);
}

TEST_F(PickupManagerTest, ClearingEndsEveryPowerOnceNewestFirst) {
    manager->OnPickup({}, "Pickup_Magnet", true);
    manager->OnPickup({}, "Pickup_Skateboard", false);
    world.StepSeconds(5.1f);  // the magnet has ended
    manager->OnPickup({}, "Pickup_CoinMultiplier", true);
    // Messages and events from the set-up are thrown away, so the checks below see what clearing
    // alone causes.
    TakeMessages();
    events.clear();

    manager->ClearPickups();
    // The magnet is absent because it had already ended by itself. The multiplier was started
    // last, so it ends before the skateboard.
    EXPECT_EQ(TakeMessages(), (Messages{"CoinMultiplier off", "Skateboard off"}));
    EXPECT_EQ(events, (std::vector<std::string>{"-6", "-2"}));
    EXPECT_TRUE(manager->Handlers().empty());
    // Clearing skips the cooldown: the skateboard's flag is gone at once, not two seconds later.
    EXPECT_FALSE(manager->Skateboard());
}

TEST_F(PickupManagerTest, QuickPitchedPickupsRiseByAHundredthUpToOnePointTwo) {
    Pickup& coin = manager->m_Pickups[3];
    coin.m_PitchChange = true;
    coin.m_AudioOnPickedUp.m_Clip = std::make_shared<engine::AudioClip>("coin", std::vector<int16_t>(100), 1, 22050);
    // More than a second passes first, so the first coin counts as coming after a pause and plays
    // at pitch 1.
    world.StepSeconds(1.5f);
    std::vector<float> pitches;
    for (int i = 0; i < 3; ++i) {
        manager->OnPickup({}, "Pickup_CoinSmall", true);
        pitches.push_back(manager->m_Pitch);
        world.Step(10);
    }
    EXPECT_FLOAT_EQ(pitches[0], 1);
    EXPECT_FLOAT_EQ(pitches[1], 1.01f);
    EXPECT_FLOAT_EQ(pitches[2], 1.02f);
    // Thirty more steps of 0.01 from 1.02 would reach 1.32, so the limit of 1.2 must hold.
    for (int i = 0; i < 30; ++i) manager->OnPickup({}, "Pickup_CoinSmall", true);
    EXPECT_FLOAT_EQ(manager->m_Pitch, 1.2f);
    world.StepSeconds(1.1f);
    manager->OnPickup({}, "Pickup_CoinSmall", true);
    EXPECT_FLOAT_EQ(manager->m_Pitch, 1) << "a pause of a second starts again";
}

TEST_F(PickupManagerTest, TouchedCollectablesAreCollectedAndDeactivatedAndOneOffsAreSent) {
    // The gem at one unit ahead lies within the collection box and the one ten units ahead lies
    // outside it.
    game::PickupBase& near = Collectable("Pickup_Gem", {0.5f, 1, 1});
    game::PickupBase& far = Collectable("Pickup_Gem", {0, 0, 10});
    game::PickupBase& unknown = Collectable("Pickup_Nothing", {0, 0, 0.5f});
    world.Step();
    EXPECT_EQ(TakeMessages(), Messages{"collect Gem"});
    EXPECT_FALSE(near.GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(unknown.GetSceneObject().IsActiveSelf()) << "an unknown tag grants nothing but is still taken";
    EXPECT_TRUE(far.GetSceneObject().IsActiveSelf());
    // The far gem is the one left. Taken collectables leave the list after the manager has gone
    // through it, so the list does not change under the loop.
    EXPECT_EQ(manager->ActiveCollectionStatic().size(), 1u) << "released after the walk";

    // Reused from a pool: it comes back with no pull and is collectable again.
    far.m_AttractMagnet = true;
    far.m_Velocity = 3;
    far.GetSceneObject().SetActive(false);
    far.GetTransform().SetPosition({0, 0, 0});
    far.GetSceneObject().SetActive(true);
    EXPECT_FALSE(far.m_AttractMagnet);
    EXPECT_EQ(far.m_Velocity, 0);
    world.Step();
    EXPECT_EQ(TakeMessages(), Messages{"collect Gem"});
}

TEST_F(PickupManagerTest, TheMagnetPullsCoinsInItsBoxFasterEachFrame) {
    manager->m_MagnetTransform = &player->GetTransform();
    // The two coins sit just inside and just outside the reach of the magnet's box along z, which
    // ends between 3.9 and 4.1.
    game::CoinPickup& inside = Collectable<game::CoinPickup>("Pickup_CoinSmall", {0, 0, 3.9f});
    game::CoinPickup& outside = Collectable<game::CoinPickup>("Pickup_CoinSmall", {0, 0, 4.1f});
    manager->OnPickup({}, "Pickup_Magnet", true);
    world.Step();
    EXPECT_TRUE(inside.m_AttractMagnet);
    EXPECT_FALSE(outside.m_AttractMagnet);
    const float dt = test::TestWorld::kFrame;
    // Speed grows by 50 per second each second and is applied in the same frame: the first frame
    // gives 50 * dt, which moves the coin by 50 * dt * dt. After the second frame the speed is 100
    // * dt.
    EXPECT_NEAR(inside.GetTransform().GetPosition().z, 3.9f - 50 * dt * dt, 1e-5f);
    world.Step();
    EXPECT_NEAR(inside.m_Velocity, 100 * dt, 1e-4f);
    world.StepSeconds(1);
    EXPECT_FALSE(inside.GetSceneObject().IsActiveSelf()) << "pulled into the collection box";
    // One coin in total also shows that the coin at 4.1 was left alone.
    EXPECT_EQ(ui->m_Coins, 1);
}

TEST_F(PickupManagerTest, APulledCoinCountsForTheMagnetFigureOnTopOfItsCoins) {
    manager->m_MagnetTransform = &player->GetTransform();
    // Alone, the pulled coin gives 1 for its value and 1 for the pull, so 2. Under the multiplier
    // both parts double to 2 and 2, so 4.
    struct Case {
        bool multiplier;
        int coins;
        int magnetCoins;  // the coins while the magnet runs, and one more (two under the multiplier) for the pull
    };
    for (const Case& c : {Case{false, 1, 2}, Case{true, 2, 4}}) {
        SCOPED_TRACE(c.multiplier ? "under the coin multiplier" : "alone");
        // Both cases share one world, so the counters start afresh here and the running powers are
        // cleared at the end of each round.
        ui->ResetValues();
        manager->OnPickup({}, "Pickup_Magnet", true);
        if (c.multiplier) manager->OnPickup({}, "Pickup_CoinMultiplier", true);
        const int coinsBefore = ui->m_Coins;
        game::CoinPickup& pulled = Collectable<game::CoinPickup>("Pickup_CoinSmall", {0, 0, 3.9f});
        world.StepSeconds(1);
        ASSERT_FALSE(pulled.GetSceneObject().IsActiveSelf());
        EXPECT_EQ(ui->m_Coins - coinsBefore, c.coins);
        EXPECT_EQ(ui->MagnetCoins(), c.magnetCoins);

        // A coin touched without being pulled counts only what its coins count.
        game::CoinPickup& touched = Collectable<game::CoinPickup>("Pickup_CoinSmall", {0, 0, 0});
        world.Step();
        ASSERT_FALSE(touched.GetSceneObject().IsActiveSelf());
        // The touched coin adds its value without the extra for a pull: 2 + 1 = 3 alone, and 4 + 2
        // = 6 under the multiplier.
        EXPECT_EQ(ui->MagnetCoins(), c.magnetCoins + c.coins);
        manager->ClearPickups();
    }
}

TEST_F(PickupManagerTest, ARingsCoinsWaitForTheRingThenFlyToThePlayer) {
    engine::Ref<engine::SceneObject> ringObject = engine::SceneObject::Create("Ring");
    // The ring is built while inactive, so its coins are all attached and its settings made by the
    // time it wakes and gathers them.
    ringObject->SetActive(false);
    ringObject->SetTag("Pickup_Ring");
    ringObject->GetTransform().SetPosition({0, 0, 6});
    for (int i = 0; i < 4; ++i) {
        engine::Ref<engine::SceneObject> coin = engine::SceneObject::Create("Coin", ringObject);
        coin->SetTag("Pickup_CoinSmall");
        // The four coins stand in a row at x = -1.5, -0.5, 0.5 and 1.5.
        coin->GetTransform().SetLocalPosition({static_cast<float>(i) - 1.5f, 1, 0});
        coin->AddComponent<game::CoinPickup>();
    }
    game::RingPickup& ring = *ringObject->AddComponent<game::RingPickup>();
    // The coins are children of the ring, so switching the ring off as it is collected would take
    // them along before they could fly.
    ring.m_BehaviourFlags = game::PickupBase::DontDisableOnCollect;
    // A flat curve keeps the scale at 1 throughout.
    ring.scaleCurve = engine::AnimationCurve{{0, 1}, {1, 1}};
    ringObject->SetActive(true);
    ASSERT_EQ(ring.coins.size(), 4u);

    // A coin passing through the box is not taken before its ring.
    ring.coins[0]->GetTransform().SetPosition({0, 0, 0});
    world.Step();
    EXPECT_EQ(ui->m_Coins, 0);

    ringObject->GetTransform().SetPosition({0, 0, 0});
    world.Step();
    EXPECT_TRUE(ring.isPickedUp);
    EXPECT_TRUE(ringObject->IsActiveSelf());
    // Long enough for all four coins to arrive; none of them is counted until it is collected
    // itself.
    world.StepSeconds(1.5f);
    EXPECT_EQ(ui->m_Coins, 4) << "every coin flew in without a magnet";

    // Back from the pool: the coins sit on the ring again and wait for it.
    ringObject->SetActive(false);
    ringObject->GetTransform().SetPosition({0, 0, 20});
    ringObject->SetActive(true);
    EXPECT_FALSE(ring.isPickedUp);
    // The first coin had been moved away by hand and then flown to the player, so a z of 20 shows
    // that its place on the ring was restored. It must also be ignored again, or it could be taken
    // before its ring.
    EXPECT_NEAR(ring.coins[0]->GetTransform().GetPosition().z, 20, 1e-4f);
    EXPECT_TRUE(ring.coins[0]->HasBehaviour(game::PickupBase::IgnoredByPickup));
}

TEST_F(PickupManagerTest, CoinJumpChoicesAreWeighted) {
    PickupManager::CoinJumpUpgrade level;
    // The weights add up to 4, and the second argument picks a point in that sum: 0.25 lands on 1
    // and still belongs to "Small", while 0.26 lands on 1.04 and falls to "Large". The zero weight
    // has no share, and 1.5 lands on 6, past the end, which gives an empty name.
    level.m_Pickups = {{"Small", 1}, {"Never", 0}, {"Large", 3}};
    manager->m_CoinJumpUpgrades = {level};
    EXPECT_EQ(manager->GetCoinJumpTotalWeight(0), 4);
    EXPECT_EQ(manager->GetCoinJumpPickup(0, 0), "Small");
    EXPECT_EQ(manager->GetCoinJumpPickup(0, 0.25f), "Small");
    EXPECT_EQ(manager->GetCoinJumpPickup(0, 0.26f), "Large");
    EXPECT_EQ(manager->GetCoinJumpPickup(0, 1), "Large");
    EXPECT_EQ(manager->GetCoinJumpPickup(0, 1.5f), "");
    EXPECT_EQ(manager->GetCoinJumpPickup(3, 0), "") << "no such level";
}

TEST_F(PickupManagerTest, UpgradesLengthenPowers) {
    // The level and the time per level must both be set before PreparePickups, which works out the
    // durations: 5 + 2 * 1.5 = 8.
    game::SaveStore::Set("Upgrade_Magnet", 2);
    manager->m_Pickups[0].m_UpgradeDuration = 1.5f;
    manager->PreparePickups();
    EXPECT_FLOAT_EQ(manager->GetUpgradedDuration(ePickups::Magnet), 8);
    // The fixture defines no rocket, and a kind without a definition gives -1.
    EXPECT_FLOAT_EQ(manager->GetUpgradedDuration(ePickups::Rocket), -1);
}

TEST_F(PickupManagerTest, APowersPickupSoundGivesWayToItsLoopAtTheLoopsVolume) {
    // The sound pool has to exist and have run a frame before the magnet is taken, since the
    // handler's source is expected right after OnPickup.
    world.Make<game::AudioPoolManager>("Sound Pool");
    world.Step();
    const auto tone = [](float seconds) {
        // One channel at 8000 samples a second, so 0.5 s makes 4000 samples and 0.25 s makes 2000.
        return std::make_shared<engine::AudioClip>("tone", std::vector<int16_t>(static_cast<size_t>(seconds * 8000)), 1,
                                                   8000);
    };
    Pickup& magnet = manager->m_Pickups[0];
    magnet.m_AudioOnPickedUp.m_Clip = tone(0.5f);
    magnet.m_AudioOnPickedUp.m_Volume = 0.8f;
    magnet.m_AudioLoop.m_Clip = tone(0.25f);
    magnet.m_AudioLoop.m_Volume = 0.4f;

    auto handler = manager->OnPickup({}, "Pickup_Magnet", true);
    ASSERT_TRUE(handler);
    engine::AudioSource* source = handler->m_SoundEffect.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetClip(), magnet.m_AudioOnPickedUp.m_Clip);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.8f);

    // After one second the half-second pickup sound is over. The same source has moved on to the
    // loop clip and taken its volume, 0.4 in place of 0.8.
    world.StepSeconds(1);
    EXPECT_EQ(source->GetClip(), magnet.m_AudioLoop.m_Clip);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->GetLoop());
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.4f);

    // 5.5 s in total is past the magnet's five seconds, so the loop must have been stopped with
    // the power, since a looping clip does not end by itself.
    world.StepSeconds(4.5f);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
