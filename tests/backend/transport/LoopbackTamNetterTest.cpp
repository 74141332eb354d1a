#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "backend/session/SessionMessages.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "backend/transport/TamNetWWWSpool.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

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
