/*
 * Feeds friend chasers progress values by hand and checks which friend they show, pass or hide,
 * and how many backend requests they make. The fixture records the chaser's events in plain lists
 * and a counter, while replies are scripted ahead and arrive as the world steps. A chaser takes up
 * what has arrived on a later progress update, so the tests alternate updates and steps. The last
 * test needs no backend and checks how a dial shows the distance left to a friend.
 */
#include "run/chase/FriendChaser.h"

#include <gtest/gtest.h>

#include "backend/BackendWorld.h"
#include "backend/account/AccountMessages.h"
#include "backend/friends/FriendMessages.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "run/chase/FriendChallengeChaser.h"
#include "run/chase/FriendChaserController.h"

namespace {

using game::FriendChaser;
using game::TamNetClient::Rumblerun2::FriendChallenge::FriendChallenge;

// The order of the entries matters: the tests expect the last one, Near, to be chased before Far.
const std::string kTwoFriends =
    R"({"$classname": "TamNetClient.Rumblerun2.FriendChase.GetFriendChaseStreamResponse", "FriendChaseScores": [
        {"$classname": "TamNetClient.Rumblerun2.FriendChase.FriendChaseScore", "Score": 2000, "DisplayName": "Far"},
        {"$classname": "TamNetClient.Rumblerun2.FriendChase.FriendChaseScore", "Score": 1500, "DisplayName": "Near"}]})";
const std::string kError = R"({"$classname": "TamNetClient.TamNetError", "message": "down"})";

/// A chaser over the scripted backend that counts its events.
struct FriendChaseFixture : ::testing::Test {
    FriendChaseFixture() { b.monitor->SetEnabled(false); }

    // Must run before the chaser's first progress update, or the events of that update are not
    // recorded. The handlers write into this fixture, and a friend without a display name is
    // recorded as an empty string.
    void Follow(FriendChaser& chaser) {
        chaser.OnShouldShowFriendChase.Add(
            [this](const auto& friendScore) { shown.push_back(friendScore->DisplayName.value_or("")); });
        chaser.OnShouldHideFriendChase.Add([this] { ++hides; });
        chaser.OnPassedFriend.Add(
            [this](const auto& friendScore) { passed.push_back(friendScore->DisplayName.value_or("")); });
    }

    // Counts all posts so far, so tests take a value beforehand and compare against the
    // difference.
    size_t Posts() const { return b.Posts().size(); }

    test::BackendWorld b;
    std::vector<std::string> shown;
    std::vector<std::string> passed;
    int hides = 0;
};

TEST_F(FriendChaseFixture, AChallengerIsChasedUntilReachedThenTheBackendsFriends) {
    FriendChallenge challenge;
    challenge.Challenger = std::make_shared<game::TamNetClient::UserAccount::Common::BasicSocialUserInformation>();
    challenge.Challenger->DisplayName = "Rival";
    challenge.Result = 1000;
    challenge.LeaderboardType = "BestDistance";
    auto chaser = std::make_shared<game::FriendChallengeChaser>(challenge);
    Follow(*chaser);

    chaser->UpdateProgress(0, 0, 0);  // the first call fills the stack with the challenger
    // The third value, 999, is one short of the challenge's 1000. The 5000 in the first place
    // would already have passed Rival if it were the value compared.
    chaser->UpdateProgress(5000, 0, 999);
    EXPECT_EQ(shown, std::vector<std::string>{"Rival"}) << "distance is compared, not score";
    EXPECT_EQ(chaser->DisplayableScoreDifference(), 1);

    const size_t before = Posts();
    // The reply has to be scripted before the updates that cause the request.
    b.Answer({kTwoFriends});
    chaser->UpdateProgress(0, 0, 1000);
    EXPECT_EQ(passed, std::vector<std::string>{"Rival"}) << "an equal value counts as passed";
    EXPECT_EQ(chaser->LastFriendBeaten()->DisplayName, "Rival");
    EXPECT_FALSE(chaser->DisplayableFriendChase());
    const int hidesBefore = hides;
    chaser->UpdateProgress(0, 0, 1001);
    chaser->UpdateProgress(0, 0, 1002);
    EXPECT_EQ(hides, hidesBefore + 2) << "each frame with an empty stack hides again";
    b.world.Step(10);
    // The updates at 1000, 1001 and 1002 all came before the reply, yet they add a single post.
    EXPECT_EQ(Posts(), before + 1) << "one request at a time";

    // The reply has arrived but shows nothing until this update. Near, at 1500, is still ahead of
    // 1003, and the friend beaten last is cleared as the new chase begins.
    chaser->UpdateProgress(0, 0, 1003);
    EXPECT_EQ(shown, (std::vector<std::string>{"Rival", "Near"})) << "the reply's last entry is on top";
    EXPECT_FALSE(chaser->LastFriendBeaten());
}

TEST_F(FriendChaseFixture, ABackendErrorTurnsTheChaseOffForTheRun) {
    auto chaser = std::make_shared<FriendChaser>();
    Follow(*chaser);
    b.Answer({kError});
    chaser->UpdateProgress(10, 0, 0);
    b.world.Step(10);
    EXPECT_TRUE(chaser->IsDisabled());
    // Both baselines are taken after the failure. A disabled chaser must stay quiet, unlike one
    // with an empty stack, which hides again on every update.
    const size_t posts = Posts();
    const int hidesBefore = hides;
    chaser->UpdateProgress(20, 0, 0);
    b.world.Step(10);
    EXPECT_EQ(Posts(), posts);
    EXPECT_EQ(hides, hidesBefore);
}

TEST_F(FriendChaseFixture, AReplyForADroppedChaserIsIgnored) {
    const size_t before = Posts();
    auto chaser = std::make_shared<FriendChaser>();
    b.Answer({kTwoFriends});
    chaser->UpdateProgress(10, 0, 0);
    // Drops the test's only reference while the request is still out, so the reply arrives with no
    // chaser held here to receive it.
    chaser.reset();  // the HUD was shown again and made a new one
    b.world.Step(10);
    EXPECT_EQ(Posts(), before + 1);
    EXPECT_EQ(b.world.Http().InFlight(), 0u) << "the reply came and went";
    EXPECT_EQ(b.world.Log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(b.world.Log().Count(engine::LogLevel::Exception), 0);

    auto next = std::make_shared<FriendChaser>();
    Follow(*next);
    b.Answer({kTwoFriends});
    next->UpdateProgress(10, 0, 0);
    b.world.Step(10);
    // The second update is what shows Near, since the reply itself only arrives during the steps
    // above.
    next->UpdateProgress(20, 0, 0);
    EXPECT_EQ(Posts(), before + 2) << "the new chaser asks for itself";
    EXPECT_EQ(shown, std::vector<std::string>{"Near"}) << "and is served by its own reply";
}

TEST(FriendChaserControllerTest, TheDialFillsAndTurnsAsThePlayerClosesIn) {
    test::TestWorld world;
    auto& dial = world.Make<game::FriendChaserController>("Dial");
    dial.m_Score = engine::SceneObject::Create("Score", &dial.GetSceneObject())->AddComponent<engine::Label>();
    dial.m_ProgressBar = engine::SceneObject::Create("Bar", &dial.GetSceneObject())->AddComponent<engine::Sprite>();
    dial.m_DialRotation = engine::SceneObject::Create("Pivot", &dial.GetSceneObject());

    struct Case {
        int32_t current;
        float fill;
        float angle;  // degrees, as read back in [0, 360)
        const char* label;
    };
    // The fill runs from 0.274 at no progress to 1 at the goal: halfway it is 0.274 + 0.726 x 0.5
    // = 0.637. The pivot turns backwards by the same share of a circle, 0.637 x 360 = 229.32
    // degrees. At 1200 of 1000 both stay at the full position and the label stays at 0 rather than
    // going negative.
    for (const Case& c : {Case{500, 0.637f, 360 - 229.32f, "500"}, Case{0, 0.274f, 360 - 98.64f, "1000"},
                          Case{1000, 1, 0, "0"}, Case{1200, 1, 0, "0"}}) {
        dial.Init(1000, c.current);
        EXPECT_NEAR(dial.m_ProgressBar->GetFillAmount(), c.fill, 1e-4f) << c.current;
        const float z = engine::Quaternions::ToEuler(dial.m_DialRotation->GetTransform().GetLocalRotation()).z;
        // Folds a full turn read back as 360 onto 0, which is what the finished cases expect.
        EXPECT_NEAR(std::fmod(z, 360.0f), c.angle, 0.01f) << c.current;
        EXPECT_EQ(dial.m_Score->GetText(), c.label) << c.current;
    }
}

}  // namespace
