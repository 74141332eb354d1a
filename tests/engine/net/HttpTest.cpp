/*
 * Tests the rules Http itself keeps, with a fake transport in place of the network: which requests
 * it refuses, when completions run, and what cancelling or throwing does. A test queues replies on
 * the fake, sends through Http and then polls, since completions run inside Poll and not inside
 * Send. The fake also records what reached it, which shows that a refused request went no further.
 */
#include <gtest/gtest.h>

#include "engine/log/Logger.h"
#include "engine/net/Http.h"
#include "support/CapturedLog.h"
#include "support/FakeHttp.h"

using engine::Http;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

class HttpTest : public ::testing::Test {
protected:
    // Http takes over the fake, so m_Owned is null from here on and m_Fake is the way to reach it.
    HttpTest() : m_Http(std::move(m_Owned)) { engine::Logger::SetCurrent(&m_Logger); }
    // m_Logger dies with the fixture, so it must not stay the current logger.
    ~HttpTest() override { engine::Logger::SetCurrent(nullptr); }

    static HttpRequest Get(std::string url) { return HttpRequest{.url = std::move(url)}; }

    std::unique_ptr<FakeHttp> m_Owned = std::make_unique<FakeHttp>();
    // Members are initialised in the order they are declared, so this binds to the fake before
    // m_Http takes the pointer. Declared after m_Http, it would dereference null.
    FakeHttp& m_Fake = *m_Owned;
    Http m_Http;
    engine::Logger m_Logger;
    CapturedLog m_Log{m_Logger};
};

TEST_F(HttpTest, RefusedRequestsAreNeverSentAndAnswerOnTheNextPoll) {
    struct Case {
        const char* what;
        HttpRequest request;
    };
    const Case cases[] = {
        {"another scheme", Get("file:///etc/passwd")},
        {"no scheme", Get("example.com/api")},
        {"a script", Get("javascript:alert(1)")},
        {"a line break in the address", Get("http://example.com/\r\nX-Injected: 1")},
        {"a line break in a value", HttpRequest{.url = "http://example.com/", .headers = {{"sessionid", "a\nb"}}}},
        {"a line break in a name", HttpRequest{.url = "http://example.com/", .headers = {{"a\r\nb", "c"}}}},
        {"a colon in a name", HttpRequest{.url = "http://example.com/", .headers = {{"Host: evil", "c"}}}},
        {"an empty address", Get("")},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.what);
        std::string error;
        m_Http.Send(refused.request, [&](const HttpResponse& response) { error = response.error; });
        // A caller may still be storing the id that Send returns, so even a refusal has to wait
        // for the poll.
        EXPECT_TRUE(error.empty()) << "answered inside Send";
        m_Http.Poll();
        EXPECT_NE(error.find("refused"), std::string::npos) << error;
    }
    EXPECT_TRUE(m_Fake.Requests().empty());
}

TEST_F(HttpTest, AcceptedRequestsGoOutAsGiven) {
    // The scheme is in capitals and one header has an empty value; neither is a reason to refuse.
    const HttpRequest post{.method = engine::HttpMethod::Post,
                           .url = "HTTPS://api.example.com:8080/api?x=1",
                           .headers = {{"sessionid", "abc"}, {"obfusc", ""}},
                           .body = "{\"r\":[]}"};
    m_Http.Send(post, {});
    ASSERT_EQ(m_Fake.Requests().size(), 1u);
    EXPECT_EQ(m_Fake.Requests()[0].request.body, post.body);
    EXPECT_EQ(m_Fake.Requests()[0].request.headers, post.headers);
}

TEST_F(HttpTest, CompletionsRunOnceInPollAndCancelledOnesNever) {
    m_Fake.QueueOk("http://a/", "first");
    m_Fake.QueueError("http://b/", "HTTP status 500", 500);
    std::vector<std::string> order;
    // Captured by reference and filled in only after the first Send. That works because no
    // completion runs before Poll.
    engine::HttpRequestId second = 0;
    m_Http.Send(Get("http://a/"), [&](const HttpResponse& response) {
        order.push_back(response.body);
        EXPECT_TRUE(m_Http.Cancel(second)) << "cancelling a later completion from an earlier one";
    });
    second = m_Http.Send(Get("http://b/"), [&](const HttpResponse&) { order.push_back("second"); });
    const auto third = m_Http.Send(Get("http://c/"), [&](const HttpResponse&) { order.push_back("third"); });
    EXPECT_TRUE(order.empty());
    m_Http.Poll();
    m_Http.Poll();
    // Both replies were ready in the first poll, yet the second completion stays out because the
    // first one cancelled it. The second poll shows that a finished completion does not run again.
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    EXPECT_EQ(m_Http.PendingCount(), 1u) << "the third waits for a reply";
    EXPECT_TRUE(m_Http.Cancel(third));
    EXPECT_FALSE(m_Http.Cancel(third));
    // Cancelling reaches the transport too, so nothing is left running there for a completion that
    // is gone.
    EXPECT_EQ(m_Fake.InFlight(), 0u);
}

TEST_F(HttpTest, ARequestSentFromACompletionIsAnsweredOnALaterPoll) {
    m_Fake.QueueReply(HttpResponse{.status = 200, .body = "one"});
    // The second reply is queued before the nested request exists, so only Http's own ordering
    // keeps it out of the first poll.
    m_Fake.QueueReply(HttpResponse{.status = 200, .body = "two"});
    std::vector<std::string> bodies;
    m_Http.Send(Get("http://a/"), [&](const HttpResponse& response) {
        bodies.push_back(response.body);
        m_Http.Send(Get("http://a/"), [&](const HttpResponse& again) { bodies.push_back(again.body); });
    });
    m_Http.Poll();
    EXPECT_EQ(bodies, std::vector<std::string>{"one"});
    m_Http.Poll();
    EXPECT_EQ(bodies, (std::vector<std::string>{"one", "two"}));
}

TEST_F(HttpTest, ACompletionThatThrowsIsLoggedAndTheOthersRun) {
    m_Fake.QueueReply(HttpResponse{.status = 200});
    m_Fake.QueueReply(HttpResponse{.status = 200});
    bool secondRan = false;
    m_Http.Send(Get("http://a/"), [](const HttpResponse&) { throw std::runtime_error("bad reply"); });
    // Sent after the throwing one, so it runs only if the exception is caught for each completion
    // and does not end the poll.
    m_Http.Send(Get("http://a/"), [&](const HttpResponse&) { secondRan = true; });
    m_Http.Poll();
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Exception, "bad reply"));
}

TEST(HttpResponse, HeadersAreFoundIgnoringCaseAndTheBodyReadsAsBytes) {
    // Six bytes counted out by hand, because the zero at index 4 would otherwise end the string.
    const HttpResponse response{.status = 200, .headers = {{"OBFUSC", "1"}}, .body = std::string("\x89PNG\0x", 6)};
    EXPECT_EQ(response.Header("obfusc"), "1");
    EXPECT_EQ(response.Header("missing"), std::nullopt);
    ASSERT_EQ(response.Bytes().size(), 6u);
    EXPECT_EQ(response.Bytes()[0], std::byte{0x89});
    EXPECT_EQ(response.Bytes()[4], std::byte{0});
}

}  // namespace
