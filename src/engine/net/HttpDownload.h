#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/net/HttpTransport.h"

namespace engine {

/// One GET through the world's HTTP that a task waits on, a frame at a time, until `response` is set. Dropping the
/// download before its answer comes (the task was stopped) cancels the request, so its completion never runs.
struct HttpDownload {
    HttpRequestId id = 0;
    std::optional<HttpResponse> response;

    /// Sends the request at once.
    static std::shared_ptr<HttpDownload> Start(std::string url);

    HttpDownload() = default;
    HttpDownload(const HttpDownload&) = delete;
    HttpDownload& operator=(const HttpDownload&) = delete;
    ~HttpDownload();
};

}  // namespace engine
