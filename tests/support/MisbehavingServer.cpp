#include "support/MisbehavingServer.h"

#include "backend/transport/TamNetWWWSpool.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <zlib.h>

#include <random>
#include <stdexcept>

#include <fmt/format.h>

namespace {

constexpr int kPollMs = 20;
constexpr size_t kHugeBytes = size_t{1} << 30;
constexpr size_t kDeepLevels = 1'000'000;
constexpr int kCrowd = 20'000;
constexpr size_t kBulkyBytes = size_t{12} << 20;
constexpr size_t kBombBytes = size_t{1} << 30;
constexpr size_t kForgedNameBytes = size_t{64} << 10;
constexpr size_t kChattyBytes = size_t{1} << 20;
constexpr std::string_view kTag = "\"$classname\": \"";
constexpr std::string_view kSignIn = "TamNetClient.Session.Simple.SimpleSignIn\"";

/// Sends all of `bytes`, or as much as the peer takes before it goes or the server stops.
bool SendAll(int connection, std::string_view bytes, const std::atomic<bool>& stopping) {
    while (!bytes.empty() && !stopping) {
        const ssize_t sent = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return bytes.empty();
}

/// Reads one request: its head, and a body as long as its Content-Length. Gives up after a second of silence.
std::string ReadRequest(int connection) {
    std::string request;
    char buffer[4096];
    size_t wanted = std::string::npos;
    while (request.size() < wanted) {
        pollfd ready{connection, POLLIN, 0};
        if (::poll(&ready, 1, 1000) <= 0) break;
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
        const size_t headEnd = request.find("\r\n\r\n");
        if (headEnd != std::string::npos && wanted == std::string::npos) {
            size_t length = 0;
            for (const char* name : {"Content-Length:", "content-length:"}) {
                if (const size_t at = request.find(name); at != std::string::npos && at < headEnd) {
                    length = std::stoul(request.substr(at + std::string_view(name).size()));
                }
            }
            wanted = headEnd + 4 + length;
        }
    }
    return request;
}

std::string RandomBytes(size_t count) {
    static std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

std::string Reply(std::string_view status, std::string_view body, std::string_view extraHeaders = {}) {
    return fmt::format(
        "HTTP/1.1 {}\r\nContent-Type: application/json\r\nContent-Length: {}\r\nConnection: close\r\n{}\r\n{}", status,
        body.size(), extraHeaders, body);
}

// The value of a request header as curl writes it ("name: value"), or empty.
std::string HeaderOf(std::string_view request, std::string_view name) {
    const size_t headEnd = request.find("\r\n\r\n");
    const std::string line = fmt::format("\r\n{}: ", name);
    const size_t at = request.find(line);
    if (at == std::string_view::npos || at > headEnd) return {};
    const size_t start = at + line.size();
    return std::string(request.substr(start, request.find("\r\n", start) - start));
}

// One reply element for each request of the batch in `request`, each made by `answer` from whether that request is
// a sign-in.
template <class Answer>
std::string EachElement(std::string_view request, Answer answer) {
    std::string elements;
    for (size_t at = request.find(kTag); at != std::string::npos; at = request.find(kTag, at + 1)) {
        if (!elements.empty()) elements += ", ";
        elements += answer(request.compare(at + kTag.size(), kSignIn.size(), kSignIn) == 0);
    }
    return "{\"r\": [" + elements + "]}";
}

std::string SignInReply() {
    return fmt::format(R"({{"$classname": "TamNetClient.Session.Simple.SimpleSignInResponse",
                           "SessionId": "{}", "SessionHandler": "handler-one"}})",
                       MisbehavingServer::kSessionId);
}

// 1 GiB of zeros as gzip, made once: about 1 MB.
const std::string& Bomb() {
    static const std::string packed = [] {
        z_stream stream{};
        constexpr int kGzipWindow = 15 + 16;
        constexpr int kMemoryLevel = 9;
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindow, kMemoryLevel, Z_DEFAULT_STRATEGY);
        const std::string zeros(size_t{1} << 20, '\0');
        std::string out;
        std::string buffer(size_t{1} << 16, '\0');
        for (size_t fed = 0; fed < kBombBytes; fed += zeros.size()) {
            const bool last = fed + zeros.size() >= kBombBytes;
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
            stream.avail_in = static_cast<uInt>(zeros.size());
            do {
                stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
                stream.avail_out = static_cast<uInt>(buffer.size());
                deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
                out.append(buffer.data(), buffer.size() - stream.avail_out);
            } while (stream.avail_out == 0);
        }
        deflateEnd(&stream);
        return out;
    }();
    return packed;
}

}  // namespace

const char* MisbehavingServer::NameOf(Manner manner) {
    constexpr const char* kNames[kMannerCount] = {"answer", "hang",    "reset",  "garbage",   "not http", "huge",
                                                  "deep",   "crowded", "bulky",  "gzip bomb", "empty",    "redirect",
                                                  "leaky",  "forged",  "chatty", "brimful"};
    return kNames[static_cast<int>(manner)];
}

MisbehavingServer::MisbehavingServer(Manner manner) : m_Manner(manner) {
    m_Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(m_Listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("the test server has no port on the loopback address");
    }
    socklen_t length = sizeof address;
    ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_Port = ntohs(address.sin_port);
    ::listen(m_Listener, 16);
    m_Thread = std::thread([this] { Serve(); });
}

MisbehavingServer::~MisbehavingServer() {
    m_Stopping = true;
    m_Thread.join();
    for (const int connection : m_Held) ::close(connection);
    ::close(m_Listener);
}

std::string MisbehavingServer::Endpoint() const {
    return fmt::format("127.0.0.1:{}", m_Port);
}

void MisbehavingServer::Serve() {
    while (!m_Stopping) {
        pollfd ready{m_Listener, POLLIN, 0};
        if (::poll(&ready, 1, kPollMs) <= 0) continue;
        const int connection = ::accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) Handle(connection);
    }
}

void MisbehavingServer::Handle(int connection) {
    const std::string request = ReadRequest(connection);
    ++m_Requests;
    const Manner manner = m_Manner;
    switch (manner) {
        case Manner::Answer:
        case Manner::Crowded:
        case Manner::Bulky:
        case Manner::Brimful:
            SendAll(connection, Reply("200 OK", ProperReply(request, manner)), m_Stopping);
            break;
        case Manner::Hang:
            m_Held.push_back(connection);
            return;
        case Manner::Reset: {
            const linger abrupt{1, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
            break;
        }
        case Manner::Garbage:
            SendAll(connection, Reply("200 OK", RandomBytes(4096)), m_Stopping);
            break;
        case Manner::NotHttp:
            SendAll(connection, RandomBytes(4096), m_Stopping);
            break;
        case Manner::Huge: {
            timeval patience{0, 200'000};
            ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
            std::string head = fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n{{\"r\": [\"", kHugeBytes);
            if (!SendAll(connection, head, m_Stopping)) break;
            const std::string chunk(size_t{1} << 20, 'x');
            for (size_t sent = 0; sent < kHugeBytes && SendAll(connection, chunk, m_Stopping); sent += chunk.size()) {
            }
            break;
        }
        case Manner::Deep:
            SendAll(connection,
                    Reply("200 OK", "{\"r\": " + std::string(kDeepLevels, '[') + std::string(kDeepLevels, ']') + "}"),
                    m_Stopping);
            break;
        case Manner::Bomb:
            SendAll(connection, Reply("200 OK", Bomb(), "Content-Encoding: gzip\r\n"), m_Stopping);
            break;
        case Manner::Empty:
            SendAll(connection, Reply("200 OK", request.starts_with("POST") ? R"({"r": []})" : "1.0"), m_Stopping);
            break;
        case Manner::Redirect: {
            std::lock_guard lock(m_RedirectMutex);
            SendAll(connection,
                    Reply("307 Temporary Redirect", "", fmt::format("Location: http://{}/api\r\n", m_RedirectTarget)),
                    m_Stopping);
            break;
        }
        case Manner::Leaky: {
            const bool signedIn = HeaderOf(request, "sessionid") == kSessionId;
            const std::string body = EachElement(request, [signedIn](bool signIn) -> std::string {
                if (signIn) return SignInReply();
                if (!signedIn) return R"({"$classname": "TamNetClient.SessionAuthenticationError", "message": "who?"})";
                return fmt::format(R"({{"$classname": "TamNetClient.TamNetError", "message": "err {}"}})", kSessionId);
            });
            SendAll(connection, Reply("200 OK", request.starts_with("POST") ? body : "1.0"), m_Stopping);
            break;
        }
        case Manner::Forged: {
            std::string name = "TamNetClient.Nothing\n2026-01-01 00:00:00.000 Error     forged ";
            name.resize(kForgedNameBytes, 'n');
            SendAll(connection, Reply("200 OK", fmt::format(R"({{"r": [{{"$classname": "{}"}}]}})", name)), m_Stopping);
            break;
        }
        case Manner::Chatty: {
            std::string text;
            while (text.size() < kChattyBytes) text += "this is not what you asked for\n";
            SendAll(connection, Reply("200 OK", text), m_Stopping);
            break;
        }
    }
    ::close(connection);
}

void MisbehavingServer::SetRedirectTarget(const std::string& endpoint) {
    std::lock_guard lock(m_RedirectMutex);
    m_RedirectTarget = endpoint;
}

std::string MisbehavingServer::ProperReply(std::string_view request, Manner manner) const {
    if (!request.starts_with("POST")) return "1.0";
    std::string serverList = fmt::format("\"{}\"", Endpoint());
    if (manner == Manner::Crowded) {
        for (int i = 0; i < kCrowd; ++i)
            serverList += fmt::format(", \"127.0.{}.{}:{}\"", 1 + i / 250, 1 + i % 250, m_Port);
    }
    std::string padding;
    if (manner == Manner::Bulky) padding.assign(kBulkyBytes, 'p');
    // The reply stays a little under the game's limit, whatever else it holds.
    if (manner == Manner::Brimful) padding.assign(game::TamNetWWWSpool::kMaxReplyBytes - 4096, 'p');
    return EachElement(request, [&](bool signIn) {
        if (signIn) return SignInReply();
        return fmt::format(R"({{"$classname": "TamNetClient.Vantor.LoadBalancing.GetServerListResponse",
                               "serverList": [{}], "dateTime": 1700000000000, "padding": "{}"}})",
                           serverList, padding);
    });
}
