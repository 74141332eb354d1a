/*
 * Drives the connectivity monitor, its link and the sender through whole exchanges with a backend
 * that exists only as a queue of replies. A test queues what the backend will say, one Answer for
 * each post, steps the simulated time and then checks the posts' bodies and headers, the link's
 * state and the events. The usual course is that a request is refused for want of a session, a
 * sign-in follows and the refused request is sent again. Some tests set LastPollTime on the link
 * to bring a poll on or to keep it away.
 */
#include <gtest/gtest.h>

#include "backend/BackendWorld.h"
#include "backend/clock/TamNetTime.h"
#include "backend/store/StoreMessages.h"
#include "core/identity/AnonymousIdentifierManager.h"
#include "run/flow/GameController.h"

using namespace game;
using namespace game::TamNetClient;
using test::BackendWorld;

namespace {

// In milliseconds, as it is compared with _localUtcMillis, and far below the 10^15 that a later
// test expects to be refused.
constexpr int64_t kServerTime = 1'900'000'000'000;
// The tests compare bodies as whole strings, so the spaces and line breaks count.
// IsFirstUseOfIdentifier is true for this first sign-in and false once a session is renewed.
constexpr const char* kSignInBody =
    "{\"r\": [{\"$classname\": \"TamNetClient.Session.Simple.SimpleSignIn\",\r\n"
    "\"Identifier\": \"QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNk\",\r\n\"IsFirstUseOfIdentifier\": true}]}";
constexpr const char* kVersionBody = "{\"$classname\": \"TamNetClient.Store.Cache.GetStoreDataVersion\"}";
constexpr const char* kPollBody = "{\"$classname\": \"TamNetClient.Vantor.LoadBalancing.GetServerList\"}";

// Batch({a, b}) gives {"r": [a,b]}: a comma without a space between requests, in the order in
// which they are expected to be sent.
std::string Batch(std::initializer_list<std::string> requests) {
    std::string body = "{\"r\": [";
    bool first = true;
    for (const std::string& request : requests) {
        if (!first) body += ",";
        first = false;
        body += request;
    }
    return body + "]}";
}

// Requests that record their completions.
struct Completions {
    // The callback holds this object's address, so the object must not move or go away while a
    // tracked request can still complete. A request that completed twice would be listed twice,
    // which the size checks would catch.
    std::shared_ptr<TamNetRequest> Track(std::shared_ptr<TamNetRequest> request) {
        request->tamnetRequestCompleteCallback = [this](const std::shared_ptr<TamNetRequest>& done) {
            done_.push_back(done);
        };
        return request;
    }
    std::vector<std::shared_ptr<TamNetRequest>> done_;
};

// Takes the fixture through the first poll, refused, a sign-in and the poll sent again.
void BringOnline(BackendWorld& b) {
    b.Answer({test::kSessionError});
    b.Answer({test::kSignedIn});
    b.Answer({test::ServerList("", kServerTime)});
    b.world.Step(20);
    ASSERT_TRUE(b.link->CurrentlyOnline());
}

}  // namespace

TEST(ConnectivityMonitorTest, TheRefusedStartIsSignedInAndSentAgainAsOneBatch) {
    BackendWorld b;
    int ups = 0;
    b.link->OnConnectionUp.Add([&](BasicTamNetter&) { ++ups; });
    Completions c;
    auto version = c.Track(std::make_shared<Store::Cache::GetStoreDataVersion>());
    b.sender->Send(version);  // queued before the first poll, as the start-up's own requests are

    // The version request and the first poll go out as two posts and each is refused; one sign-in
    // then serves both, and the last reply answers the joint batch position by position.
    b.Answer({test::kSessionError});
    b.Answer({test::kSessionError});
    b.Answer({test::kSignedIn});
    b.Answer({R"({"$classname": "TamNetClient.Store.Cache.GetStoreDataVersionResponse", "RevisionNumber": 3})",
              test::ServerList(R"("backend:5000", "BACKEND:5000", "other:6000")", kServerTime)});
    b.world.Step(20);

    const std::vector<engine::HttpRequest> posts = b.Posts();
    ASSERT_EQ(posts.size(), 4u);
    EXPECT_EQ(posts[0].body, Batch({kVersionBody}));
    EXPECT_EQ(posts[1].body, Batch({kPollBody}));
    EXPECT_EQ(posts[2].body, kSignInBody);
    EXPECT_EQ(posts[3].body, Batch({kVersionBody, kPollBody})) << "held in the order in which they were refused";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(BackendWorld::Header(posts[i], "sessionid"), "");
    EXPECT_EQ(BackendWorld::Header(posts[3], "sessionid"), "s1");
    EXPECT_EQ(BackendWorld::Header(posts[3], "sessionhandler"), "h1");

    ASSERT_EQ(c.done_.size(), 1u) << "a refused request completes once, after the re-send";
    EXPECT_EQ(version->ResponseAs<Store::Cache::GetStoreDataVersionResponse>()->RevisionNumber, 3);
    EXPECT_TRUE(b.link->CurrentlyOnline());
    EXPECT_EQ(ups, 1);
    // Three addresses were sent but two remain: BACKEND:5000 differs from backend:5000 only in
    // case and counts as a duplicate.
    EXPECT_EQ(b.sender->endPointUrls, (std::vector<std::string>{"backend:5000", "other:6000"}));
    // The local clock is read again here, after the reply was handled, hence the tolerance of 1000
    // ms.
    EXPECT_NEAR(static_cast<double>(TamNetTime::ServerDeltaMillis()),
                static_cast<double>(kServerTime - TamNetTime::_localUtcMillis()), 1000);
    EXPECT_EQ(b.world->GetSettings().GetText("AnonymousIdentifierIsProvisional"), "false");
    for (const engine::LogEntry& entry : b.world.Log().Entries()) {
        // Neither the identifier nor the session may show up in the log. s1 is searched for with
        // its quotation marks, so that the same two characters inside some other word do not fail
        // the test.
        EXPECT_EQ(entry.text.find(BackendWorld::kIdentifier), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find("\"s1\""), std::string::npos) << entry.text;
    }
}

// A reply whose clock no real clock could read still brings the game online, but leaves the difference alone.
TEST(ConnectivityMonitorTest, AServerTimeNoClockCouldReadIsRefused) {
    // The extremes also probe the arithmetic: the smallest int64_t minus a positive local time
    // does not fit into 64 bits, so the value cannot simply be subtracted first and judged
    // afterwards.
    for (const int64_t serverTime : {int64_t{1'000'000'000'000'000}, std::numeric_limits<int64_t>::max(),
                                     std::numeric_limits<int64_t>::min(), int64_t{-1}, int64_t{0}}) {
        SCOPED_TRACE(serverTime);
        BackendWorld b;
        b.Answer({test::kSessionError});
        b.Answer({test::kSignedIn});
        b.Answer({test::ServerList("", serverTime)});
        b.world.Step(20);
        EXPECT_TRUE(b.link->CurrentlyOnline());
        EXPECT_EQ(TamNetTime::ServerDeltaMillis(), 0);
        EXPECT_FALSE(b.world->GetSettings().Has(TamNetTime::CACHED_DELTA_KEY));
        EXPECT_NO_THROW(TamNetTime::UtcNow());
    }
}

TEST(ConnectivityMonitorTest, AnExpiredSessionIsRenewedWhileTheRestOfTheBatchCompletesAtOnce) {
    BackendWorld b;
    BringOnline(b);
    b.link->LastPollTime = static_cast<float>(b.world->GetRealClock().Seconds());  // no poll in the way
    Completions c;
    size_t postsWhenAnswered = 0;
    auto answered = std::make_shared<Store::Cache::GetStoreDataVersion>();
    // Notes how many posts had gone out when the answered request completed: just the batch
    // itself, if it completed before the sign-in was sent.
    answered->tamnetRequestCompleteCallback = [&](const std::shared_ptr<TamNetRequest>&) {
        postsWhenAnswered = b.Posts().size();
    };
    auto refused = c.Track(std::make_shared<Store::Cache::GetStoreDataVersion>());
    b.sender->Send({answered, refused}, std::nullopt);
    b.Answer({test::kVoid, test::kSessionError});
    b.Answer({R"({"$classname": "TamNetClient.Session.Simple.SimpleSignInResponse", "SessionId": "s2",
                  "SessionHandler": "h2", "NewIdentifier": "replaced"})"});
    b.Answer({test::kVoid});
    // Send has only queued the batch, so it is not in this count. Three posts are to follow: the
    // batch at index before, the sign-in at before + 1 and the refused request alone at before +
    // 2.
    const size_t before = b.Posts().size();
    b.world.Step(20);

    const std::vector<engine::HttpRequest> posts = b.Posts();
    ASSERT_EQ(posts.size(), before + 3);
    EXPECT_EQ(postsWhenAnswered, before + 1) << "the answered request did not wait for the sign-in";
    EXPECT_EQ(BackendWorld::Header(posts[before], "sessionid"), "s1");
    EXPECT_NE(posts[before + 1].body.find("\"IsFirstUseOfIdentifier\": false"), std::string::npos);
    EXPECT_EQ(BackendWorld::Header(posts[before + 1], "sessionid"), "") << "the refused session is dropped";
    EXPECT_EQ(posts[before + 2].body, Batch({kVersionBody}));
    EXPECT_EQ(BackendWorld::Header(posts[before + 2], "sessionid"), "s2");
    ASSERT_EQ(c.done_.size(), 1u);
    EXPECT_TRUE(refused->tamnetResponse);
    EXPECT_EQ(b.world->GetSettings().GetText("AnonymousIdentifier"), "replaced");
    EXPECT_FALSE(b.monitor->IsResolvingSession());
}

// A sign-in that fails either way ends the renewal: the held requests are dropped, the link goes offline, and the
// next refusal signs in afresh instead of waiting behind it for good.
TEST(ConnectivityMonitorTest, AFailedSignInCountsAsFailedAndTheNextRefusalSignsInAgain) {
    const struct {
        const char* name;
        void (*failSignIn)(BackendWorld& b);
    } cases[] = {
        {"exchange fails",
         [](BackendWorld& b) {
             // Two errors, because an exchange is tried twice before it counts as failed; the
             // other cases get a reply at the first try and need one entry.
             b.world.Http().QueueError(BackendWorld::kApi, "refused");
             b.world.Http().QueueError(BackendWorld::kApi, "refused");
         }},
        {"refused for want of a session", [](BackendWorld& b) { b.Answer({test::kSessionError}); }},
        {"reply too short", [](BackendWorld& b) { b.Answer({}); }},
        {"reply unreadable", [](BackendWorld& b) { b.world.Http().QueueOk(BackendWorld::kApi, "<html>"); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        BackendWorld b;
        b.monitor->SetEnabled(false);  // keeps the schedule's polls out of this
        int downs = 0;
        b.link->OnConnectionDown.Add([&](BasicTamNetter&) { ++downs; });
        Completions c;
        b.sender->Send(c.Track(std::make_shared<Store::Cache::GetStoreDataVersion>()));
        b.Answer({test::kSessionError});
        test.failSignIn(b);
        b.world.Step(20);
        EXPECT_FALSE(b.monitor->IsResolvingSession());
        EXPECT_TRUE(c.done_.empty()) << "held requests of a failed renewal are dropped";
        // Tells known to be offline from not known yet, for which the optional is empty.
        EXPECT_EQ(b.link->_CurrentlyOnline, std::optional<bool>(false));
        EXPECT_EQ(downs, 1);
        EXPECT_TRUE(b.world.Log().Contains(
            engine::LogLevel::Error,
            "[Connectivity] OnSessionRequiresReauthentication handler was unable to restore session validity."));

        // The dropped request has not completed, so done_ is still empty here and the size of 1
        // below has to come from this second request. It must also be the only one in the last
        // batch.
        b.sender->Send(c.Track(std::make_shared<Store::Cache::GetStoreDataVersion>()));
        b.Answer({test::kSessionError});
        b.Answer({test::kSignedIn});
        b.Answer({test::kVoid});
        b.world.Step(20);
        EXPECT_EQ(c.done_.size(), 1u) << "a fresh sign-in followed the next refusal";
        EXPECT_EQ(b.Posts().back().body, Batch({kVersionBody}));
        EXPECT_EQ(BackendWorld::Header(b.Posts().back(), "sessionid"), "s1");
    }
}

TEST(ConnectivityMonitorTest, GoesOfflineOnAFailedPollOrAnEmptyAnswerAndOnlineAgainOnTheNextReply) {
    BackendWorld b;
    BringOnline(b);
    std::vector<std::string> events;
    b.link->OnConnectionUp.Add([&](BasicTamNetter&) { events.push_back("up"); });
    b.link->OnConnectionDown.Add([&](BasicTamNetter&) { events.push_back("down"); });
    ConnectivityMonitor::IndicatorController indicator(b.link);
    std::vector<bool> shown;
    indicator.OnDisplayStatusChange.Add([&](bool show) { shown.push_back(show); });
    indicator.IsInsideDisplayableZone(true);
    // With a second endpoint the poll has 2 times 2 attempts, so it takes four queued errors to
    // make it fail.
    b.sender->endPointUrls.push_back("spare:1");

    // The next scheduled poll fails on both attempts of each endpoint.
    for (int i = 0; i < 2; ++i) b.world.Http().QueueError(BackendWorld::kApi, "refused");
    for (int i = 0; i < 2; ++i) b.world.Http().QueueError("http://spare:1/api", "refused");
    b.world.StepSeconds(31);
    EXPECT_EQ(b.link->_CurrentlyOnline, std::optional<bool>(false));
    EXPECT_EQ(b.sender->endPointUrls, std::vector<std::string>{"backend:5000"}) << "back to the seeds";

    // A failed ordinary batch while offline: still down, no event, and a poll at once.
    b.link->LastPollTime = static_cast<float>(b.world->GetRealClock().Seconds());
    // The last poll was stamped as just made, so the next scheduled one is 30 s away and the poll
    // that brings the link back has to be the one asked for by this failed batch.
    b.sender->Send(std::make_shared<Store::Cache::GetStoreDataVersion>());
    for (int i = 0; i < 2; ++i) b.world.Http().QueueError(BackendWorld::kApi, "refused");
    b.Answer({test::ServerList("", kServerTime)});
    b.world.Step(20);
    EXPECT_TRUE(b.world.Log().Contains(engine::LogLevel::Log, "[Connectivity] Connection is still down."));
    EXPECT_TRUE(b.link->CurrentlyOnline()) << "the empty answer asked for a poll in the next frame";
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
    // The first false comes while the link is still up, true when it goes down and false when it
    // is back.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
}

// A lying server answers the poll with a reply of another class: the list and the mode stay as they were, and
// whoever asked whether the game is online still hears.
TEST(ConnectivityMonitorTest, APollAnsweredWithAnotherClassChangesNothingAndStillAnswers) {
    BackendWorld b;
    BringOnline(b);
    const std::vector<std::string> endpoints = b.sender->endPointUrls;
    std::vector<bool> heard;
    // The reply itself can be read, so the exchange succeeds and it is the class that gives the
    // mismatch away.
    b.Answer({R"({"$classname": "TamNetClient.Store.Cache.GetStoreDataVersionResponse", "RevisionNumber": 3})"});
    b.monitor->CheckForInternetConnectionInstantly([&](bool online) { heard.push_back(online); });
    b.world.Step(20);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(b.link->CurrentlyOnline());
    EXPECT_EQ(b.sender->endPointUrls, endpoints);
    EXPECT_TRUE(b.world.Log().Contains(engine::LogLevel::Error, "The server list was answered with"));
    EXPECT_EQ(b.world.Log().Count(engine::LogLevel::Exception), 0);
}

TEST(ConnectivityMonitorTest, PollsInTheFirstFrameThenAfterMoreThanTheIntervalSinceTheWholeSecond) {
    BackendWorld b;
    b.world.Step();
    EXPECT_FLOAT_EQ(b.link->LastPollTime, 0.1f) << "a poll in the first second is stamped 0.1";
    // The next poll is due once more than 30 s have passed since 0.1, that is after 30.1 s. These
    // 29.8 s stop short of that and the next 0.5 s pass it; the stamp is then the whole second 30,
    // not the time of the frame.
    b.world.StepSeconds(29.8f);
    EXPECT_FLOAT_EQ(b.link->LastPollTime, 0.1f);
    b.world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(b.link->LastPollTime, 30);
}

TEST(ConnectivityMonitorTest, WithoutABackendNothingLeavesAndNothingAnswers) {
    // Built by hand, since BackendWorld would bring a backend address with it; here none is given
    // before the network is initialised.
    test::TestWorld world;
    world.Make<TamNetWWWSpool>("Spool");
    world.Make<ConnectivityMonitor>("Monitor");
    const std::string version = "http://127.0.0.1:5000/required-client-version/android";
    world.Http().QueueError(version, "refused");
    world.Http().QueueError(version, "refused");
    Network::NetworkInitialiser::InitialiseNetwork();
    const std::shared_ptr<ConnectivityMonitor::TamNetterLink> link = ConnectivityMonitor::Primary();
    int events = 0;
    link->OnConnectionUp.Add([&](BasicTamNetter&) { ++events; });
    link->OnConnectionDown.Add([&](BasicTamNetter&) { ++events; });
    auto request = std::make_shared<Store::Cache::GetStoreDataVersion>();
    bool called = false;
    request->tamnetRequestCompleteCallback = [&](const std::shared_ptr<TamNetRequest>&) { called = true; };
    link->TamNetter->Send(request, BasicTamNetter::Options{.networkErrorAsTamNetError = true});
    world.StepSeconds(65);

    ASSERT_EQ(world.Http().Requests().size(), 2u) << "only the version query, tried twice";
    EXPECT_EQ(world.Http().Requests()[1].request.url, version);
    EXPECT_EQ(link->TamNetter->RequiredClientVersion(), std::optional<std::string>("0"));
    EXPECT_FALSE(called);
    EXPECT_EQ(events, 0);
    // No value rather than false: without a backend the link never learns whether it is online,
    // and no event is raised.
    EXPECT_FALSE(link->_CurrentlyOnline.has_value());
    EXPECT_GE(link->LastPollTime, 60) << "polls go on, and are dropped";
    for (const char* line : {"No server type specified.  Using localhost as default.",
                             "EndpointURLs nulled! no server connection possible!",
                             "[TamNet] Could not get required client version from tamnet! its okay, theres no server "
                             "anyways"}) {
        EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Log, line)) << line;
    }
}

TEST(ConnectivityMonitorTest, ABackendAddressIsHostAndPortAndNothingElse) {
    // The whole text is judged: backend:80 is refused once a path, a scheme or a line break is
    // attached. Ports 0 and 65536 lie just outside the range from 1 to 65535.
    const struct {
        const char* address;
        bool accepted;
    } cases[] = {{"127.0.0.1:5000", true},      {"backend-2.local:80", true},
                 {"http://backend:80", false},  {"backend", false},
                 {"backend:0", false},          {"backend:65536", false},
                 {"back end:80", false},        {"backend:80/api", false},
                 {"backend:80\r\nX: 1", false}, {":80", false}};
    for (const auto& c : cases) {
        test::TestWorld world;
        EXPECT_EQ(Network::NetworkInitialiser::UseBackendAddress(c.address), c.accepted) << c.address;
        // A refused address leaves the default seed in place. The new world for each case matters
        // here, as an address accepted in an earlier case must not remain as the seed.
        EXPECT_EQ(Network::NetworkInitialiser::SeedAddresses().front(), c.accepted ? c.address : "127.0.0.1:5000");
    }
}

TEST(ConnectivityMonitorTest, ABackendAddressSurvivesPollResultsThatDoNotNameIt) {
    BackendWorld b;
    EXPECT_EQ(b.link->InitialSeeds, std::optional(std::vector<std::string>{"backend:5000"}));
    // The poll is answered straight away, without a refusal, so no sign-in is queued here. The
    // list names other:1 alone, yet the seed stays in front of it.
    b.Answer({test::ServerList(R"("other:1")", kServerTime)});
    b.world.Step(10);
    EXPECT_EQ(b.sender->endPointUrls, (std::vector<std::string>{"backend:5000", "other:1"}));
    EXPECT_EQ(b.world.Http().Requests().front().request.url, BackendWorld::kVersion) << "the address is the seed";
}

// A social sign-in that brings another identifier signs in afresh with it on the game's sender; the caller hears
// when that sign-in has ended.
TEST(ConnectivityMonitorTest, ASocialSignInWithAnotherIdentifierSignsInAgainOnTheGamesSender) {
    BackendWorld b;
    b.monitor->SetEnabled(false);
    GameController& controller = b.world.Make<GameController>("Game");
    b.Answer({test::kVoid});  // the box settings asked for at start-up
    b.world.Step(5);
    controller.tamNetter = b.sender;  // after start-up, which sets up its own
    const size_t before = b.Posts().size();

    bool done = false;
    b.Answer({R"({"$classname": "TamNetClient.Session.Simple.SimpleSignInResponse", "SessionId": "s9",
                  "SessionHandler": "h9"})"});
    AnonymousIdentifierManager::OnSocialNetworkLogin("U29jaWFsSWRlbnRpZmllcg==", [&done] { done = true; });
    b.world.Step(5);
    const auto posts = b.Posts();
    ASSERT_GT(posts.size(), before);
    EXPECT_NE(posts[before].body.find("\"Identifier\": \"U29jaWFsSWRlbnRpZmllcg==\""), std::string::npos)
        << posts[before].body;
    EXPECT_TRUE(done);
    ASSERT_TRUE(b.sender->Session);
    EXPECT_EQ(b.sender->Session->SessionId.value_or(""), "s9");
}

// A server that answers every batch with an empty list asks, each time, for a poll at once. The first such poll
// follows in the next frame; after that each waits twice as long as the one before, up to the interval, so that
// 30 s bring a handful of polls and not one a frame.
TEST(ConnectivityMonitorTest, EmptyAnswersInARowBackOff) {
    BackendWorld b;
    BringOnline(b);
    const size_t before = b.Posts().size();
    for (int i = 0; i < 1000; ++i) b.Answer({});
    b.link->LastPollTime = 0;
    b.world.StepSeconds(30);
    // Counted from the start, the polls fall at about 0, 0, 1, 3, 7 and 15 s. The next would wait
    // 16 s and come at 31 s, after the 30 s have ended.
    EXPECT_EQ(b.Posts().size() - before, 6u) << "at 0 s, the next frame, then 1, 2, 4 and 8 s after the one before";
    EXPECT_FALSE(b.link->CurrentlyOnline());
}

// Once a batch is answered again, the next empty answer asks for a poll in the next frame, as the first did.
TEST(ConnectivityMonitorTest, AnAnsweredBatchEndsTheBackOff) {
    BackendWorld b;
    BringOnline(b);
    // The four empty answers are used up by the polls at about 0, 0, 1 and 3 s. The next poll
    // comes 4 s later, at 7 s, and gets the list, well within the 10 s stepped.
    for (int i = 0; i < 4; ++i) b.Answer({});
    b.Answer({test::ServerList("", kServerTime)});
    b.link->LastPollTime = 0;
    b.world.StepSeconds(10);
    ASSERT_TRUE(b.link->CurrentlyOnline());
    EXPECT_EQ(b.link->EmptyAnswersInARow, 0);

    const size_t before = b.Posts().size();
    // The empty answer goes to the request sent below, the list to the poll that follows. Had the
    // count not been reset, that poll would wait 8 s, far longer than six frames.
    b.Answer({});
    b.Answer({test::ServerList("", kServerTime)});
    b.sender->Send(std::make_shared<Store::Cache::GetStoreDataVersion>());
    b.world.Step(6);
    EXPECT_EQ(b.Posts().size() - before, 2u);
    EXPECT_TRUE(b.link->CurrentlyOnline()) << "polled again at once";
}
