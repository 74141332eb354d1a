#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A backend on the loopback address that answers as told: properly, or in one of the ways a server or the network
/// between goes wrong. Each connection carries one exchange. A proper answer is a reply element for each request
/// of a batch (a sign-in answered with the session `kSessionId`, anything else with this server's poll reply) and
/// "1.0" for the version query.
class MisbehavingServer {
public:
    enum class Manner {
        Answer,    ///< a proper reply
        Hang,      ///< reads the request and never answers, holding the connection open
        Reset,     ///< reads the request and resets the connection
        Garbage,   ///< a 200 whose body is random bytes
        NotHttp,   ///< random bytes where the status line should be, then the end of the connection
        Huge,      ///< a 200 that says it is 1 GiB long and streams for as long as it is read
        Deep,      ///< a 200 whose body is JSON nested a million levels deep
        Crowded,   ///< a proper reply whose server list holds this server and 20,000 other loopback endpoints
        Bulky,     ///< a proper reply padded to 12 MB
        Bomb,      ///< a 200 of 1 MB of gzip that unpacks to 1 GiB
        Empty,     ///< a 200 whose list of replies is empty
        Redirect,  ///< a 307 to the redirect target
        Leaky,     ///< signs in, then answers every request with an error that quotes the session id
        Forged,    ///< a reply element whose class name is 64 KiB long and holds line breaks
        Chatty,    ///< a 200 of 1 MB of text that is not JSON
        Brimful,   ///< a proper reply padded to just under the most that the game takes
    };
    static constexpr int kMannerCount = 16;
    /// The session that the server hands out.
    static constexpr const char* kSessionId = "SID-7d3f9e21c4b8a650e1f2";
    static const char* NameOf(Manner manner);

    explicit MisbehavingServer(Manner manner = Manner::Answer);
    ~MisbehavingServer();
    MisbehavingServer(const MisbehavingServer&) = delete;
    MisbehavingServer& operator=(const MisbehavingServer&) = delete;

    /// "127.0.0.1:PORT".
    std::string Endpoint() const;
    /// From the next connection on.
    void SetManner(Manner manner) { m_Manner = manner; }
    /// The exchanges that reached the server, answered or not.
    int Requests() const { return m_Requests; }
    /// Where `Redirect` sends the client ("127.0.0.1:PORT").
    void SetRedirectTarget(const std::string& endpoint);

private:
    void Serve();
    void Handle(int connection);
    std::string ProperReply(std::string_view request, Manner manner) const;

    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<Manner> m_Manner;
    std::atomic<bool> m_Stopping = false;
    std::atomic<int> m_Requests = 0;
    std::vector<int> m_Held;  // hung connections, closed at the end
    std::mutex m_RedirectMutex;
    std::string m_RedirectTarget;
    std::thread m_Thread;
};
