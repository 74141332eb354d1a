// The goals page after a run and the challenge rewards, as the game scene lays them out, reached by taps.
#include <gtest/gtest.h>

#include "backend/challenges/ChallengeMessages.h"
#include "core/save/SaveStore.h"
#include "engine/text/LocaleNumber.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UISystem.h"
#include "meta/challenges/ChallengeManager.h"
#include "meta/challenges/ChallengeStats.h"
#include "meta/missions/GoalsEndScreen.h"
#include "meta/missions/GoalsMenu.h"
#include "meta/missions/MissionManager.h"
#include "support/GameScreens.h"

namespace {

using game::GoalsEndScreen;
using game::MissionManager;
using Challenge = game::TamNetClient::Rumblerun2::Challenge::TamnetEventChallenge;
using ChallengeReward = game::TamNetClient::Rumblerun2::Challenge::TamnetChallengeReward;

// Tests here start from the whole game scene that test::GameScreens builds and reach the pages by
// tapping objects by name. The helper below stands in for playing a run: it fills the manager's
// last-run list by hand and starts the end flow.
class GoalsScreensTest : public test::GameScreens {
protected:
    /// A run that completed the top mission of each group.
    void FinishRunWithMissions() {
        MissionManager& missions = *MissionManager::Instance();
        // Emptying the list first leaves exactly one mission per group in it, whatever was there
        // before.
        missions.ClearSessionList();
        for (const auto& group : *missions.GetActiveMissions()) {
            // Clones go into the list, so awarding them works on records apart from the missions
            // the groups still hold.
            missions.GetCompletedLastRun().push_back(group.TopMission()->Clone());
        }
        ui->SetupEndGameFlow();
        world.Step(2);
    }
};

TEST_F(GoalsScreensTest, TheGoalsPageAwardsTheRunsMissionsAndLeadsToTheScorePage) {
    EnterMenu();
    MissionManager& missions = *MissionManager::Instance();
    // Read before the end flow starts, because the points are paid out while the goals page runs.
    const int32_t levelBefore = missions.CurrentLevel();
    FinishRunWithMissions();
    ASSERT_TRUE(Shows("GoalsEndFlowInner"));
    world.StepSeconds(0.7f);  // the cards slide in, and the first ball takes off
    Shoot("goals-processing");
    Tap("Skip");  // awards the rest at once
    GoalsEndScreen& page = *GoalsEndScreen::Instance();
    EXPECT_EQ(page.CurrentState(), GoalsEndScreen::State::Complete);
    EXPECT_GT(missions.CurrentLevel(), levelBefore) << "three missions make at least the first level's three points";
    EXPECT_TRUE(missions.GetCompletedLastRun().empty());
    world.StepSeconds(1);
    Shoot("goals-complete");

    // The current missions offer their skip for coins.
    game::SaveStore::Set("Currency_Coins", 10000);
    // The name is copied because the skip puts another mission at the top of the group.
    const std::string skipped = (*missions.GetActiveMissions())[0].TopMission()->m_Name;
    Tap("SkipMission");
    ASSERT_TRUE(Shows("Message"));
    Shoot("goals-skip");
    // The cost reads as prices do, and the question stands clear below the icon over it.
    const std::string cost = engine::LocaleNumber::Grouped("en", missions.CurrentCost());
    EXPECT_NE(TextOf("Message/ManagedLabel MessageMessage").find(cost + " coins"), std::string::npos) << cost;
    {
        engine::UISystem& ui = engine::UISystem::Of(*world);
        const glm::vec4 icon = ui.DrawnArea(*Find("Message")->Find("Icon")->FindComponent<engine::Sprite>());
        const glm::vec4 text =
            ui.DrawnArea(*Find("Message")->Find("ManagedLabel MessageMessage")->FindComponent<engine::Label>());
        // A zero-height icon would let the comparison below pass or fail without anything being
        // drawn.
        EXPECT_GT(icon.w, 0);
        // Both areas hold the bottom edge in y and the height in w. A text at 100 with a height of
        // 40 ends at 140, so the icon has to start at 140 or higher.
        EXPECT_LE(text.y + text.w, icon.y) << "the text's top and the icon's bottom, in pixels from the bottom";
    }
    Tap("Yes");
    world.StepSeconds(0.5f);
    EXPECT_NE((*missions.GetActiveMissions())[0].TopMission()->m_Name, skipped);
    int32_t coins = 0;
    game::SaveStore::Get("Currency_Coins", coins);
    EXPECT_LT(coins, 10000);

    // The same button has a second meaning now: the page is already Complete, so the tap closes it
    // and the score page follows.
    Tap("Skip");
    EXPECT_FALSE(Shows("GoalsEndFlowInner"));
    EXPECT_TRUE(Shows("ScoreEndFlowInner"));
}

TEST_F(GoalsScreensTest, TheGoalsMenuOpensOnItsMissionsAndGoesBackToTheMainMenu) {
    EnterMenu();
    game::GoalsMenu::Instance()->ShowMenu();
    world.StepSeconds(1);
    ASSERT_TRUE(Shows("InnerGoalsMenu"));
    engine::SceneObject* window = Find("Missions Page");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsActiveInHierarchy());
    const std::string top = (*MissionManager::Instance()->GetActiveMissions())[0].TopMission()->m_Name;
    // A card's object is named "Mission_" plus its mission's name, so finding it shows that the
    // top mission got a card.
    EXPECT_NE(Find("Mission_" + top), nullptr);
    Shoot("goals-menu");
    Tap("GoalsBack");
    EXPECT_FALSE(Shows("InnerGoalsMenu"));
    EXPECT_TRUE(Shows("MainMenu"));
}

// Puts one event challenge with three tiers into the save store, so that the challenge manager has
// it once the menu is up.
class RewardScreensTest : public GoalsScreensTest {
protected:
    void BeforeScene() override {
        auto event = std::make_shared<Challenge>();
        event->m_ChallengeID = 31;
        event->m_GoalType = "Coins";
        event->m_Character = "Any";
        event->m_ChallengeName = "Desert Dash";
        // The dates span a century, which keeps the event running whatever the clock of the
        // machine says.
        event->m_StartDate = "2000/01/01 00:00";
        event->m_EndDate = "2100/01/01 00:00";
        // The targets rise 10, 20, 30, so the 40 coins reported in the test pass all three tiers
        // at once.
        event->m_TargetValueBronze = 10;
        event->m_TargetValueSilver = 20;
        event->m_TargetValue = 30;
        // The slots are visited by address, so the assignment fills the event's own pointers.
        // Bronze and silver give 50 coins each and gold gives 5 gems, which makes the totals of
        // 100 and 5 that the reward panel shows.
        for (auto* slot : {&event->m_BronzeReward, &event->m_SilverReward, &event->m_GoldReward}) {
            *slot = std::make_shared<ChallengeReward>();
            (*slot)->m_RewardType = slot == &event->m_GoldReward ? "Gems" : "Coins";
            (*slot)->m_RewardValue = slot == &event->m_GoldReward ? 5 : 50;
        }
        game::TamNetClient::Rumblerun2::Challenge::ChallengeResponse cache;
        // The list is optional and starts without a value, so it has to be created before anything
        // is pushed through it.
        cache.m_Challenges.emplace();
        cache.m_Challenges->push_back(event);
        game::SaveStore::Set("Cache_HasChallengeCacheInitialzed", true);
        game::SaveStore::Set("Cache_EventChallenges", cache.Serialise());
    }
};

TEST_F(RewardScreensTest, EarnedTiersAreAnnouncedListedGrantedAndClaimed) {
    EnterMenu();
    game::ChallengeManager& challenges = *game::ChallengeManager::Instance();
    ASSERT_EQ(challenges.EventChallenges().size(), 1u);
    // The coins are booked under one character, and they count because the event takes "Any".
    challenges.Stats()->AddToStats("Coins_Vrok", 40);
    challenges.CheckStatsForRewards();
    world.Step(2);
    ASSERT_TRUE(Shows("Message"));
    EXPECT_EQ(TextOf("ManagedLabel MessageTitle"), game::LocalisationManager::Text("GoalRewards"));
    Tap("Tick");
    world.StepSeconds(0.5f);
    ASSERT_TRUE(Shows("Reward"));
    // Tiles are numbered from 0, so index 2 is the third one: bronze, silver and gold each have a
    // tile.
    EXPECT_NE(Find("RewardTile_2"), nullptr);
    EXPECT_EQ(TextOf("ManagedLabel RewardTotal Coins"), "100");
    EXPECT_EQ(TextOf("ManagedLabel RewardTotal Gems"), "5");
    int32_t gems = 0;
    game::SaveStore::Get("Currency_Gems", gems);
    // The gems are already in the wallet before Claim is tapped. The check is a lower bound, as
    // the wallet may have held some before.
    EXPECT_GE(gems, 5);
    Shoot("challenge-rewards");
    Tap("Claim");
    EXPECT_FALSE(Shows("Reward"));
    world.Step();
    EXPECT_EQ(Find("RewardTile_0"), nullptr) << "hiding the panel clears its rows";
}

}  // namespace
