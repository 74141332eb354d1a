/*
 * Drives Http through real exchanges with an httplib server that runs on its own thread at the
 * loopback address. The fixture gives each of its tests a fresh server and a fresh Http, and
 * Exchange turns the asynchronous Send and Poll into one call that returns the reply. The server's
 * routes bring out different outcomes, such as a success, a redirect, a late reply or an oversized
 * one. The refused connection is tested without that server, on a port where nothing listens.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/net/Http.h"

using engine::Http;
using engine::HttpRequest;
using engine::HttpResponse;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kDeadline = std::chrono::seconds(10);
constexpr auto kSlowReplyLimit = std::chrono::seconds(3);
constexpr const char* kLoopback = "127.0.0.1";

// A server on the loopback address only, for the length of one test.
class LoopbackServer {
public:
    LoopbackServer() {
        m_Server.Get("/ok", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_header("X-Rumble", "yes");
            reply.set_content("hello", "text/plain");
        });
        m_Server.Get("/missing", [](const httplib::Request&, httplib::Response& reply) {
            reply.status = 404;
            reply.set_content("not here", "text/plain");
        });
        // Holds its reply for up to three seconds but looks at m_Stopping every 10 ms, so a test
        // that has already given up on the reply does not hold up the server's shutdown.
        m_Server.Get("/slow", [this](const httplib::Request&, httplib::Response& reply) {
            const auto until = Clock::now() + kSlowReplyLimit;
            while (!m_Stopping && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            reply.set_content("late", "text/plain");
        });
        m_Server.Get("/big", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_content(std::string(100'000, 'b'), "application/octet-stream");
        });
        m_Server.Get("/image", [](const httplib::Request&, httplib::Response& reply) {
            // The length is given because the bytes hold zeros: built from the bare literal, the
            // string would end after 8 bytes instead of 11.
            reply.set_content(std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11), "image/png");
        });
        // set_redirect answers with 302 unless told otherwise, which is the status the redirect
        // test expects.
        m_Server.Get("/moved", [](const httplib::Request&, httplib::Response& reply) { reply.set_redirect("/ok"); });
        m_Server.Post("/echo", [](const httplib::Request& request, httplib::Response& reply) {
            // What arrived goes back as reply headers, so the test can see the request from the
            // server's side. A header the request did not carry comes back as an empty string.
            reply.set_header("X-Session", request.get_header_value("sessionid"));
            reply.set_header("X-Content-Type", request.get_header_value("Content-Type"));
            reply.set_content(request.body, "application/json");
        });
        // Bound and listening from here on, so connections wait in the backlog until the thread accepts them.
        m_Port = m_Server.bind_to_any_port(kLoopback);
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        // A server stopped before it runs would never stop.
        const auto until = Clock::now() + kDeadline;
        // The wait is bounded, so a server that fails to start cannot hang the constructor.
        while (!m_Server.is_running() && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // The flag goes up before the stop, so a /slow handler still in its loop returns within
        // about 10 ms. Otherwise the join would wait out the rest of its three seconds.
        m_Stopping = true;
        m_Server.stop();
        m_Thread.join();
    }

    std::string Url(std::string_view path) const { return fmt::format("http://{}:{}{}", kLoopback, m_Port, path); }

private:
    httplib::Server m_Server;
    std::thread m_Thread;
    // Atomic because the test's thread sets it while a server thread reads it.
    std::atomic<bool> m_Stopping = false;
    int m_Port = 0;
};

// Polls until the reply comes, and checks on the way that no poll waits for the network.
HttpResponse Exchange(Http& http, const HttpRequest& request) {
    std::optional<HttpResponse> reply;
    http.Send(request, [&](const HttpResponse& response) { reply = response; });
    const auto deadline = Clock::now() + kDeadline;
    while (!reply && Clock::now() < deadline) {
        const auto before = Clock::now();
        http.Poll();
        // The limit is far above what a poll that only checks for progress needs, and far below
        // the wait for a /slow reply, so a poll that waited for that reply would show here.
        EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(100)) << "a poll blocked";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!reply) ADD_FAILURE() << "no reply before the deadline";
    // A missing reply becomes a response with error text, so the caller's expectations still run
    // and fail in the ordinary way.
    return reply.value_or(HttpResponse{.error = "no reply"});
}

class CurlTransportTest : public ::testing::Test {
protected:
    // Declared before m_Http and so destroyed after it: the client is gone before the server shuts
    // down.
    LoopbackServer m_Server;
    Http m_Http;
};

TEST_F(CurlTransportTest, ASuccessCarriesStatusHeadersAndBody) {
    const HttpResponse reply = Exchange(m_Http, HttpRequest{.url = m_Server.Url("/ok")});
    EXPECT_TRUE(reply.Ok()) << reply.error;
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.Text(), "hello");
    EXPECT_EQ(reply.Header("x-rumble"), "yes");
}

// A redirect is never followed, so a request's headers and body go to no address but the one given.
TEST_F(CurlTransportTest, ARedirectIsNotFollowed) {
    const HttpResponse reply = Exchange(m_Http, HttpRequest{.url = m_Server.Url("/moved")});
    EXPECT_FALSE(reply.Ok());
    EXPECT_EQ(reply.status, 302);
    EXPECT_NE(reply.error.find("302"), std::string::npos) << reply.error;
    // The body of /ok would show that the redirect had been followed after all.
    EXPECT_NE(reply.Text(), "hello");
}

TEST_F(CurlTransportTest, APostSendsItsBodyAndOnlyTheGivenHeaders) {
    const HttpResponse reply = Exchange(m_Http, HttpRequest{.method = engine::HttpMethod::Post,
                                                            .url = m_Server.Url("/echo"),
                                                            .headers = {{"sessionid", "s-42"}},
                                                            .body = std::string(5000, 'j')});
    EXPECT_TRUE(reply.Ok()) << reply.error;
    EXPECT_EQ(reply.body, std::string(5000, 'j'));
    EXPECT_EQ(reply.Header("X-Session"), "s-42");
    EXPECT_EQ(reply.Header("X-Content-Type"), "") << "no content type of its own";
}

TEST_F(CurlTransportTest, BinaryRepliesKeepEveryByte) {
    const HttpResponse reply = Exchange(m_Http, HttpRequest{.url = m_Server.Url("/image")});
    ASSERT_TRUE(reply.Ok()) << reply.error;
    ASSERT_EQ(reply.Bytes().size(), 11u);
    EXPECT_EQ(reply.Bytes()[8], std::byte{0});
    EXPECT_EQ(reply.Bytes()[10], std::byte{0xff});
}

TEST_F(CurlTransportTest, FailuresGiveErrorText) {
    struct Case {
        const char* what;
        HttpRequest request;
        int status;
        const char* errorPart;
    };
    // The timeout of 0.3 s ends long before /slow replies at 3 s, so no status has arrived and it
    // stays 0. The oversized reply keeps its 200, because the status line comes before the body,
    // whose 100,000 bytes then exceed the limit of 1000.
    const Case cases[] = {
        {"a status that is not 2xx", HttpRequest{.url = m_Server.Url("/missing")}, 404, "404"},
        {"a timeout", HttpRequest{.url = m_Server.Url("/slow"), .timeoutSeconds = 0.3}, 0, "no reply within"},
        {"an oversized reply", HttpRequest{.url = m_Server.Url("/big"), .maxReplyBytes = 1000}, 200, "larger than"},
    };
    for (const Case& failure : cases) {
        SCOPED_TRACE(failure.what);
        const auto started = Clock::now();
        const HttpResponse reply = Exchange(m_Http, failure.request);
        EXPECT_FALSE(reply.Ok());
        EXPECT_EQ(reply.status, failure.status);
        EXPECT_NE(reply.error.find(failure.errorPart), std::string::npos) << reply.error;
        // Two seconds is less than /slow takes to reply, so the timeout case cannot pass by
        // waiting for the server to finish.
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(2));
    }
}

TEST(CurlTransport, ARefusedConnectionGivesErrorText) {
    // A socket that is bound and not listening: the loopback refuses a connection to it at once.
    const int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero here, which lets the system pick a free one; getsockname then reads
    // back which it was. The socket stays open during the exchange so that no other process can
    // take the port and answer.
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);

    Http http;
    const HttpResponse reply =
        Exchange(http, HttpRequest{.url = fmt::format("http://{}:{}/", kLoopback, ntohs(address.sin_port))});
    ::close(socketFd);
    EXPECT_FALSE(reply.Ok());
    EXPECT_EQ(reply.status, 0);
    EXPECT_FALSE(reply.error.empty());
}

TEST_F(CurlTransportTest, ACancelledExchangeNeverCompletes) {
    bool completed = false;
    const auto id =
        m_Http.Send(HttpRequest{.url = m_Server.Url("/slow")}, [&](const HttpResponse&) { completed = true; });
    // One poll comes first, so the cancel meets an exchange that polling has already handled, not
    // one that was only just queued.
    m_Http.Poll();
    EXPECT_TRUE(m_Http.Cancel(id));
    for (int i = 0; i < 10; ++i) m_Http.Poll();
    EXPECT_FALSE(completed);
    EXPECT_EQ(m_Http.PendingCount(), 0u);
}

}  // namespace
