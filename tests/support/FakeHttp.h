#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

/// A scripted transport: replies queued for one address, or for whatever comes next, are handed back on the first
/// poll after the request starts. A request without a reply stays in flight until one is queued.
class FakeHttp : public engine::HttpTransport {
public:
    /// A request as it was started.
    struct Sent {
        engine::HttpRequestId id = 0;
        engine::HttpRequest request;
        bool cancelled = false;
    };

    /// The next request for exactly `url` gets `response`; replies for one address go out in the order queued.
    void QueueReply(const std::string& url, engine::HttpResponse response);
    /// The next request that no address-bound reply answers gets `response`.
    void QueueReply(engine::HttpResponse response);
    /// Shorthands: a 200 reply with `body`, and a failure with `error` (status 0, as a refusal gives).
    void QueueOk(const std::string& url, std::string body);
    void QueueError(const std::string& url, std::string error, int status = 0);

    /// Every request started, in order, also those cancelled or answered.
    const std::vector<Sent>& Requests() const { return m_Sent; }
    /// Requests started and neither answered nor cancelled.
    size_t InFlight() const { return m_Waiting.size(); }

    void Start(engine::HttpRequestId id, const engine::HttpRequest& request) override;
    void Cancel(engine::HttpRequestId id) override;
    void Poll(std::vector<engine::HttpCompletion>& finished) override;

private:
    std::map<std::string, std::deque<engine::HttpResponse>> m_ByUrl;
    std::deque<engine::HttpResponse> m_InOrder;
    std::vector<Sent> m_Sent;
    std::vector<size_t> m_Waiting;  // indexes into m_Sent
};
