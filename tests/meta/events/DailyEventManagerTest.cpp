/*
 * Follows daily events through the manager: a bulletin first becomes the pending event, a later
 * frame makes it current, and it ends when its time runs out, when it is told to end or when
 * another replaces it. The fixture records each begin and end in order, so tests can check the
 * sequence as well as the state. The current event is also kept in the user's settings, from which
 * a new manager restores it.
 */
#include "meta/events/DailyEventManager.h"

#include <gtest/gtest.h>

#include "meta/events/DailyEvent.h"
#include "meta/events/DailyEventFixture.h"
#include "meta/events/DailyEventPage.h"

namespace {

using namespace game::TamNetClient::Rumblerun2::DailyEventBulletins;
using game::DailyEventManager;

class DailyEventManagerTest : public ::testing::Test, protected test::DailyEventFixture {
protected:
    // The listeners are added before the frame runs, so nothing that happens in it is missed. It
    // may be called again for a restart, but the earlier manager has to be destroyed first; heard
    // keeps its entries across restarts.
    DailyEventManager& StartManager() {
        manager = &world.Make<DailyEventManager>("Events");
        manager->OnEventBegan.Add([this](std::shared_ptr<game::DailyEvent> event) {
            heard.push_back("began:" + *event->bulletin->Identifier);
        });
        manager->OnEventEnded.Add([this](std::shared_ptr<game::DailyEvent> event) {
            heard.push_back("ended:" + *event->bulletin->Identifier);
        });
        world.Step();
        return *manager;
    }

    // Gives a marker for a missing setting, which tells it apart from one stored as empty text.
    std::string Stored(std::string_view key) {
        std::string text;
        return user->GetSetting(key, text) ? text : std::string("(none)");
    }

    DailyEventManager* manager = nullptr;
    std::vector<std::string> heard;
};

TEST_F(DailyEventManagerTest, ABulletinWaitsAFrameThenReplacesTheCurrentEventWhichEndsWithoutAPage) {
    StartManager();
    // The bulletin only waits as pendingEvent here. It becomes current, and is saved under the
    // event key, in the frame that follows.
    manager->OnBulletin(Make<DailyEventMysteryBoxBonus>("first"), false);
    EXPECT_FALSE(manager->currentEvent);
    ASSERT_TRUE(manager->pendingEvent);
    world.Step();
    ASSERT_TRUE(manager->currentEvent);
    EXPECT_NE(Stored(DailyEventManager::kEventKey).find("\"first\""), std::string::npos);

    manager->OnBulletin(Make<DailyEventMysteryBoxBonus>("first"), false);
    EXPECT_FALSE(manager->pendingEvent) << "a repeat of the current event is ignored";

    auto discount = Make<DailyEventItemDiscount>("sale");
    discount->itemSets = std::vector<std::shared_ptr<ItemSet>>{Set({10})};
    discount->coinDiscount = 0.5;
    manager->OnBulletin(discount, false);
    // The same bulletin again, but sale is only pending and not yet current, so it is not ignored
    // as a repeat: it overwrites itself and logs the warning.
    manager->OnBulletin(discount, false);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "overwriting pending event that never triggered"));
    EXPECT_TRUE(manager->forceEndEvent);
    EXPECT_TRUE(manager->IsEndEventPending());
    ASSERT_FALSE(manager->page) << "the scene has no event page";
    // One frame does the whole exchange. With no page to wait for, the first event ends before
    // sale begins, and the discount is applied to item 10.
    world.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"began:first", "ended:first", "began:sale"}));
    EXPECT_TRUE(store->FindItemID(10)->IsDiscounted());

    manager->TriggerEndEvent();
    world.Step();
    EXPECT_FALSE(manager->currentEvent);
    EXPECT_FALSE(store->FindItemID(10)->IsDiscounted()) << "the discount comes off with the event";
    EXPECT_EQ(heard.back(), "ended:sale");
}

TEST_F(DailyEventManagerTest, AnExpiredEventEndsAndAsksForBulletins) {
    StartManager();
    // Ended an hour ago, so it is turned away at once and never becomes pending.
    manager->OnBulletin(Make<DailyEventMysteryBoxBonus>("old", -1), false);
    EXPECT_FALSE(manager->pendingEvent);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Log,
                                     "[DailyEvent] Ignored bulletin of event type: "
                                     "MysteryBoxBonus"));
    auto brief = Make<DailyEventMysteryBoxBonus>("brief");
    // Two seconds after the fixed noon. The wall clock moves on with the world's clock, so
    // stepping three seconds passes the end.
    brief->EndTimestamp = kNowMillis + 2'000;
    manager->OnBulletin(brief, false);
    world.Step();
    ASSERT_TRUE(manager->currentEvent);
    world.StepSeconds(3);
    EXPECT_FALSE(manager->currentEvent);
    EXPECT_EQ(heard.back(), "ended:brief");
}

TEST_F(DailyEventManagerTest, TheStoredEventComesBackUnlessTheAccountIsNewOrItHasEnded) {
    // Marks the account as a known one. With 0, as in the last case below, the stored event is
    // dropped instead of restored.
    user->SetSetting(DailyEventManager::kAccountVersionKey, 1);
    user->SetSetting(DailyEventManager::kEventKey, Make<DailyEventMysteryBoxBonus>("kept")->Serialise());
    StartManager();
    world.Step();
    ASSERT_TRUE(manager->currentEvent);
    EXPECT_EQ(*manager->currentEvent->bulletin->Identifier, "kept");
    // Each restart removes the old manager at once, so that it does not run beside the next one
    // and share its settings.
    engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(&manager->GetSceneObject()));

    // Ended at 10:00, two hours before the fixed noon, so the new manager must not bring it back.
    user->SetSetting(DailyEventManager::kEventKey, Make<DailyEventMysteryBoxBonus>("ended", -2)->Serialise());
    StartManager();
    world.Step();
    EXPECT_FALSE(manager->currentEvent);
    engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(&manager->GetSceneObject()));

    // Text that does not parse is logged as an error, and the start still goes through.
    user->SetSetting(DailyEventManager::kEventKey, std::string("{not json"));
    StartManager();
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "[DailyEvent] Unable to deserialize stored bulletin:"));
    engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(&manager->GetSceneObject()));

    // Version 0 counts as a new account: both the stored event and the record under kSeenKey are
    // gone after the start.
    user->SetSetting(DailyEventManager::kAccountVersionKey, 0);
    user->SetSetting(DailyEventManager::kSeenKey, std::string("kept"));
    StartManager();
    EXPECT_EQ(Stored(DailyEventManager::kEventKey), "(none)");
    EXPECT_EQ(Stored(DailyEventManager::kSeenKey), "(none)");
}

}  // namespace
