#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;
using HttpRequestId = uint64_t;

/// One exchange to start. Only http and https addresses are sent.
struct HttpRequest {
    static constexpr double kDefaultTimeoutSeconds = 30;
    static constexpr size_t kDefaultMaxReplyBytes = size_t{16} << 20;

    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;  ///< sent as given; nothing is added, not even a content type
    std::string body;     ///< raw bytes of a POST
    double timeoutSeconds = kDefaultTimeoutSeconds;
    size_t maxReplyBytes = kDefaultMaxReplyBytes;  ///< a longer reply fails with error text
};

/// The end of an exchange. `error` is empty exactly when it worked: a 2xx status with the whole reply.
struct HttpResponse {
    int status = 0;  ///< 0 when no reply came
    HttpHeaders headers;
    std::string body;
    std::string error;

    bool Ok() const { return error.empty(); }
    const std::string& Text() const { return body; }
    /// The body as bytes, for images and other binary replies.
    std::span<const std::byte> Bytes() const { return std::as_bytes(std::span(body.data(), body.size())); }
    /// The first reply header of that name, ignoring case.
    std::optional<std::string_view> Header(std::string_view name) const;
};

/// A finished exchange, as a transport hands it back.
struct HttpCompletion {
    HttpRequestId id = 0;
    HttpResponse response;
};

/// What carries requests for `Http`: the network, or a script in tests. Requests arrive already checked.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    /// Starts an exchange; it must not block.
    virtual void Start(HttpRequestId id, const HttpRequest& request) = 0;
    /// Drops an exchange; its completion is never handed back.
    virtual void Cancel(HttpRequestId id) = 0;
    /// Advances the exchanges without blocking and appends those that have finished.
    virtual void Poll(std::vector<HttpCompletion>& finished) = 0;
};

}  // namespace engine
