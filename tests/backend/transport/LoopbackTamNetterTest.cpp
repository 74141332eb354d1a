/*
 * Plays the game's networking against a real HTTP server on the loopback address, from a single
 * batch up to sign-in, going offline, the store catalogue and bulletins. The server's handlers run
 * on httplib's threads while the test steps the world on its own, so recorded batches and the
 * backend's changeable state sit behind one mutex and are read as copies. A batch is first
 * recorded and then passed to the answerer that the derived backend gave to `Listen`. Tests start
 * the backend first, because its port is known only after binding, and then step the world in real
 * time until a condition holds.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "backend/bulletins/BulletinManager.h"
#include "backend/clock/TamNetTime.h"
#include "backend/session/ConnectivityMonitor.h"
#include "backend/session/NetworkInitialiser.h"
#include "backend/session/SessionMessages.h"
#include "backend/store/StoreDataCacheManager.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "backend/transport/TamNetWWWSpool.h"
#include "core/save/User.h"
#include "engine/log/Log.h"
#include "engine/log/Logger.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"

using namespace game;
using namespace game::TamNetClient;
using Clock = std::chrono::steady_clock;

namespace {

// This is the limit for a wait and not a delay: a passing test goes on as soon as its condition
// holds.
constexpr auto kDeadline = std::chrono::seconds(10);
constexpr const char* kLoopback = "127.0.0.1";

// A backend on the loopback address only, for one test: it answers the version query and records each batch's body
// and session header; a backend of its own kind answers the batches (`Listen`).
class LoopbackServer {
public:
    // `stop` makes the listening call return, and `join` then waits for the thread. Without the
    // first the join would never end, and without the second the destruction of a running
    // `std::thread` would terminate the program. The `joinable` check covers an object that never
    // started listening.
    ~LoopbackServer() {
        m_Server.stop();
        if (m_Thread.joinable()) m_Thread.join();
    }

    // Meaningful after `Listen`, as the port is 0 until then. It takes no lock, so an answerer may
    // call it while the handler holds the mutex; the port does not change once the thread runs.
    std::string Endpoint() const { return fmt::format("{}:{}", kLoopback, m_Port); }
    // The copy is a snapshot, so the caller can index it while further batches arrive.
    std::vector<std::string> Bodies() {
        std::lock_guard lock(m_Mutex);
        return m_Bodies;
    }
    std::vector<std::string> Sessions() {
        std::lock_guard lock(m_Mutex);
        return m_Sessions;
    }

protected:
    using Answerer = std::function<std::string(const httplib::Request&, httplib::Response&)>;

    /// Starts listening; `answer` runs under the lock for each batch and gives the reply's text.
    void Listen(Answerer answer) {
        m_Server.Get("/required-client-version/android",
                     [](const httplib::Request&, httplib::Response& reply) { reply.set_content("1.0", "text/plain"); });
        // `answer` is captured by value because the handler is used long after `Listen` has
        // returned.
        m_Server.Post("/api", [this, answer](const httplib::Request& request, httplib::Response& reply) {
            // `std::mutex` cannot be locked twice by one thread. An answerer must therefore use
            // the guarded fields directly and never call `Bodies`, `Sessions` or another method
            // that locks, or it would block for good.
            std::lock_guard lock(m_Mutex);
            // Both lists grow together and before the answer is chosen, so equal indexes mean the
            // same batch, and refused or failed batches are recorded too. A batch without the
            // header is recorded as "".
            m_Bodies.push_back(request.body);
            m_Sessions.push_back(request.get_header_value("sessionid"));
            const std::string text = answer(request, reply);
            // An empty text leaves the reply without a body, which is how a backend that is down
            // answers with a bare status.
            if (!text.empty()) reply.set_content(text, "application/json");
        });
        // The system picks a free port, so tests running side by side do not collide. Binding here
        // and not on the new thread means the port is known before that thread starts.
        m_Port = m_Server.bind_to_any_port(kLoopback);
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        const auto until = Clock::now() + kDeadline;
        // Waiting here lets a derived constructor return with a server that is ready for its first
        // request.
        while (!m_Server.is_running() && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Derived backends guard their own state with this same mutex, so an answer never sees a
    // half-made change.
    std::mutex m_Mutex;

private:
    httplib::Server m_Server;
    std::thread m_Thread;
    std::vector<std::string> m_Bodies;
    std::vector<std::string> m_Sessions;
    int m_Port = 0;
};

// Answers every batch with one poll reply.
class LoopbackBackend : public LoopbackServer {
public:
    // The reply has one element whatever was asked, so this backend suits batches of a single
    // request.
    LoopbackBackend() {
        Listen([](const httplib::Request&, httplib::Response&) {
            return std::string(R"({"r": [ {"$classname": "TamNetClient.Vantor.LoadBalancing.GetServerListResponse",
                                          "serverList": ["127.0.0.1:1"], "dateTime": 1700000000000} ]})");
        });
    }
};

// Steps the world in real time until `done` holds or the deadline passes.
template <class Done>
bool StepUntil(engine::World& world, Done done) {
    const auto until = Clock::now() + kDeadline;
    // The condition is tested before the first step, so one that already holds costs nothing.
    // `done` runs many times and should therefore have no side effects.
    while (!done() && Clock::now() < until) {
        // A step counts as 1/60 second but takes little more than the 2 ms of sleep, so world time
        // runs faster than real time: ten seconds of waiting allow at most about 5000 steps, or 83
        // seconds in the world.
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more, so a condition that came true in the last step before the deadline still
    // counts.
    return done();
}

}  // namespace

TEST(LoopbackTamNetterTest, ABatchTravelsOverRealSocketsAndItsReplyComesBack) {
    // Declared first and so destroyed last: the sender and the world are gone before the server
    // stops.
    LoopbackBackend backend;
    engine::World world(engine::WorldOptions{.withSystems = false});
    engine::SceneObject::Create("Spool")->AddComponent<TamNetWWWSpool>();

    AuthenticatedTamNetter sender({backend.Endpoint()});
    // The address is given twice on purpose: the constructor's serves the version query, and this
    // one receives the batches.
    sender.SafelyAddEndpoint(backend.Endpoint());
    auto session = std::make_shared<TamNetSession>();
    session->SessionId = "s-1";
    sender.Session = session;
    auto poll = std::make_shared<Vantor::LoadBalancing::GetServerList>();
    bool completed = false;
    poll->tamnetRequestCompleteCallback = [&](const std::shared_ptr<TamNetRequest>&) { completed = true; };
    // With this option a failed connection completes the request too, so a failure shows in the
    // checks below at once and not after the full deadline.
    sender.Send(poll, BasicTamNetter::Options{.networkErrorAsTamNetError = true});

    ASSERT_TRUE(StepUntil(world, [&] { return completed; }));
    EXPECT_EQ(sender.RequiredClientVersion(), std::optional<std::string>("1.0"));
    EXPECT_EQ(
        backend.Bodies(),
        std::vector<std::string>{"{\"r\": [{\"$classname\": \"TamNetClient.Vantor.LoadBalancing.GetServerList\"}]}"});
    EXPECT_EQ(backend.Sessions(), std::vector<std::string>{"s-1"});
    auto reply = std::dynamic_pointer_cast<Vantor::LoadBalancing::GetServerListResponse>(poll->tamnetResponse);
    ASSERT_TRUE(reply);
    // The value does not fit into 32 bits, so this also shows that the number comes through the
    // JSON uncut.
    EXPECT_EQ(reply->dateTime, 1'700'000'000'000);
}

namespace {

// A backend on the loopback address that demands a session: a batch without the current one is refused request by
// request, a sign-in opens a new one, polls are answered with this server and its clock. It can forget the session
// and it can go down (every exchange fails).
class SessionBackend : public LoopbackServer {
public:
    static constexpr int64_t kServerTime = 1'700'000'000'000;

    SessionBackend() {
        // The handler already holds the mutex here, so the fields are read directly. The order of
        // the cases matters: being down beats everything, and a sign-in is accepted without a
        // session because it is the way to get one.
        Listen([this](const httplib::Request& request, httplib::Response& reply) {
            if (m_Down) {
                reply.status = 500;
                return std::string();
            }
            std::string elements;
            // The whole body is searched for the class name, and a match gives a single element,
            // so a sign-in has to travel alone in its batch.
            if (request.body.find("Session.Simple.SimpleSignIn") != std::string::npos) {
                // The counter is raised first, so the names run session-1, session-2 and so on.
                // One session is held at a time, and a new sign-in ends the one before.
                m_Session = fmt::format("session-{}", ++m_SignIns);
                elements = fmt::format(R"({{"$classname": "TamNetClient.Session.Simple.SimpleSignInResponse",
                                          "SessionId": "{}", "SessionHandler": "h"}})",
                                       m_Session);
            } else {
                // The test for an empty session is needed: before the first sign-in both the
                // stored session and a missing header are "", and the comparison alone would let
                // the batch in.
                const bool valid = !m_Session.empty() && request.get_header_value("sessionid") == m_Session;
                constexpr std::string_view kTag = "\"$classname\": \"";
                // Each tag found gives one element, in the order of the requests, because the
                // sender matches replies by position. A tagged object nested inside a request
                // would be counted as a request too, so the batches sent here must not contain
                // one.
                for (size_t at = request.body.find(kTag); at != std::string::npos;
                     at = request.body.find(kTag, at + 1)) {
                    const size_t start = at + kTag.size();
                    // Takes the text between the tag and the next quotation mark: for
                    // "$classname": "A.B" it gives A.B, the form in which `Answer` expects its
                    // keys.
                    const std::string kind = request.body.substr(start, request.body.find('"', start) - start);
                    if (!elements.empty()) elements += ",";
                    // Checked before the canned answers, so none of them goes out without a valid
                    // session.
                    if (!valid) {
                        elements += R"({"$classname": "TamNetClient.SessionAuthenticationError", "message": "who?"})";
                    } else if (const auto canned = m_Replies.find(kind); canned != m_Replies.end()) {
                        elements += canned->second;
                    } else {
                        elements +=
                            fmt::format(R"({{"$classname": "TamNetClient.Vantor.LoadBalancing.GetServerListResponse",
                                            "serverList": ["{}"], "dateTime": {}}})",
                                        Endpoint(), kServerTime);
                    }
                }
            }
            return "{\"r\": [" + elements + "]}";
        });
    }

    void ForgetSession() {
        std::lock_guard lock(m_Mutex);
        // No sign-in ever hands out this value, so the client's session stops matching. The
        // counter carries on, which makes the next session session-2.
        m_Session = "forgotten";
    }
    /// With a session, a request of class `kind` is answered with `element` (else with a poll reply).
    void Answer(const std::string& kind, const std::string& element) {
        std::lock_guard lock(m_Mutex);
        // The element is pasted into the reply unchanged, so it must be a complete JSON object. A
        // second call for the same class replaces the first.
        m_Replies[kind] = element;
    }
    void SetDown(bool down) {
        std::lock_guard lock(m_Mutex);
        // The session is left alone, so a client that was signed in before is still known when the
        // backend comes back.
        m_Down = down;
    }
    int SignIns() {
        std::lock_guard lock(m_Mutex);
        return m_SignIns;
    }

private:
    std::map<std::string, std::string> m_Replies;
    std::string m_Session;
    int m_SignIns = 0;
    bool m_Down = false;
};

}  // namespace

// The game's own start-up against a backend that demands a session, over real sockets: the first poll is refused,
// the player signs in, the refused poll goes out again with the session and sets the clock; a forgotten session
// is renewed; the link goes offline while the backend is down and online again when it is back.
TEST(LoopbackTamNetterTest, TheGameSignsInResendsRenewsAndFollowsTheBackendDownAndUp) {
    SessionBackend backend;
    engine::World world(engine::WorldOptions{.withSystems = false});
    constexpr const char* kIdentifier = "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNk";
    // Both settings are written before the network starts, as the sign-in is built from them.
    // "true" for the provisional flag comes out as "IsFirstUseOfIdentifier": true in the sign-in
    // below, and the flag must read "false" once that has been answered.
    world.GetSettings().SetText("AnonymousIdentifier", kIdentifier);
    world.GetSettings().SetText("AnonymousIdentifierIsProvisional", "true");
    std::vector<std::string> logged;
    // Added before any component or the network exists, so that the lines written during start-up
    // are searched too.
    const auto listener =
        world.GetLogger().AddListener([&](const engine::LogEntry& entry) { logged.push_back(entry.text); });
    engine::SceneObject::Create("Spool")->AddComponent<TamNetWWWSpool>();
    ConnectivityMonitor& monitor = *engine::SceneObject::Create("Monitor")->AddComponent<ConnectivityMonitor>();
    // Polling every second lets the loss and the return of the backend show well within the
    // deadline.
    monitor.PollingIntervalInSeconds = 1;
    // The address has to be in place before `InitialiseNetwork`; the primary link is there as soon
    // as that call returns.
    ASSERT_TRUE(Network::NetworkInitialiser::UseBackendAddress(backend.Endpoint()));
    Network::NetworkInitialiser::InitialiseNetwork();
    const std::shared_ptr<ConnectivityMonitor::TamNetterLink> link = ConnectivityMonitor::Primary();
    ASSERT_TRUE(link);

    ASSERT_TRUE(StepUntil(world, [&] { return link->CurrentlyOnline(); }));
    const std::string poll = "{\"r\": [{\"$classname\": \"TamNetClient.Vantor.LoadBalancing.GetServerList\"}]}";
    const std::vector<std::string> bodies = backend.Bodies();
    // At least three and not exactly three, since polling goes on and further batches may have
    // arrived by now.
    ASSERT_GE(bodies.size(), 3u);
    EXPECT_EQ(bodies[0], poll);
    EXPECT_EQ(
        bodies[1],
        std::string("{\"r\": [{\"$classname\": \"TamNetClient.Session.Simple.SimpleSignIn\",\r\n\"Identifier\": \"") +
            kIdentifier + "\",\r\n\"IsFirstUseOfIdentifier\": true}]}");
    EXPECT_EQ(bodies[2], poll) << "the refused poll, sent again";
    // This takes a newer snapshot than `bodies`, but the lists just grow at the end, so index 2
    // still means the resent poll.
    EXPECT_EQ(backend.Sessions()[2], "session-1");
    EXPECT_EQ(world.GetSettings().GetText("AnonymousIdentifierIsProvisional"), std::optional<std::string>("false"));
    // The clock has moved on since the poll was answered, so a minute of difference is allowed.
    EXPECT_LT(std::abs(TamNetTime::UtcNow().ToUnixMilliseconds() - SessionBackend::kServerTime), 60'000)
        << "the clock follows the backend's";

    backend.ForgetSession();
    // Two things have to hold: the counter shows one further sign-in, and the last header shows
    // that a batch has since gone out with the new session.
    ASSERT_TRUE(StepUntil(world, [&] { return backend.SignIns() == 2 && backend.Sessions().back() == "session-2"; }));
    EXPECT_TRUE(link->CurrentlyOnline()) << "a renewed session keeps the link up";

    backend.SetDown(true);
    ASSERT_TRUE(StepUntil(world, [&] { return !link->CurrentlyOnline(); }));
    backend.SetDown(false);
    ASSERT_TRUE(StepUntil(world, [&] { return link->CurrentlyOnline(); }));
    EXPECT_EQ(world.ExceptionCount(), 0);
    // `logged` is declared after the world and is destroyed before it, so the listener that writes
    // to it is taken off here. From now on the list no longer changes while it is searched.
    world.GetLogger().RemoveListener(listener);
    // With nothing logged the loop below would pass without having checked a line.
    ASSERT_FALSE(logged.empty());
    for (const std::string& line : logged) {
        EXPECT_EQ(line.find(kIdentifier), std::string::npos) << "the player's identifier logged: " << line;
        // The common prefix covers every session this backend hands out, whatever its number.
        EXPECT_EQ(line.find("session-"), std::string::npos) << "a session logged: " << line;
    }
}

namespace {

// A content folder holding a shipped catalogue at revision 12, removed with the fixture.
struct ShippedCatalogue {
    ShippedCatalogue() {
        // The address in the name keeps fixtures that are alive together apart. The destructor
        // removes the whole folder, so the object is to stay a plain local.
        folder = std::filesystem::temp_directory_path() /
                 ("rr-loopback-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        const std::filesystem::path premium = folder / "PreCache" / "Premium";
        std::filesystem::create_directories(premium);
        std::ofstream(premium / "PreCached_StoreVersion") << R"({"RevisionNumber": 12, "CriticalVersion": 2})";
        // The front's name "Boosts" is what tells this catalogue from the backend's "Gear".
        std::ofstream(premium / "PreCached_StoreFronts")
            << R"({"StoreFronts": [{"$classname": "TamNetClient.Store.Core.StoreFront", "Name": "Boosts"}]})";
    }
    ~ShippedCatalogue() { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

// The class is given without its first part: `Tagged("X", "y")` gives {"$classname":
// "TamNetClient.X", "Identifier": "y"}. Nothing is escaped, so neither argument may contain
// quotation marks or backslashes.
std::string Tagged(const std::string& kind, const std::string& identifier) {
    return R"({"$classname": "TamNetClient.)" + kind + R"(", "Identifier": ")" + identifier + R"("})";
}

}  // namespace

// Once signed in over real sockets, a newer catalogue on the backend replaces the shipped one, and each kind of
// bulletin reaches its receiver.
TEST(LoopbackTamNetterTest, TheCatalogueIsUpdatedAndEachKindOfBulletinRoutedOverRealSockets) {
    SessionBackend backend;
    // Revision 16 beats the shipped 12 and the critical version is the same 2, so the client has a
    // reason to fetch the catalogue. The canned answers are set before the network starts, so none
    // can be asked for too early.
    backend.Answer("TamNetClient.Store.Cache.GetStoreDataVersion",
                   R"({"$classname": "TamNetClient.Store.Cache.GetStoreDataVersionResponse", "RevisionNumber": 16,
                       "CriticalVersion": 2})");
    backend.Answer("TamNetClient.Store.Core.GetStoreFronts",
                   R"({"$classname": "TamNetClient.Store.Core.GetStoreFrontsResponse", "StoreFronts": [
                       {"$classname": "TamNetClient.Store.Core.StoreFront", "Name": "Gear", "Items": []}]})");
    backend.Answer("TamNetClient.Bulletin.Core.GetActiveBulletins",
                   R"({"$classname": "TamNetClient.Bulletin.Core.GetActiveBulletinsResponse", "Bulletins": [)" +
                       Tagged("Rumblerun2.GameBulletins.PushSalesBulletin", "push") + "," +
                       Tagged("Rumblerun2.GameBulletins.SalesBulletin", "sale") + "," +
                       Tagged("Rumblerun2.DailyEventBulletins.DailyEventTemporaryItem", "event") + "," +
                       Tagged("Rumblerun2.GameBulletins.OutfitSaleBulletin", "outfit") + "," +
                       Tagged("Rumblerun2.Gifting.GiftBulletin", "gift") + "]}");
    // Built before the world that reads the folder, and removed after that world is gone.
    ShippedCatalogue shipped;
    engine::World world(engine::WorldOptions{.contentFolder = shipped.folder.string(), .withSystems = false});
    world.GetSettings().SetText("AnonymousIdentifier", "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNk");
    engine::SceneObject::Create("Spool")->AddComponent<TamNetWWWSpool>();
    engine::SceneObject::Create("Monitor")->AddComponent<ConnectivityMonitor>();
    engine::SceneObject::Create("User")->AddComponent<User>()->Purchase(490);  // the bonus character opens the gate
    ASSERT_TRUE(Network::NetworkInitialiser::UseBackendAddress(backend.Endpoint()));
    Network::NetworkInitialiser::InitialiseNetwork();
    const std::shared_ptr<ConnectivityMonitor::TamNetterLink> link = ConnectivityMonitor::Primary();
    ASSERT_TRUE(link);
    // The backend refuses anything sent without a session, so the catalogue is asked for after the
    // link is up.
    ASSERT_TRUE(StepUntil(world, [&] { return link->CurrentlyOnline(); }));

    StoreDataCacheManager::Catalogue catalogue;
    StoreDataCacheManager::GetCachedStoreData(Network::NetworkInitialiser::GameTamNetter(),
                                              [&](const auto& received) { catalogue = received; });
    // `catalogue` stays null until the callback has run, which makes it the sign of delivery as
    // well as the result.
    ASSERT_TRUE(StepUntil(world, [&] { return catalogue != nullptr; }));
    ASSERT_TRUE(catalogue->StoreFronts && !catalogue->StoreFronts->empty());
    EXPECT_EQ(catalogue->StoreFronts->front()->Name, std::optional<std::string>("Gear"));
    EXPECT_EQ(world.GetSettings().GetInt(StoreDataCacheManager::CACHED_STORE_DATA_VERSION_KEY), 16);

    BulletinManager& bulletins = *engine::SceneObject::Create("Bulletins")->AddComponent<BulletinManager>();
    std::vector<std::string> routed;
    // The identifier is optional and is read here without a test, which holds because `Tagged`
    // always writes one.
    bulletins.receivers.pushSale = [&](const auto& bulletin) { routed.push_back("push:" + *bulletin->Identifier); };
    bulletins.receivers.flashSale = [&](const auto& bulletin) { routed.push_back("sale:" + *bulletin->Identifier); };
    bulletins.receivers.dailyEvent = [&](const auto& bulletin) { routed.push_back("event:" + *bulletin->Identifier); };
    // Outfit promotions arrive together as one list, so their number is noted instead of a name.
    bulletins.receivers.outfitPromotion = [&](const auto& outfits) {
        routed.push_back("outfits:" + std::to_string(outfits.size()));
    };
    int loaded = 0;
    bulletins.OnBulletinsLoaded.Add([&] { ++loaded; });
    // The receivers and the counter are in place before the request, as the bulletins are handed
    // out while the world is stepped.
    bulletins.RequestBulletins(0);
    ASSERT_TRUE(StepUntil(world, [&] { return loaded == 1; }));
    // Five bulletins were sent and four entries appear, since the gift goes into `giftList` and
    // not to one of these receivers.
    EXPECT_EQ(routed, (std::vector<std::string>{"push:push", "sale:sale", "event:event", "outfits:1"}));
    ASSERT_EQ(bulletins.giftList.size(), 1u);
    EXPECT_EQ(bulletins.giftList[0]->Identifier, std::optional<std::string>("gift"));

    const std::vector<std::string> bodies = backend.Bodies();
    // Whole bodies are compared, so a match also shows that the request travelled alone in its
    // batch. The position is left open because polls come in between.
    auto sent = [&](std::string_view body) { return std::find(bodies.begin(), bodies.end(), body) != bodies.end(); };
    EXPECT_TRUE(sent("{\"r\": [{\"$classname\": \"TamNetClient.Store.Cache.GetStoreDataVersion\"}]}"));
    EXPECT_TRUE(
        sent("{\"r\": [{\"$classname\": \"TamNetClient.Store.Core.GetStoreFronts\",\r\n"
             "\"ExcludeDoNotMigrate\": false}]}"));
    EXPECT_EQ(world.ExceptionCount(), 0);
}
