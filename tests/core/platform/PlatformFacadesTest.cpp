/*
 * Tests thin layers between the game and platform features: the games service, a video recorder
 * and a social login display. GooglePlay's static calls pass through to the platform's games
 * service only once the connection status is set. The recorder reports that recording isn't
 * supported but still runs the share callback, so callers that wait for it can go on.
 */
#include "core/CoreTest.h"
#include "core/platform/GooglePlay.h"
#include "core/platform/SocialAPITest.h"
#include "core/platform/VrokVideoRecorder.h"
#include "engine/platform/DesktopGamesService.h"
#include "engine/platform/PlatformServices.h"

namespace {

using game::GooglePlay;

/// A signed-in games service that keeps what it is told.
class RecordingGamesService : public engine::DesktopGamesService {
public:
    // Writes into a list owned by the test, which can then read it after the service has been
    // moved into the platform. The onDone callbacks are not invoked.
    explicit RecordingGamesService(std::vector<std::string>& calls) : m_Calls(calls) {}
    void UnlockAchievement(const std::string& id, engine::ServiceCallback onDone) override {
        m_Calls.push_back("unlock " + id);
    }
    void IncrementAchievement(const std::string& id, int steps, engine::ServiceCallback onDone) override {
        m_Calls.push_back(fmt::format("increment {} {}", id, steps));
    }
    void SubmitScore(const std::string& id, int64_t value, engine::ServiceCallback onDone) override {
        m_Calls.push_back(fmt::format("score {} {}", id, value));
    }
    engine::ServiceResult ShowAchievements() override {
        m_Calls.push_back("achievements");
        return {};
    }

private:
    std::vector<std::string>& m_Calls;
};

using PlatformFacadesTest = test::CoreTest;

TEST_F(PlatformFacadesTest, GamesServiceCallsWaitForAConnection) {
    std::vector<std::string> calls;
    world->GetPlatform().gamesService = std::make_unique<RecordingGamesService>(calls);
    GooglePlay::CompleteAchievement("first");
    GooglePlay::OpenAchievements();
    GooglePlay::UpdateLeaderboard("best", 5);
    // Calls made without a connection are dropped, not queued: after connecting, "unlock first"
    // appears once, from the second request.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(GooglePlay::bConnected());

    GooglePlay::SetConnectionStatus(true);
    GooglePlay::CompleteAchievement("first");
    GooglePlay::IncrementAchievement("runner", 3);
    GooglePlay::UpdateLeaderboard("best", 5);
    GooglePlay::OpenAchievements();
    EXPECT_EQ(calls, (std::vector<std::string>{"unlock first", "increment runner 3", "score best 5", "achievements"}));
}

TEST_F(PlatformFacadesTest, TheRecorderNeverRecordsAndCallsBackAtOnce) {
    auto& recorder = world.Make<game::VrokVideoRecorder>("Recorder");
    // Set before the component has started, to prove that its start code resets the flag.
    recorder.IsRecording(true);
    world.Step(2);
    EXPECT_FALSE(recorder.IsRecording()) << "cleared when it starts";
    recorder.StartRecording();
    EXPECT_FALSE(recorder.IsRecordingSupported());

    int shared = 0;
    // The callback runs inside StopRecording, so the count is already 1 on the next line.
    recorder.StopRecording([&] { ++shared; });
    EXPECT_EQ(shared, 1);
    // A null callback is accepted, and closing the dialog afterwards doesn't run the earlier
    // callback a second time.
    recorder.StopRecording(nullptr);
    recorder._ShareDialogClosed();
    EXPECT_EQ(shared, 1);
}

TEST_F(PlatformFacadesTest, SocialSpritesHideTheChildrenWhileNobodyIsLoggedIn) {
    engine::Ref<engine::SceneObject> menu = engine::SceneObject::Create("Menu");
    // The child must exist before the component is added, because the component hides it at once;
    // no frame is stepped. IsActiveSelf reads the child's own flag, not one inherited from the
    // menu.
    engine::Ref<engine::SceneObject> child = engine::SceneObject::Create("Badge", menu);
    menu->AddComponent<game::SocialAPITest>();
    EXPECT_FALSE(child->IsActiveSelf());
}

}  // namespace
