#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Random.h"
#include "engine/net/HttpTransport.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

/// The one place where the backend client performs HTTP: a first-in, first-out queue of tasks with one
/// exchange in flight, a random endpoint per attempt and at most two attempts per endpoint.
class TamNetWWWSpool : public engine::Component {
    DESCRIBED(TamNetWWWSpool);

public:
    /// The end of a task: the successful exchange, or the last failed one.
    using FinishedCallback = std::function<void(const engine::HttpResponse& www)>;

    /// One queued exchange, owned by the spool from queuing to completion.
    struct WWWTask {
        std::vector<std::string> endPoints;   ///< "host:port", in the sender's order
        std::string path;                     ///< starts with "/"
        std::optional<std::string> postData;  ///< none makes it a GET
        std::optional<engine::HttpHeaders> headers;
        int32_t index = 0;  ///< sequence number, for diagnostics
        FinishedCallback onWebRequestFinished;
        /// The attempt in flight; set once it has finished.
        std::shared_ptr<std::optional<engine::HttpResponse>> www;
        engine::HttpRequestId attempt = 0;
    };

    static constexpr std::string_view PROTOCOL_PREFIX = "http://";
    /// Attempts per endpoint and task, the first one included.
    static constexpr int RETRIES_PER_NODE = 2;
    /// The longest reply taken, once unpacked: some ten times the largest that the backend sends (the store
    /// catalogue). A longer one fails like a refused exchange, before it costs a frame its reading.
    static constexpr size_t kMaxReplyBytes = size_t{1} << 20;

    /// The spool in use.
    static engine::Ref<TamNetWWWSpool> Singleton;

    /// Queues a GET. No exchange starts before the next frame.
    void SendRequest(std::vector<std::string> endPoints, std::string path, FinishedCallback onWebRequestFinished);
    /// Queues a POST of raw bytes without headers.
    void SendRequest(std::vector<std::string> endPoints, std::string path, std::string postData,
                     FinishedCallback onWebRequestFinished);
    /// Queues a POST with exactly these headers (the spool adds none of its own).
    void SendRequest(std::vector<std::string> endPoints, std::string path, std::string postData,
                     engine::HttpHeaders headers, FinishedCallback onWebRequestFinished);

    /// Queued tasks, plus one while a task is in flight.
    int Count() const;

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Enqueue(WWWTask task);
    /// Starts an attempt at an endpoint with attempts left; false when there is none.
    bool StartAttempt();
    void Finish(const engine::HttpResponse& www);

    std::deque<std::unique_ptr<WWWTask>> wwwQueue;
    std::unique_ptr<WWWTask> currentTask;
    std::vector<int32_t> endpointConnectionAttempts;
    int32_t lastSelectedServerIndex = 0;
    int32_t indexCounter = 0;
    // Endpoint choice has its own stream, so that traffic never shifts the gameplay draws.
    engine::Random m_EndpointRandom;
};

}  // namespace game
