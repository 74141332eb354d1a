#pragma once
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {

/// HTTP for the game: `Send` never blocks, and `Poll`, called once a frame, runs the completions on the calling
/// thread. A request that is refused (a scheme other than http or https, a line break in the address or a header)
/// is never sent: its completion gets the reason as error text on the next `Poll`.
class Http {
public:
    using Callback = std::function<void(const HttpResponse& response)>;

    /// HTTP over the network.
    Http();
    /// HTTP over `transport`; tests give a scripted one.
    explicit Http(std::unique_ptr<HttpTransport> transport);
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    /// Starts a request; `onDone` runs exactly once, in a later `Poll`, unless the request is cancelled.
    HttpRequestId Send(const HttpRequest& request, Callback onDone);
    /// Drops a request; its completion never runs. Returns false when it has finished or was never sent.
    bool Cancel(HttpRequestId id);
    /// Runs the completions of the requests that have finished. Never blocks; an exception thrown by a completion
    /// is logged and ends that completion only.
    void Poll();
    /// The requests whose completions have not run yet.
    size_t PendingCount() const { return m_Callbacks.size(); }

    /// Empty when the request may be sent; otherwise why not.
    static std::string Check(const HttpRequest& request);

private:
    std::unique_ptr<HttpTransport> m_Transport;
    std::unordered_map<HttpRequestId, Callback> m_Callbacks;
    std::vector<HttpCompletion> m_Refused;   // answered at the next poll, as if they had been sent
    std::vector<HttpCompletion> m_Finished;  // reused from poll to poll
    HttpRequestId m_NextId = 1;
    bool m_Polling = false;
};

}  // namespace engine
