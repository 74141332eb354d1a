#pragma once
#include <memory>
#include <unordered_map>

#include "engine/net/HttpTransport.h"

namespace engine {

/// The network transport: many exchanges at once in one non-blocking multi handle, advanced by `Poll`.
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

    void Finish(Exchange& exchange, int result, std::vector<HttpCompletion>& finished);

    void* m_Multi = nullptr;
    std::unordered_map<HttpRequestId, std::unique_ptr<Exchange>> m_Exchanges;
    std::vector<HttpCompletion> m_FailedToStart;
};

}  // namespace engine
