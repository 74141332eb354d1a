/*
 * Drives the request spool frame by frame against scripted HTTP replies. Requests wait in a queue
 * until the world steps, and one task must finish before the next begins. The tests cover order,
 * retries over several endpoints, and completions that are skipped or throw.
 */
#include <gtest/gtest.h>

#include <set>

#include "backend/transport/TamNetWWWSpool.h"
#include "support/TestWorld.h"

using game::TamNetWWWSpool;

namespace {

struct SpoolFixture {
    // `world` must stay above `spool`: members are initialised in the order they are declared, and
    // the spool is made by the world.
    test::TestWorld world;
    TamNetWWWSpool& spool = world.Make<TamNetWWWSpool>("Spool");
};

}  // namespace

TEST(TamNetWWWSpoolTest, RunsOneTaskAtATimeInQueueOrder) {
    SpoolFixture f;
    f.world.Http().QueueOk("http://a:1/first", "one");
    f.world.Http().QueueOk("http://a:1/second", "two");
    std::vector<std::string> done;
    f.spool.SendRequest({"a:1"}, "/first", [&](const engine::HttpResponse& www) { done.push_back(www.Text()); });
    f.spool.SendRequest({"a:1"}, "/second", [&](const engine::HttpResponse& www) { done.push_back(www.Text()); });
    EXPECT_EQ(f.spool.Count(), 2);
    EXPECT_TRUE(f.world.Http().Requests().empty()) << "nothing starts before a frame";

    f.world.Step();
    ASSERT_EQ(f.world.Http().Requests().size(), 1u);
    EXPECT_EQ(f.world.Http().Requests()[0].request.method, engine::HttpMethod::Get);
    // The first frame sends the request, and the second delivers its reply without sending
    // another.
    f.world.Step();
    EXPECT_EQ(done, std::vector<std::string>{"one"});
    EXPECT_EQ(f.world.Http().Requests().size(), 1u) << "the next task starts in a later frame";
    f.world.Step(3);
    EXPECT_EQ(done, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(f.spool.Count(), 0);
}

TEST(TamNetWWWSpoolTest, TriesEachEndpointTwiceThenReportsTheLastFailure) {
    SpoolFixture f;
    // Three endpoints tried twice give six requests, so six failures are queued. Twenty frames
    // leave room for them all.
    const std::vector<std::string> endpoints{"a:1", "b:2", "c:3"};
    for (const std::string& endpoint : endpoints) {
        for (int i = 0; i < 2; ++i) f.world.Http().QueueError("http://" + endpoint + "/api", "refused");
    }
    int completions = 0;
    std::string error;
    f.spool.SendRequest(endpoints, "/api", "{}", {{"errormode", "0"}}, [&](const engine::HttpResponse& www) {
        ++completions;
        error = www.error;
    });
    f.world.Step(20);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(error, "refused");
    // A multiset counts the tries for each address without fixing the order in which the endpoints
    // are tried.
    std::multiset<std::string> urls;
    for (const auto& sent : f.world.Http().Requests()) {
        urls.insert(sent.request.url);
        // The overload with a body sends a POST, while the one without a body, used above, sends a
        // GET.
        EXPECT_EQ(sent.request.method, engine::HttpMethod::Post);
        EXPECT_EQ(sent.request.body, "{}");
        EXPECT_EQ(sent.request.headers, (engine::HttpHeaders{{"errormode", "0"}})) << "no headers of its own";
    }
    EXPECT_EQ(urls.size(), 6u);
    for (const std::string& endpoint : endpoints) EXPECT_EQ(urls.count("http://" + endpoint + "/api"), 2u);
}

TEST(TamNetWWWSpoolTest, ATaskWithoutEndpointsIsDroppedSilently) {
    SpoolFixture f;
    bool called = false;
    // With no endpoint there is nothing to try: the task leaves the queue in one frame, and its
    // completion is not called, not even with an error. A caller that waits for the completion
    // would wait on.
    f.spool.SendRequest({}, "/api", "{}", [&](const engine::HttpResponse&) { called = true; });
    f.world.Step();
    EXPECT_EQ(f.spool.Count(), 0);
    f.world.Step(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(f.world.Http().Requests().empty());
}

TEST(TamNetWWWSpoolTest, AThrowingCompletionIsLoggedAndTheQueueGoesOn) {
    SpoolFixture f;
    f.world.Http().QueueOk("http://a:1/x", "x");
    f.world.Http().QueueOk("http://a:1/y", "y");
    bool second = false;
    // The exception must not escape the frame, or the task behind it would not run.
    f.spool.SendRequest({"a:1"}, "/x", [](const engine::HttpResponse&) { throw std::runtime_error("boom"); });
    f.spool.SendRequest({"a:1"}, "/y", [&](const engine::HttpResponse&) { second = true; });
    f.world.Step(6);
    EXPECT_TRUE(second);
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Exception, "boom"));
}

TEST(TamNetWWWSpoolTest, ASecondSpoolReplacesTheFirst) {
    SpoolFixture f;
    TamNetWWWSpool& second = f.world.Make<TamNetWWWSpool>("Second");
    // The newest spool wins. The assertion is logged as an error and does not stop the game.
    EXPECT_EQ(TamNetWWWSpool::Singleton.Get(), &second);
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Error, "ASSERT: Reassigning TamNetWWWSpool."));
}
