#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "backend/clock/TamNetTime.h"
#include "backend/session/ConnectivityMonitor.h"
#include "backend/session/NetworkInitialiser.h"
#include "backend/session/SessionMessages.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "backend/transport/TamNetWWWSpool.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"

using namespace game;
using namespace game::TamNetClient;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kDeadline = std::chrono::seconds(10);
constexpr const char* kLoopback = "127.0.0.1";

// A backend on the loopback address only, for one test: it answers the version query and records each batch.
class LoopbackBackend {
public:
    LoopbackBackend() {
        m_Server.Get("/required-client-version/android",
                     [](const httplib::Request&, httplib::Response& reply) { reply.set_content("1.0", "text/plain"); });
        m_Server.Post("/api", [this](const httplib::Request& request, httplib::Response& reply) {
            {
                std::lock_guard lock(m_Mutex);
                m_Bodies.push_back(request.body);
                m_Sessions.push_back(request.get_header_value("sessionid"));
            }
            reply.set_content(R"({"r": [ {"$classname": "TamNetClient.Vantor.LoadBalancing.GetServerListResponse",
                                          "serverList": ["127.0.0.1:1"], "dateTime": 1700000000000} ]})",
                              "application/json");
        });
        m_Port = m_Server.bind_to_any_port(kLoopback);
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        const auto until = Clock::now() + kDeadline;
        while (!m_Server.is_running() && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackBackend() {
        m_Server.stop();
        m_Thread.join();
    }

    std::string Endpoint() const { return fmt::format("{}:{}", kLoopback, m_Port); }
    std::vector<std::string> Bodies() {
        std::lock_guard lock(m_Mutex);
        return m_Bodies;
    }
    std::vector<std::string> Sessions() {
        std::lock_guard lock(m_Mutex);
        return m_Sessions;
    }

private:
    httplib::Server m_Server;
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::vector<std::string> m_Bodies;
    std::vector<std::string> m_Sessions;
    int m_Port = 0;
};

// Steps the world in real time until `done` holds or the deadline passes.
template <class Done>
bool StepUntil(engine::World& world, Done done) {
    const auto until = Clock::now() + kDeadline;
    while (!done() && Clock::now() < until) {
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

}  // namespace

TEST(LoopbackTamNetterTest, ABatchTravelsOverRealSocketsAndItsReplyComesBack) {
    LoopbackBackend backend;
    engine::World world(engine::WorldOptions{.withSystems = false});
    engine::SceneObject::Create("Spool")->AddComponent<TamNetWWWSpool>();

    AuthenticatedTamNetter sender({backend.Endpoint()});
    sender.SafelyAddEndpoint(backend.Endpoint());
    auto session = std::make_shared<TamNetSession>();
    session->SessionId = "s-1";
    sender.Session = session;
    auto poll = std::make_shared<Vantor::LoadBalancing::GetServerList>();
    bool completed = false;
    poll->tamnetRequestCompleteCallback = [&](const std::shared_ptr<TamNetRequest>&) { completed = true; };
    sender.Send(poll, BasicTamNetter::Options{.networkErrorAsTamNetError = true});

    ASSERT_TRUE(StepUntil(world, [&] { return completed; }));
    EXPECT_EQ(sender.RequiredClientVersion(), std::optional<std::string>("1.0"));
    EXPECT_EQ(
        backend.Bodies(),
        std::vector<std::string>{"{\"r\": [{\"$classname\": \"TamNetClient.Vantor.LoadBalancing.GetServerList\"}]}"});
    EXPECT_EQ(backend.Sessions(), std::vector<std::string>{"s-1"});
    auto reply = std::dynamic_pointer_cast<Vantor::LoadBalancing::GetServerListResponse>(poll->tamnetResponse);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->dateTime, 1'700'000'000'000);
}

namespace {

// A backend on the loopback address that demands a session: a batch without the current one is refused request by
// request, a sign-in opens a new one, polls are answered with this server and its clock. It can forget the session
// and it can go down (every exchange fails).
class SessionBackend {
public:
    static constexpr int64_t kServerTime = 1'700'000'000'000;

    SessionBackend() {
        m_Server.Get("/required-client-version/android",
                     [](const httplib::Request&, httplib::Response& reply) { reply.set_content("1.0", "text/plain"); });
        m_Server.Post("/api", [this](const httplib::Request& request, httplib::Response& reply) {
            std::lock_guard lock(m_Mutex);
            m_Bodies.push_back(request.body);
            m_Sessions.push_back(request.get_header_value("sessionid"));
            if (m_Down) {
                reply.status = 500;
                return;
            }
            std::string elements;
            if (request.body.find("Session.Simple.SimpleSignIn") != std::string::npos) {
                m_Session = fmt::format("s{}", ++m_SignIns);
                elements = fmt::format(R"({{"$classname": "TamNetClient.Session.Simple.SimpleSignInResponse",
                                          "SessionId": "{}", "SessionHandler": "h"}})",
                                       m_Session);
            } else {
                const bool valid = !m_Session.empty() && request.get_header_value("sessionid") == m_Session;
                for (size_t at = request.body.find("$classname"); at != std::string::npos;
                     at = request.body.find("$classname", at + 1)) {
                    if (!elements.empty()) elements += ",";
                    elements +=
                        valid
                            ? fmt::format(R"({{"$classname": "TamNetClient.Vantor.LoadBalancing.GetServerListResponse",
                                                        "serverList": ["{}"], "dateTime": {}}})",
                                          Endpoint(), kServerTime)
                            : R"({"$classname": "TamNetClient.SessionAuthenticationError", "message": "who?"})";
                }
            }
            reply.set_content("{\"r\": [" + elements + "]}", "application/json");
        });
        m_Port = m_Server.bind_to_any_port(kLoopback);
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        const auto until = Clock::now() + kDeadline;
        while (!m_Server.is_running() && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SessionBackend() {
        m_Server.stop();
        m_Thread.join();
    }

    std::string Endpoint() const { return fmt::format("{}:{}", kLoopback, m_Port); }
    void ForgetSession() {
        std::lock_guard lock(m_Mutex);
        m_Session = "forgotten";
    }
    void SetDown(bool down) {
        std::lock_guard lock(m_Mutex);
        m_Down = down;
    }
    int SignIns() {
        std::lock_guard lock(m_Mutex);
        return m_SignIns;
    }
    std::vector<std::string> Bodies() {
        std::lock_guard lock(m_Mutex);
        return m_Bodies;
    }
    std::vector<std::string> Sessions() {
        std::lock_guard lock(m_Mutex);
        return m_Sessions;
    }

private:
    httplib::Server m_Server;
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::vector<std::string> m_Bodies;
    std::vector<std::string> m_Sessions;
    std::string m_Session;
    int m_SignIns = 0;
    bool m_Down = false;
    int m_Port = 0;
};

}  // namespace

// The game's own start-up against a backend that demands a session, over real sockets: the first poll is refused,
// the player signs in, the refused poll goes out again with the session and sets the clock; a forgotten session
// is renewed; the link goes offline while the backend is down and online again when it is back.
TEST(LoopbackTamNetterTest, TheGameSignsInResendsRenewsAndFollowsTheBackendDownAndUp) {
    SessionBackend backend;
    engine::World world(engine::WorldOptions{.withSystems = false});
    constexpr const char* kIdentifier = "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNk";
    world.GetSettings().SetText("AnonymousIdentifier", kIdentifier);
    world.GetSettings().SetText("AnonymousIdentifierIsProvisional", "true");
    engine::SceneObject::Create("Spool")->AddComponent<TamNetWWWSpool>();
    ConnectivityMonitor& monitor = *engine::SceneObject::Create("Monitor")->AddComponent<ConnectivityMonitor>();
    monitor.PollingIntervalInSeconds = 1;
    ASSERT_TRUE(Network::NetworkInitialiser::UseBackendAddress(backend.Endpoint()));
    Network::NetworkInitialiser::InitialiseNetwork();
    const std::shared_ptr<ConnectivityMonitor::TamNetterLink> link = ConnectivityMonitor::Primary();
    ASSERT_TRUE(link);

    ASSERT_TRUE(StepUntil(world, [&] { return link->CurrentlyOnline(); }));
    const std::string poll = "{\"r\": [{\"$classname\": \"TamNetClient.Vantor.LoadBalancing.GetServerList\"}]}";
    const std::vector<std::string> bodies = backend.Bodies();
    ASSERT_GE(bodies.size(), 3u);
    EXPECT_EQ(bodies[0], poll);
    EXPECT_EQ(
        bodies[1],
        std::string("{\"r\": [{\"$classname\": \"TamNetClient.Session.Simple.SimpleSignIn\",\r\n\"Identifier\": \"") +
            kIdentifier + "\",\r\n\"IsFirstUseOfIdentifier\": true}]}");
    EXPECT_EQ(bodies[2], poll) << "the refused poll, sent again";
    EXPECT_EQ(backend.Sessions()[2], "s1");
    EXPECT_EQ(world.GetSettings().GetText("AnonymousIdentifierIsProvisional"), std::optional<std::string>("false"));
    EXPECT_LT(std::abs(TamNetTime::UtcNow().ToUnixMilliseconds() - SessionBackend::kServerTime), 60'000)
        << "the clock follows the backend's";

    backend.ForgetSession();
    ASSERT_TRUE(StepUntil(world, [&] { return backend.SignIns() == 2 && backend.Sessions().back() == "s2"; }));
    EXPECT_TRUE(link->CurrentlyOnline()) << "a renewed session keeps the link up";

    backend.SetDown(true);
    ASSERT_TRUE(StepUntil(world, [&] { return !link->CurrentlyOnline(); }));
    backend.SetDown(false);
    ASSERT_TRUE(StepUntil(world, [&] { return link->CurrentlyOnline(); }));
    EXPECT_EQ(world.ExceptionCount(), 0);
}
