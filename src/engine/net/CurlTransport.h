#pragma once
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {

/// The network transport: many exchanges at once in one multi handle, driven by a thread of its own, so that no
/// frame waits on a socket, a name lookup or the unpacking of a compressed reply. `Poll` only collects what has
/// finished. Redirects are never followed: a 3xx reply is an error, so no header or body goes to another host.
class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Start(HttpRequestId id, const HttpRequest& request) override;
    void Cancel(HttpRequestId id) override;
    void Poll(std::vector<HttpCompletion>& finished) override;

private:
    struct Exchange;

    void Run();
    void TakeRequests();
    void Finish(Exchange& exchange, int result);
    void Wake();

    void* m_Multi = nullptr;
    std::thread m_Worker;  // started by the first exchange

    std::mutex m_Mutex;  // guards the three lists and the stop flag
    std::vector<std::unique_ptr<Exchange>> m_ToStart;
    std::vector<HttpRequestId> m_ToCancel;
    std::vector<HttpCompletion> m_Done;
    bool m_Stopping = false;

    std::unordered_map<HttpRequestId, std::unique_ptr<Exchange>> m_Running;  // the worker's alone
};

}  // namespace engine
