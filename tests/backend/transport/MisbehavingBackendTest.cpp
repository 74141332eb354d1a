#include <gtest/gtest.h>

#include <chrono>

#include "backend/session/ConnectivityMonitor.h"
#include "backend/session/NetworkInitialiser.h"
#include "backend/transport/TamNetWWWSpool.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "support/MisbehavingServer.h"

using namespace game;
using Clock = std::chrono::steady_clock;
using Manner = MisbehavingServer::Manner;

namespace {

/// Far longer than any frame that waits on nothing, far shorter than any wait on the network.
constexpr auto kLongestFrame = std::chrono::milliseconds(250);
constexpr auto kBadSpell = std::chrono::seconds(3);
/// A hung exchange ends at the transport's timeout, then the next poll finds the server well again.
constexpr auto kRecovery = std::chrono::seconds(45);

/// The game's network, as it starts, against `server`, in a world of its own with the real transport.
class GameNetwork {
public:
    explicit GameNetwork(const MisbehavingServer& server) : m_World(engine::WorldOptions{.withSystems = false}) {
        m_World.GetSettings().SetText("AnonymousIdentifier", "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNk");
        engine::SceneObject::Create("Spool")->AddComponent<TamNetWWWSpool>();
        engine::SceneObject::Create("Monitor")->AddComponent<ConnectivityMonitor>()->PollingIntervalInSeconds = 1;
        Network::NetworkInitialiser::UseBackendAddress(server.Endpoint());
        Network::NetworkInitialiser::InitialiseNetwork();
    }

    bool Online() const {
        const auto& link = ConnectivityMonitor::Primary();
        return link && link->CurrentlyOnline();
    }

    /// Steps in real time for `span`, or until `done` holds; keeps the longest step.
    template <class Done>
    bool StepFor(Clock::duration span, Done done) {
        const auto until = Clock::now() + span;
        while (!done() && Clock::now() < until) {
            const auto before = Clock::now();
            m_World.Step(1.0f / 60);
            m_LongestStep = std::max(m_LongestStep, Clock::now() - before);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    Clock::duration LongestStep() const { return m_LongestStep; }
    engine::World& World() { return m_World; }

private:
    engine::World m_World;
    Clock::duration m_LongestStep{};
};

/// Runs the game's network against a server that misbehaves in `manner` for a while, then answers properly.
void PlaysThrough(Manner manner) {
    SCOPED_TRACE(MisbehavingServer::NameOf(manner));
    MisbehavingServer server(manner);
    GameNetwork game(server);
    game.StepFor(kBadSpell, [] { return false; });
    EXPECT_GE(server.Requests(), 1);
    EXPECT_FALSE(game.Online());

    server.SetManner(Manner::Answer);
    EXPECT_TRUE(game.StepFor(kRecovery, [&] { return game.Online(); }));
    EXPECT_LT(game.LongestStep(), kLongestFrame);
}

}  // namespace

// Whatever the server sends wrong, no frame waits for it, and once it answers properly again the game is online
// with it: nothing was left stuck on the way.
TEST(MisbehavingBackendTest, NoFrameWaitsOnABadReplyAndTheGameComesOnlineOnceTheServerIsWell) {
    for (const Manner manner : {Manner::Reset, Manner::Garbage, Manner::NotHttp, Manner::Huge, Manner::Deep}) {
        PlaysThrough(manner);
    }
}

// A server that never answers holds its exchange until the transport gives up on it, and no frame waits meanwhile.
TEST(MisbehavingBackendTest, NoFrameWaitsOnAServerThatHangs) {
    PlaysThrough(Manner::Hang);
}
