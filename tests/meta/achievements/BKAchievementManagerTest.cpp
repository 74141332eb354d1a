/*
 * Drives the achievement manager against a fake games service and checks what is saved, reported
 * and logged. The fixture hands the fake to the test world's platform before it makes the manager,
 * and keeps a raw pointer for answering sign-ins and reading back recorded calls. Sign-in takes
 * two steps, the manager's request and then the test's answer, so the state between them can be
 * checked too. A successful answer leads on to loading the achievements.
 */
#include "meta/achievements/BKAchievementManager.h"

#include <gtest/gtest.h>

#include "backend/leaderboards/LeaderboardMessages.h"
#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "engine/platform/PlatformServices.h"
#include "support/TestWorld.h"

namespace {

using game::BKAchievementManager;
using LeaderboardType = game::TamNetClient::Rumblerun2::Leaderboard::LeaderboardType;

/// A games service that answers sign-in when told and records the progress reported to it.
class FakeGamesService : public engine::GamesService {
public:
    bool IsSignedIn() const override { return signedIn; }
    void SignIn(engine::ServiceCallback onDone) override { pendingSignIn = std::move(onDone); }
    void SignOut() override {}
    void UnlockAchievement(const std::string&, engine::ServiceCallback) override {}
    void IncrementAchievement(const std::string&, int, engine::ServiceCallback) override {}
    // Records first, then answers Success within the same call; the callback may be empty, hence
    // the check.
    void ReportProgress(const std::string& id, double percent, engine::ServiceCallback onDone) override {
        reported.emplace_back(id, percent);
        if (onDone) onDone(engine::ServiceResult::Success);
    }
    // Answers at once with two entries and none for id_coins, so the loaded list is shorter than
    // the three achievements the fixture defines.
    void LoadAchievements(AchievementsCallback onDone) override {
        onDone(engine::ServiceResult::Success, {{"id_butterfly", 0, false}, {"id_runner", 50, false}});
    }
    std::string UserName() const override { return "Sam"; }
    void SubmitScore(const std::string&, int64_t, engine::ServiceCallback) override {}
    void LoadScores(const std::string&, engine::LeaderboardScope, ScoresCallback) override {}
    void LoadProfiles(const std::vector<std::string>&, ProfilesCallback) override {}
    engine::ServiceResult ShowAchievements() override {
        ++screens;
        return engine::ServiceResult::Success;
    }
    engine::ServiceResult ShowLeaderboards() override {
        ++screens;
        return engine::ServiceResult::Success;
    }

    /// Answers the pending sign-in.
    void Answer(bool success) {
        // Moved out before it is called, so a sign-in begun from inside the answer can store its
        // own callback without overwriting the one still running. A sign-in must be pending at
        // this point.
        engine::ServiceCallback answer = std::move(pendingSignIn);
        answer(success ? engine::ServiceResult::Success : engine::ServiceResult::Failed);
    }

    // Stays false even after a successful answer, so LoggedIn() turning true in the tests rests on
    // the answer and not on this flag.
    bool signedIn = false;
    engine::ServiceCallback pendingSignIn;
    std::vector<std::pair<std::string, double>> reported;
    int screens = 0;
};

class BKAchievementManagerTest : public ::testing::Test {
protected:
    BKAchievementManagerTest() {
        auto service = std::make_unique<FakeGamesService>();
        // The platform takes ownership on the next line, so the plain pointer is taken first; it
        // is valid only while the platform keeps this service.
        games = service.get();
        world->GetPlatform().gamesService = std::move(service);
        world.Make<game::User>("Store");
        manager = &world.Make<BKAchievementManager>("Achievements");
        // The last two numbers multiply to the count that makes 100 percent: Runner needs 4 * 1,
        // so 1 gives 25; Coins needs 4 * 100, so 250 gives 62.5.
        manager->m_Achievements = {{"SocialButterfly", "id_butterfly", "", 1, 1},
                                   {"Runner", "id_runner", "", 4, 1},
                                   {"Coins", "id_coins", "", 4, 100}};
        manager->m_Leaderboards = {{"BestScore", "board_score", ""}};
    }

    void SignIn(bool success) {
        manager->SignIn({});
        games->Answer(success);
    }

    test::TestWorld world;
    FakeGamesService* games = nullptr;
    BKAchievementManager* manager = nullptr;
};

TEST_F(BKAchievementManagerTest, SigningInStoresTheAnswerLoadsTheAchievementsAndCallsBackOnce) {
    int calls = 0;
    bool answer = false;
    EXPECT_TRUE(manager->SignIn([&](bool result) {
        ++calls;
        answer = result;
    }));
    EXPECT_TRUE(manager->IsLoggingIn());
    EXPECT_FALSE(manager->LoggedIn());
    games->Answer(true);
    EXPECT_FALSE(manager->IsLoggingIn());
    EXPECT_TRUE(manager->LoggedIn());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(answer);
    bool stored = false;
    EXPECT_TRUE(game::SaveStore::Get(BKAchievementManager::kSignInKey, stored));
    EXPECT_TRUE(stored);
    EXPECT_EQ(manager->AchievementList().size(), 2u);
    ASSERT_NE(manager->GetIAchievement("Runner"), nullptr);
    EXPECT_EQ(manager->GetIAchievement("Runner")->percentCompleted, 50);
    EXPECT_EQ(manager->GetName(), "Sam");

    manager->SignOut();
    EXPECT_FALSE(manager->LoggedIn());
    // The fake would still say "Sam", so the guest name comes from the manager's own signed-out
    // state.
    EXPECT_EQ(manager->GetName(), "Guest");

    SignIn(false);
    EXPECT_FALSE(manager->LoggedIn());
    // A refusal is saved as false and the key is kept, so Get still succeeds.
    EXPECT_TRUE(game::SaveStore::Get(BKAchievementManager::kSignInKey, stored));
    EXPECT_FALSE(stored);
}

TEST_F(BKAchievementManagerTest, AServiceThatAnswersAtOnceLeavesNoSignInPending) {
    world->GetPlatform().gamesService.reset();
    // Starts true, so finding it false afterwards proves that the callback ran.
    bool answer = true;
    manager->SignIn([&](bool result) { answer = result; });
    EXPECT_FALSE(answer);
    EXPECT_FALSE(manager->IsLoggingIn());
}

TEST_F(BKAchievementManagerTest, ProgressIsAShareOfTheCountAndNothingIsReportedSignedOut) {
    manager->CompleteChallenge("SocialButterfly");
    manager->CompleteChallenge("Runner", 1);
    manager->ShowAchievements();
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "AchievementManager: not logged in"));
    EXPECT_TRUE(games->reported.empty());
    EXPECT_EQ(games->screens, 0);

    SignIn(true);
    manager->CompleteChallenge("SocialButterfly");
    manager->CompleteChallenge("Runner", 1);
    manager->CompleteChallenge("Coins", 250);
    manager->CompleteChallenge("Nobody");
    manager->ShowLeaderboards();
    using Report = std::pair<std::string, double>;
    // The exact list also shows that progress made while signed out is dropped, not queued for
    // later, and that the unknown Nobody adds no report.
    EXPECT_EQ(games->reported, (std::vector<Report>{{"id_butterfly", 100}, {"id_runner", 25}, {"id_coins", 62.5}}));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "AchievementManager: Cannot find Achievement Nobody"));
    EXPECT_EQ(games->screens, 1);
}

TEST_F(BKAchievementManagerTest, LeaderboardsAreFoundByTheirTypesName) {
    EXPECT_EQ(manager->GetLeaderboardId(LeaderboardType::BestScore), "board_score");
    EXPECT_EQ(manager->GetLeaderboardId(LeaderboardType::BestCoins), std::nullopt);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "[Achievement]Could not find leaderboard with friendly name 'BestCoins'."));
    EXPECT_EQ(manager->playServicesInstallState(),
              static_cast<int32_t>(BKAchievementManager::PlayGamesInstallState::INVALID_PLATFORM));

    manager->OnLoadLB({{"a", 3}});
    // The second load has to end up in front of the first, under the same board name.
    manager->OnLoadLB({{"b", 5}});
    ASSERT_EQ(manager->ScoreList().count("BestScore"), 1u);
    EXPECT_EQ(manager->ScoreList().at("BestScore").front().userId, "b");
}

}  // namespace
