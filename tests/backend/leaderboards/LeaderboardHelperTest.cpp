/*
 * Checks how LeaderboardHelper gathers, merges, sorts and ranks leaderboard rows. Rows come from
 * two sources, the backend and the platform's games service, and a merged board is delivered in
 * one callback after both have finished, whether or not they succeeded. Backend answers are queued
 * before the world is stepped, while the fake games service calls back inside the request itself,
 * so the order of completion is fixed. Rank brackets fetched from the backend stay in the helper
 * and serve the later score questions. Further tests cover friend and challenge boards requested
 * from the backend alone.
 */
#include <gtest/gtest.h>

#include "backend/BackendWorld.h"
#include "backend/leaderboards/LeaderboardHelper.h"
#include "engine/platform/PlatformServices.h"

using namespace game;
using namespace game::TamNetClient;
using test::BackendWorld;
using BoardType = LeaderboardHelper::LeaderboardType;
using BoardScope = LeaderboardHelper::LeaderboardScope;

namespace {

// A signed-in games service whose scores and profiles are set by the test; it answers at once.
class FakeGamesService : public engine::GamesService {
public:
    bool IsSignedIn() const override { return true; }
    void SignIn(engine::ServiceCallback onDone) override { onDone(engine::ServiceResult::Success); }
    void SignOut() override {}
    void UnlockAchievement(const std::string&, engine::ServiceCallback) override {}
    void IncrementAchievement(const std::string&, int, engine::ServiceCallback) override {}
    void ReportProgress(const std::string&, double, engine::ServiceCallback) override {}
    void LoadAchievements(AchievementsCallback) override {}
    std::string UserName() const override { return {}; }
    void SubmitScore(const std::string&, int64_t, engine::ServiceCallback) override {}
    void LoadScores(const std::string& id, engine::LeaderboardScope scope, ScoresCallback onDone) override {
        loadedBoard = id;
        loadedScope = scope;
        onDone(result, scores);
    }
    void LoadProfiles(const std::vector<std::string>& userIds, ProfilesCallback onDone) override {
        askedProfiles = userIds;
        onDone(engine::ServiceResult::Success, profiles);
    }
    engine::ServiceResult ShowAchievements() override { return engine::ServiceResult::Unavailable; }
    engine::ServiceResult ShowLeaderboards() override { return engine::ServiceResult::Unavailable; }

    engine::ServiceResult result = engine::ServiceResult::Success;
    std::vector<engine::LeaderboardScore> scores;
    std::vector<engine::UserProfile> profiles;
    std::string loadedBoard;
    engine::LeaderboardScope loadedScope = engine::LeaderboardScope::Global;
    std::vector<std::string> askedProfiles;
};

// Four rows in an order that matters: a 10 that is the player's, a null, a 30 of the decorated
// class without a user, and another 10. The two equal scores reveal whether a sort is stable, and
// the null and the missing user must not break it.
const std::string kFriendBoard =
    R"({"$classname": "TamNetClient.Leaderboards.Standard.GetLeaderboardResponse", "Entries": [
        {"$classname": "TamNetClient.Leaderboards.Standard.LeaderboardEntry", "Score": 10, "IsMe": true,
         "User": {"$classname": "TamNetClient.UserAccount.Common.BasicSocialUserInformation", "DisplayName": "Me"}},
        null,
        {"$classname": "TamNetClient.Rumblerun2.LeaderboardOverride.DecoratedLeaderboardEntry", "Score": 30,
         "MedalType": "Gold"},
        {"$classname": "TamNetClient.Leaderboards.Standard.LeaderboardEntry", "Score": 10,
         "User": {"$classname": "TamNetClient.UserAccount.Common.BasicSocialUserInformation", "DisplayName": "Ann"}}]})";

// Turns a board into comparable text: "-" for a null row, "?" for a row without a user, and an
// empty string for a user without a name.
std::vector<std::string> Names(const LeaderboardHelper::Entries& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        names.push_back(!entry ? "-" : entry->User ? entry->User->DisplayName.value_or("") : "?");
    }
    return names;
}

struct LeaderboardFixture {
    // Answers are taken from a queue and the tests read the last post, so a request from elsewhere
    // would upset both.
    LeaderboardFixture() { b.monitor->SetEnabled(false); }
    BackendWorld b;
};

}  // namespace

TEST(LeaderboardHelperTest, TheMergeListsBackendRowsThenPlatformRowsOnce) {
    LeaderboardFixture f;
    // The platform owns the service. The reference stays good for as long as that slot is not
    // assigned again.
    auto& games =
        static_cast<FakeGamesService&>(*(f.b.world->GetPlatform().gamesService = std::make_unique<FakeGamesService>()));
    // p1 has two scores, which must give two rows but one profile request, and p2 has no profile.
    // The last score exceeds 32 bits: 5'000'000'000 less 2^32 leaves 705'032'704, which is the
    // value the row carries.
    games.scores = {{"p1", 70}, {"p2", 40}, {"p1", 5'000'000'000}};
    games.profiles = {{"p1", "Ann", "https://pictures/ann"}};
    std::vector<std::vector<std::string>> calls;
    f.b.Answer({kFriendBoard});
    LeaderboardHelper::AggregateLeaderboardsForType(
        BoardScope::Friends, BoardType::BestDistance,
        [&](const LeaderboardHelper::Entries& entries, BoardType type) {
            EXPECT_EQ(type, BoardType::BestDistance);
            calls.push_back(Names(entries));
            // A failed ASSERT leaves just this callback, not the test, but that is enough to guard
            // the two indexed reads below.
            ASSERT_GE(entries.size(), 2u);
            EXPECT_EQ(entries[0]->Score, 70);
            EXPECT_EQ(entries[1]->Score, static_cast<int32_t>(5'000'000'000)) << "narrowed to 32 bits";
            EXPECT_FALSE(entries[1]->IsMe) << "platform rows are never the player's";
        },
        20);
    EXPECT_TRUE(calls.empty()) << "the platform answered at once; the backend has not";
    f.b.world.Step(10);

    ASSERT_EQ(calls.size(), 1u);
    // The two platform rows come first in the order of their scores, then the four backend rows as
    // the reply lists them. The merge does not sort, since 70 stands before the larger score, and
    // it keeps both the null row and the second source's Ann.
    EXPECT_EQ(calls[0], (std::vector<std::string>{"Ann", "Ann", "Me", "-", "?", "Ann"}))
        << "platform first (it finished first), a score without a profile gives no row, nothing is removed";
    EXPECT_EQ(games.loadedScope, engine::LeaderboardScope::FriendsOnly);
    // Ids are asked for once each, although p1 occurs twice among the scores.
    EXPECT_EQ(games.askedProfiles, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(f.b.Posts().back().body,
              "{\"r\": [{\"$classname\": \"TamNetClient.Rumblerun2.LeaderboardOverride.GetFriendLeaderboard\",\r\n"
              "\"LeaderboardKey\": \"BestDistance\",\r\n\"UserBuffer\": 20,\r\n\"Ascending\": false}]}");
}

TEST(LeaderboardHelperTest, WithBothSourcesFailingTheMergeGetsAnEmptyBoard) {
    LeaderboardFixture f;  // the desktop's games service is signed out
    f.b.Answer({R"({"$classname": "TamNetClient.TamNetError", "message": "down"})"});
    int calls = 0;
    LeaderboardHelper::AggregateLeaderboardsForType(
        BoardScope::Friends, BoardType::BestScore,
        [&](const LeaderboardHelper::Entries& entries, BoardType) {
            ++calls;
            EXPECT_TRUE(entries.empty());
        },
        20);
    f.b.world.Step(10);
    // A failed source still counts as finished. Without that the merge would wait for ever and the
    // caller would never hear back.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(f.b.world.Log().Contains(engine::LogLevel::Log, "[Leaderboards]No entries in leaderboards..."));
    EXPECT_TRUE(f.b.world.Log().Contains(engine::LogLevel::Log,
                                         "[Leaderboards]Error getting FRIEND TamNet leaderboards: down"));
}

TEST(LeaderboardHelperTest, BoardsSortStablyWithUnreadableRowsLast) {
    LeaderboardFixture f;
    std::vector<std::optional<LeaderboardHelper::Entries>> boards;
    f.b.Answer({kFriendBoard});
    f.b.Answer({R"({"$classname": "TamNetClient.TamNetError", "message": "no"})"});
    f.b.Answer({test::kVoid});
    // Three requests take the three queued answers in turn, so boards[0] is the good board,
    // boards[1] the error and boards[2] the wrong class.
    for (int i = 0; i < 3; ++i) {
        LeaderboardHelper::GetFriendsLeaderboard(true, [&](const auto& entries) { boards.push_back(entries); });
    }
    f.b.world.Step(20);
    ASSERT_EQ(boards.size(), 3u);
    ASSERT_TRUE(boards[0]);
    // The 30 leads, the two tens keep the order of the reply, and the null row goes to the end.
    EXPECT_EQ(Names(*boards[0]), (std::vector<std::string>{"?", "Me", "Ann", "-"}));
    EXPECT_FALSE(boards[1]) << "an error gives none";
    EXPECT_FALSE(boards[2]) << "a reply of another class gives none";

    auto rank = [](int32_t index) {
        auto bracket = std::make_shared<LeaderboardHelper::LeaderboardRank>();
        bracket->RankIndex = index;
        return bracket;
    };
    LeaderboardHelper::Ranks ranks{rank(3), nullptr, rank(1), rank(2), rank(1)};
    const auto firstOne = ranks[2];
    // Sorts 3, null, 1, 2, 1 into 1, 1, 2, 3, null: lowest index first and nulls last. The pointer
    // saved beforehand shows that the earlier of the two ones stays in front.
    LeaderboardHelper::DescendingBubbleSortByRankID(ranks);
    EXPECT_EQ(ranks[0], firstOne);
    EXPECT_EQ(ranks[3]->RankIndex, 3);
    EXPECT_FALSE(ranks[4]);
}

TEST(LeaderboardHelperTest, RankBracketsGiveTheNextRankAndNewRanks) {
    LeaderboardFixture f;
    EXPECT_FALSE(LeaderboardHelper::IsNewRank(1000));
    EXPECT_EQ(LeaderboardHelper::GetScoreToNextRank(1000), -1) << "no brackets yet";

    f.b.Answer({R"({"$classname": "TamNetClient.Leaderboards.Ranked.GetRanksListResponse",
                    "Ranks": [100, 500, 1000], "OwnScore": 300})"});
    LeaderboardHelper::RequestServerRanksList();
    f.b.world.Step(10);
    EXPECT_EQ(f.b.Posts().back().body,
              "{\"r\": [{\"$classname\": \"TamNetClient.Rumblerun2.LeaderboardOverride.GetRanksList\",\r\n"
              "\"LeaderboardKey\": \"BestScore\"}]}");
    // OwnScore in the reply becomes the score that the checks below measure against.
    ASSERT_EQ(LeaderboardHelper::PrevServerScore(), 300);

    // The server's 300 acts as a floor: 50 and 200 both count as 300, which is 200 short of the
    // bracket at 500. A score equal to a bracket is 0 away from it and has not passed it, so 500
    // is no new rank, but 600 is, with 400 left to 1000. Above the last bracket there is no next
    // rank and the distance is -1, though 1500 still counts as a new rank.
    const struct {
        int32_t score;
        int32_t toNext;
        bool newRank;
    } cases[] = {{50, 200, false}, {200, 200, false}, {500, 0, false}, {600, 400, true},
                 {700, 300, true}, {1000, 0, true},   {1500, -1, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(LeaderboardHelper::GetScoreToNextRank(c.score), c.toNext) << c.score;
        EXPECT_EQ(LeaderboardHelper::IsNewRank(c.score), c.newRank) << c.score;
    }

    // An error keeps the brackets.
    f.b.Answer({R"({"$classname": "TamNetClient.TamNetError", "message": "later"})"});
    LeaderboardHelper::RequestServerRanksList();
    f.b.world.Step(10);
    EXPECT_EQ(LeaderboardHelper::RankBracketsAscending(), std::optional(std::vector<int32_t>{100, 500, 1000}));
}

// One challenge's board: the reply when it is a challenge board, else none, with the error beside it.
TEST(LeaderboardHelperTest, AChallengeBoardIsAskedForByIdAndAnsweredOnceWithReplyOrError) {
    struct Case {
        std::string reply;
        bool board;
        bool error;
    };
    const std::string board =
        R"({"$classname": "TamNetClient.Rumblerun2.EventChallengeLeaderboards.GetChallengeLeaderboardResponse",
            "Entries": [], "FirstEntryPosition": 4})";
    // Three outcomes: a board alone, neither for a reply of another class, and an error alone. The
    // callback must come once in each, so a caller has to cope with both pointers being null.
    for (const Case& c : {Case{board, true, false}, Case{test::kVoid, false, false},
                          Case{R"({"$classname": "TamNetClient.TamNetError", "message": "closed"})", false, true}}) {
        // A new fixture for each case keeps the posts and the log of one case out of the next.
        LeaderboardFixture f;
        f.b.Answer({c.reply});
        int calls = 0;
        LeaderboardHelper::GetLeaderboardForChallenge(
            7,
            [&](const std::shared_ptr<LeaderboardHelper::GetChallengeLeaderboardResponse>& results,
                const std::shared_ptr<TamNetError>& error) {
                ++calls;
                EXPECT_EQ(static_cast<bool>(results), c.board) << c.reply;
                if (results) EXPECT_EQ(results->FirstEntryPosition, 4);
                EXPECT_EQ(static_cast<bool>(error), c.error) << c.reply;
            },
            25);
        f.b.world.Step(10);
        EXPECT_EQ(calls, 1) << c.reply;
        // A challenge is picked by ChallengeId, so LeaderboardKey is sent as null rather than left
        // out. The last argument, 25, travels as UserBuffer.
        EXPECT_EQ(f.b.Posts().back().body,
                  "{\"r\": [{\"$classname\": "
                  "\"TamNetClient.Rumblerun2.EventChallengeLeaderboards.GetChallengeLeaderboard\",\r\n"
                  "\"LeaderboardKey\": null,\r\n\"UserBuffer\": 25,\r\n\"Ascending\": false,\r\n\"ChallengeId\": 7}]}");
        if (c.error) {
            EXPECT_TRUE(f.b.world.Log().Contains(engine::LogLevel::Log,
                                                 "[Leaderboards]Error getting Challenge leaderboards: closed"));
        }
    }
}
