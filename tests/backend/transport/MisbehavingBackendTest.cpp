#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <cstdio>

#include "backend/session/ConnectivityMonitor.h"
#include "backend/session/NetworkInitialiser.h"
#include "backend/transport/TamNetWWWSpool.h"
#include "engine/log/Logger.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "support/CapturedLog.h"
#include "support/MisbehavingServer.h"

using namespace game;
using Clock = std::chrono::steady_clock;
using Manner = MisbehavingServer::Manner;

namespace {

#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

/// Far longer than any frame that waits on nothing, far shorter than any wait on the network.
constexpr auto kLongestFrame = std::chrono::milliseconds(250);
/// The work that one frame may do for the network, counted in the main thread's own processor time, so that a busy
/// machine does not make a frame look slow. The sanitizers make every step several times dearer.
constexpr auto kLongestFrameWork = std::chrono::milliseconds(kSanitized ? 200 : 50);
constexpr auto kBadSpell = std::chrono::seconds(3);
/// A hung exchange ends at the transport's timeout, then the next poll finds the server well again.
constexpr auto kRecovery = std::chrono::seconds(45);
constexpr const char* kIdentifier = "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNk";

Clock::duration ThreadTime() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// The game's network, as it starts, against `server`, in a world of its own with the real transport.
class GameNetwork {
public:
    explicit GameNetwork(const MisbehavingServer& server)
        : m_World(engine::WorldOptions{.withSystems = false}), m_Log(m_World.GetLogger()) {
        m_World.GetSettings().SetText("AnonymousIdentifier", kIdentifier);
        engine::SceneObject::Create("Spool")->AddComponent<TamNetWWWSpool>();
        engine::SceneObject::Create("Monitor")->AddComponent<ConnectivityMonitor>()->PollingIntervalInSeconds = 1;
        Network::NetworkInitialiser::UseBackendAddress(server.Endpoint());
        Network::NetworkInitialiser::InitialiseNetwork();
    }

    bool Online() const {
        const auto& link = ConnectivityMonitor::Primary();
        return link && link->CurrentlyOnline();
    }

    /// Steps in real time for `span`, or until `done` holds; keeps the longest step, in real and in thread time.
    template <class Done>
    bool StepFor(Clock::duration span, Done done) {
        const auto until = Clock::now() + span;
        while (!done() && Clock::now() < until) {
            const auto before = Clock::now();
            const auto workBefore = ThreadTime();
            m_World.Step(1.0f / 60);
            m_LongestStep = std::max(m_LongestStep, Clock::now() - before);
            m_LongestWork = std::max(m_LongestWork, ThreadTime() - workBefore);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    Clock::duration LongestStep() const { return m_LongestStep; }
    Clock::duration LongestWork() const { return m_LongestWork; }
    engine::World& World() { return m_World; }
    const CapturedLog& Log() const { return m_Log; }

private:
    engine::World m_World;
    CapturedLog m_Log;
    Clock::duration m_LongestStep{};
    Clock::duration m_LongestWork{};
};

/// What the log may hold whatever a server sends: short lines, no session id, no player identifier, and nothing
/// that a server wrote to look like a line of its own.
void ExpectACleanLog(const CapturedLog& log) {
    size_t longest = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        longest = std::max(longest, entry.text.size());
        EXPECT_EQ(entry.text.find(MisbehavingServer::kSessionId), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find(kIdentifier), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find("\n2026-01-01"), std::string::npos) << entry.text.substr(0, 300);
    }
    constexpr size_t kCutNote = 40;  // what the log adds to a line that it cuts
    EXPECT_LE(longest, engine::Logger::kLongestLine + kCutNote);
}

/// Runs the game's network against a server that misbehaves in `manner` for a while, then answers properly.
void PlaysThrough(Manner manner) {
    SCOPED_TRACE(MisbehavingServer::NameOf(manner));
    MisbehavingServer server(manner);
    GameNetwork game(server);
    game.StepFor(kBadSpell, [] { return false; });
    EXPECT_GE(server.Requests(), 1);
    // A long server list and a reply just within the limit are proper answers, only large.
    EXPECT_EQ(game.Online(), manner == Manner::Crowded || manner == Manner::Brimful);

    server.SetManner(Manner::Answer);
    EXPECT_TRUE(game.StepFor(kRecovery, [&] { return game.Online(); }));
    EXPECT_LT(game.LongestStep(), kLongestFrame);
    EXPECT_LT(game.LongestWork(), kLongestFrameWork);
    ExpectACleanLog(game.Log());
    size_t logged = 0;
    for (const engine::LogEntry& entry : game.Log().Entries()) logged += entry.text.size();
    using Milliseconds = std::chrono::duration<double, std::milli>;
    std::printf("%-10s longest frame %6.2f ms, of which work %6.2f ms; %d exchanges; %zu log lines, %zu bytes\n",
                MisbehavingServer::NameOf(manner), Milliseconds(game.LongestStep()).count(),
                Milliseconds(game.LongestWork()).count(), server.Requests(), game.Log().Entries().size(), logged);
}

}  // namespace

// Whatever the server sends wrong, no frame waits for it or works long on it, the log stays short and clean, and
// once the server answers properly again the game is online with it: nothing was left stuck on the way.
TEST(MisbehavingBackendTest, NoFrameWaitsOnABadReplyAndTheGameComesOnlineOnceTheServerIsWell) {
    for (const Manner manner : {Manner::Reset, Manner::Garbage, Manner::NotHttp, Manner::Huge, Manner::Deep,
                                Manner::Bulky, Manner::Bomb, Manner::Forged, Manner::Chatty, Manner::Brimful}) {
        PlaysThrough(manner);
    }
}

// A server list of twenty thousand endpoints, an empty list of replies and errors that quote the session: the
// game works through each in time proportional to it, asks no faster for being answered nothing, and writes no
// session id into its log.
TEST(MisbehavingBackendTest, NoFrameWaitsOnALongServerListAnEmptyAnswerOrALeakyError) {
    for (const Manner manner : {Manner::Crowded, Manner::Empty, Manner::Leaky}) PlaysThrough(manner);
}

// A server that answers nothing but empty lists is asked a few times in the bad spell, not once a frame.
TEST(MisbehavingBackendTest, AnEmptyAnswerDoesNotBringAPollEachFrame) {
    MisbehavingServer server(Manner::Empty);
    GameNetwork game(server);
    game.StepFor(std::chrono::seconds(5), [] { return false; });
    EXPECT_LE(server.Requests(), 8) << "the version query and polls at 0, at once, 1, 3 s";
}

// A redirect goes nowhere: the other server never hears the session or the sign-in, and the game works on.
TEST(MisbehavingBackendTest, ARedirectIsNotFollowed) {
    MisbehavingServer elsewhere(Manner::Answer);
    MisbehavingServer server(Manner::Redirect);
    server.SetRedirectTarget(elsewhere.Endpoint());
    GameNetwork game(server);
    game.StepFor(kBadSpell, [] { return false; });
    EXPECT_GE(server.Requests(), 2);
    EXPECT_EQ(elsewhere.Requests(), 0);
    EXPECT_FALSE(game.Online());
}

// A server that never answers holds its exchange until the transport gives up on it, and no frame waits meanwhile.
TEST(MisbehavingBackendTest, NoFrameWaitsOnAServerThatHangs) {
    PlaysThrough(Manner::Hang);
}
