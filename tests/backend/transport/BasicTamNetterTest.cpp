/*
 * Sends batches of requests through a fake HTTP layer and checks what goes out and how the replies
 * find their way back. `Send` turns a batch into one post; once the world is stepped, the reply's
 * elements are matched to the requests by position and the completion callbacks run. Response,
 * error and callback live in the shared request object, so a test keeps its requests and reads the
 * outcome from them. Replies are queued before the world is stepped, and a spool component must be
 * present in that world.
 */
#include <gtest/gtest.h>

#include "backend/BackendWorld.h"
#include "backend/mysterybox/MysteryBoxMessages.h"
#include "backend/session/SessionMessages.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "backend/transport/TamNetWWWSpool.h"
#include "support/TestWorld.h"

using namespace game;
using namespace game::TamNetClient;

namespace {

// Queued replies are found by their URL, so host and port here must agree with those the fixture
// gives the sender.
constexpr const char* kApi = "http://backend:5000/api";
constexpr const char* kVersion = "http://backend:5000/required-client-version/android";

// A spool, and the game's kind of sender with one endpoint and the version query answered.
struct SenderFixture {
    SenderFixture() {
        // Queued before the sender exists, so the version query finds its answer whenever it goes
        // out.
        world.Http().QueueOk(kVersion, "1.0");
        sender = std::make_unique<AuthenticatedTamNetter>(std::vector<std::string>{"backend:5000"});
        sender->ClientVersion = "1.2.0.286";
        sender->ClientBuildType = "Premium";
        // The address given to the constructor serves the version query; batches need an endpoint
        // added like this. Without the call they are serialised but never posted, as a later test
        // shows.
        sender->SafelyAddEndpoint("backend:5000");
        // These steps let the version query finish, so that the next request on record is the
        // test's own post.
        world.Step(3);
    }

    // Each request records its completion in `completed`.
    std::shared_ptr<TamNetRequest> Tracked(std::shared_ptr<TamNetRequest> request) {
        // The callback holds a raw pointer to the fixture, so the fixture must stay where it is
        // for as long as the request can complete.
        request->tamnetRequestCompleteCallback = [this](const std::shared_ptr<TamNetRequest>& done) {
            completed.push_back(done);
        };
        return request;
    }

    // This gives the latest request of whatever kind and needs at least one on record, since
    // `back()` on an empty list is undefined.
    const engine::HttpRequest& LastPost() { return world.Http().Requests().back().request; }

    // Members are built from top to bottom: the spool is made inside the world, so the world comes
    // first. Destruction runs the other way, and the sender goes before the world.
    test::TestWorld world;
    TamNetWWWSpool& spool = world.Make<TamNetWWWSpool>("Spool");
    std::unique_ptr<AuthenticatedTamNetter> sender;
    std::vector<std::shared_ptr<TamNetRequest>> completed;
};

}  // namespace

TEST(BasicTamNetterTest, ABatchIsOnePostOfTheSerialisedRequestsWithTheClientHeaders) {
    SenderFixture f;
    EXPECT_EQ(f.sender->RequiredClientVersion(), std::optional<std::string>("1.0"));
    auto first = f.Tracked(std::make_shared<Rumblerun2::MysteryBox::MysteryBoxRequest>());
    auto second = f.Tracked(std::make_shared<Session::Simple::SimpleSignIn>("abc"));
    f.world.Http().QueueOk(kApi, test::BackendWorld::Reply({R"({"$classname": "TamNetClient.VoidResponse"})",
                                                            R"({"$classname": "TamNetClient.VoidResponse"})"}));
    // The form that takes a list has its options spelled out; `std::nullopt` asks for the
    // defaults, which show up below as errormode "0".
    f.sender->Send({first, second}, std::nullopt);
    f.world.Step();

    EXPECT_EQ(f.LastPost().url, kApi);
    // A bare comma separates the two requests, while the fields inside a request are separated by
    // a comma and a line break.
    EXPECT_EQ(f.LastPost().body,
              "{\"r\": [{\"$classname\": \"TamNetClient.Rumblerun2.MysteryBox.MysteryBoxRequest\"},"
              "{\"$classname\": \"TamNetClient.Session.Simple.SimpleSignIn\",\r\n\"Identifier\": \"abc\",\r\n"
              "\"IsFirstUseOfIdentifier\": false}]}");
    EXPECT_EQ(f.LastPost().headers, (engine::HttpHeaders{{"errormode", "0"},
                                                         {"clientversion", "1.2.0.286"},
                                                         {"clientplatform", "android"},
                                                         {"clientbuildtype", "Premium"}}));

    auto session = std::make_shared<TamNetSession>();
    session->SessionId = "s1";
    session->SessionHandler = "h1";
    f.sender->Session = session;
    // No reply is queued for this post, because its headers are all that is looked at. The session
    // was set after the sender was built and still has to reach the next post, as the headers
    // sessionid and sessionhandler.
    f.sender->Send(first, BasicTamNetter::Options{.errorMode = BasicTamNetter::ErrorMode::REPORT_ERROR});
    f.world.Step(4);
    EXPECT_EQ(f.LastPost().headers, (engine::HttpHeaders{{"errormode", "1"},
                                                         {"clientversion", "1.2.0.286"},
                                                         {"clientplatform", "android"},
                                                         {"clientbuildtype", "Premium"},
                                                         {"sessionid", "s1"},
                                                         {"sessionhandler", "h1"}}));
}

TEST(BasicTamNetterTest, RepliesMatchByPositionAndErrorsRunTheDefaultCallbackAfter) {
    SenderFixture f;
    std::vector<std::string> order;
    f.sender->defaultTamNetErrorCallback = [&](const std::shared_ptr<TamNetRequest>&) { order.push_back("default"); };
    auto first = f.Tracked(std::make_shared<Vantor::LoadBalancing::GetServerList>());
    auto second = f.Tracked(std::make_shared<Vantor::LoadBalancing::GetServerList>());
    // This replaces the recording callback, so `completed` will hold `first` alone, and `order`
    // shows that a request's own callback comes before the default one.
    second->tamnetRequestCompleteCallback = [&](const std::shared_ptr<TamNetRequest>&) { order.push_back("second"); };
    f.world.Http().QueueOk(
        kApi, test::BackendWorld::Reply({R"({"$classname": "TamNetClient.Vantor.LoadBalancing.GetServerListResponse",
                                            "serverList": ["a:1"], "dateTime": 5})",
                                         R"({"$classname": "TamNetClient.TamNetError", "message": "nope"})"}));
    f.sender->Send({first, second}, std::nullopt);
    f.world.Step(3);

    ASSERT_EQ(f.completed.size(), 1u);
    auto servers = std::dynamic_pointer_cast<Vantor::LoadBalancing::GetServerListResponse>(first->tamnetResponse);
    ASSERT_TRUE(servers);
    EXPECT_EQ(servers->dateTime, 5);
    EXPECT_FALSE(first->tamnetError);
    ASSERT_TRUE(second->tamnetError);
    EXPECT_EQ(second->tamnetError->message, std::optional<std::string>("nope"));
    EXPECT_EQ(order, (std::vector<std::string>{"second", "default"}));
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Warning, "[TamNet] Server TamNetError message: nope"));

    // A request sent again loses its old reply before anything is written back.
    f.sender->Send(first);
    // There is no step between, so it is `Send` itself that clears the old response.
    EXPECT_FALSE(first->tamnetResponse);
}

TEST(BasicTamNetterTest, SessionErrorsAreQuietAndShortRepliesSkipTheRest) {
    SenderFixture f;
    auto first = f.Tracked(std::make_shared<Vantor::LoadBalancing::GetServerList>());
    auto second = f.Tracked(std::make_shared<Vantor::LoadBalancing::GetServerList>());
    // One element for two requests: it belongs to `first`, and `second` gets nothing, not even a
    // completion.
    f.world.Http().QueueOk(kApi,
                           test::BackendWorld::Reply({R"({"$classname": "TamNetClient.SessionAuthenticationError"})"}));
    f.sender->Send({first, second}, std::nullopt);
    f.world.Step(3);
    ASSERT_EQ(f.completed.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<SessionAuthenticationError>(first->tamnetError));
    // Exactly one warning, the one about the empty response. The session error adds none of its
    // own, unlike the general error in the test before.
    EXPECT_EQ(f.world.Log().Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Warning, "TamNetResponse is empty and no TamNetError"));
}

TEST(BasicTamNetterTest, AFailedExchangeCompletesOnlyWhenAskedTo) {
    SenderFixture f;
    auto first = f.Tracked(std::make_shared<Vantor::LoadBalancing::GetServerList>());
    auto second = f.Tracked(std::make_shared<Vantor::LoadBalancing::GetServerList>());
    // Four refusals cover two sends at two attempts each.
    for (int i = 0; i < 4; ++i) f.world.Http().QueueError(kApi, "connection refused");

    // With default options a network failure is logged and no callback runs, so a caller that
    // waits for completion has to ask for the error as the second send does.
    f.sender->Send({first, second}, std::nullopt);
    f.world.Step(6);
    EXPECT_TRUE(f.completed.empty());
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Error, "[TamNet] Uncaught WWW Error: connection refused"));

    f.sender->Send({first, second}, BasicTamNetter::Options{.networkErrorAsTamNetError = true});
    f.world.Step(6);
    ASSERT_EQ(f.completed.size(), 2u);
    ASSERT_TRUE(std::dynamic_pointer_cast<TamnetNetworkAccessError>(first->tamnetError));
    // The two pointers are equal, so a change made to the error through one request is seen
    // through the other.
    EXPECT_EQ(first->tamnetError, second->tamnetError) << "one error object serves the batch";
    EXPECT_EQ(first->tamnetError->message, std::optional<std::string>("connection refused"));
}

TEST(BasicTamNetterTest, AMalformedReplyIsAbandonedWithoutAnyCompletion) {
    // The cases work inwards: text that is no JSON, a missing or wrongly typed "r", an element
    // that is no object, one without a tag, an unknown class, a class that is no reply, two
    // replies for one request, and a fraction in a whole-number field. Too many replies spoil the
    // batch, whereas too few, as tested above, do not.
    const char* const replies[] = {
        "not json",
        R"({"x": []})",
        R"({"r": {}})",
        R"({"r": [5]})",
        R"({"r": [{"message": "untagged"}]})",
        R"({"r": [{"$classname": "TamNetClient.Nothing"}]})",
        R"({"r": [{"$classname": "TamNetClient.Store.Core.StoreItem"}]})",
        R"({"r": [{"$classname": "TamNetClient.VoidResponse"}, {"$classname": "TamNetClient.VoidResponse"}]})",
        R"({"r": [{"$classname": "TamNetClient.Vantor.LoadBalancing.GetServerListResponse", "dateTime": 1.5}]})",
    };
    for (const char* reply : replies) {
        // A new fixture for each reply, so the exception count starts from zero.
        SenderFixture f;
        bool intercepted = false;
        // The interceptor stands between the parsed replies and the completions. If the flag stays
        // false, the reply was given up before any request was handed on.
        f.sender->AddResponseInterceptor([&](const BasicTamNetter::RequestList&, const auto&) { intercepted = true; });
        auto request = f.Tracked(std::make_shared<Vantor::LoadBalancing::GetServerList>());
        f.world.Http().QueueOk(kApi, reply);
        f.sender->Send(request);
        f.world.Step(3);
        EXPECT_TRUE(f.completed.empty()) << reply;
        EXPECT_FALSE(intercepted) << reply;
        // The failure ends up as one logged exception and does not reach the code that steps the
        // world.
        EXPECT_EQ(f.world.Log().Count(engine::LogLevel::Exception), 1) << reply;
        // The exchange must leave the spool even when its reply cannot be read.
        EXPECT_EQ(f.spool.Count(), 0) << reply;
    }
}

TEST(BasicTamNetterTest, TheInterceptorDecidesWhichCompletionsRunNow) {
    SenderFixture f;
    auto kept = f.Tracked(std::make_shared<Vantor::LoadBalancing::GetServerList>());
    auto passed = f.Tracked(std::make_shared<Vantor::LoadBalancing::GetServerList>());
    // Both interceptors let the same request through, and it completes just once, so setting a
    // second one does not add its effect to the first.
    f.sender->AddResponseInterceptor([&](const BasicTamNetter::RequestList& batch, const auto& continuation) {
        EXPECT_EQ(batch.size(), 2u);
        // `continuation` takes the requests that are to complete now. `kept` is left out, so its
        // callback does not run although its reply has arrived.
        continuation({passed});
    });
    f.sender->AddResponseInterceptor(
        [&](const BasicTamNetter::RequestList& batch, const auto& continuation) { continuation({batch[1]}); });
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Warning, "OnResponseReceivedForRequests is being set"));
    f.world.Http().QueueOk(kApi, test::BackendWorld::Reply({R"({"$classname": "TamNetClient.VoidResponse"})",
                                                            R"({"$classname": "TamNetClient.VoidResponse"})"}));
    f.sender->Send({kept, passed}, std::nullopt);
    f.world.Step(3);
    EXPECT_EQ(f.completed, std::vector<std::shared_ptr<TamNetRequest>>{passed});
}

TEST(BasicTamNetterTest, WithoutEndpointsABatchIsSerialisedButNeverSent) {
    // The fixture is not used here because it adds an endpoint, which this test must do without.
    test::TestWorld world;
    world.Make<TamNetWWWSpool>("Spool");
    for (int i = 0; i < 2; ++i)
        world.Http().QueueError("http://127.0.0.1:5000/required-client-version/android", "refused");
    AuthenticatedTamNetter sender({"127.0.0.1:5000"});
    auto request = std::make_shared<Vantor::LoadBalancing::GetServerList>();
    // An old response is planted so that the check right after `Send` can show it cleared even
    // though no post goes out.
    request->tamnetResponse = std::make_shared<VoidResponse>();
    bool called = false;
    request->tamnetRequestCompleteCallback = [&](const std::shared_ptr<TamNetRequest>&) { called = true; };
    // The option turns a failed exchange into an error reply, but here no exchange is begun, so
    // there is nothing to fail and the callback stays silent for all ten steps.
    sender.Send(request, BasicTamNetter::Options{.networkErrorAsTamNetError = true});
    EXPECT_FALSE(request->tamnetResponse);
    world.Step(10);
    EXPECT_FALSE(called);
    ASSERT_EQ(world.Http().Requests().size(), 2u) << "only the version query, tried twice";
    EXPECT_EQ(world.Http().Requests()[0].request.url, "http://127.0.0.1:5000/required-client-version/android");
    // When the version query fails for good, the required version reads "0" and not an empty
    // optional.
    EXPECT_EQ(sender.RequiredClientVersion(), std::optional<std::string>("0"));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Log, "its okay, theres no server anyways"));
}

TEST(BasicTamNetterTest, ScrambledRepliesAreReadAndEndpointsAreAddedOnceIgnoringCase) {
    SenderFixture f;
    f.sender->SafelyAddEndpoint("BACKEND:5000");
    // The first spelling stays in the list; the one in capitals is recognised as the same endpoint
    // and dropped.
    EXPECT_EQ(f.sender->endPointUrls, std::vector<std::string>{"backend:5000"});

    const std::string key = "0123abcdffffffff0000000180000000";
    std::string body = test::BackendWorld::Reply({R"({"$classname": "TamNetClient.VoidResponse"})"});
    // `Encrypt` changes `body` in place, so the text must be complete before this line. The same
    // key travels in the reply's header, from which the sender has to read it.
    TamNetRandom::Encrypt(body, key);
    f.world.Http().QueueReply(kApi, engine::HttpResponse{.status = 200, .headers = {{"Obfusc", key}}, .body = body});
    auto request = f.Tracked(std::make_shared<Vantor::LoadBalancing::GetServerList>());
    f.sender->Send(request);
    f.world.Step(3);
    ASSERT_EQ(f.completed.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<VoidResponse>(request->tamnetResponse));
    // The key header belongs to the reply; the sender's own post must not carry it.
    for (const auto& [name, value] : f.LastPost().headers) EXPECT_NE(name, "obfusc");
}
