#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend/wire/TamNetCore.h"
#include "engine/net/HttpTransport.h"
#include "engine/scene/Event.h"

namespace game {

/// Turns a batch of requests into one POST through the spool, reads the reply envelope back into the requests
/// by position and runs their completions.
class BasicTamNetter {
public:
    enum class ErrorMode { THROW_ERROR = 0, REPORT_ERROR = 1 };

    /// Options of one send.
    struct Options {
        ErrorMode errorMode = ErrorMode::THROW_ERROR;  ///< only travels in the "errormode" header
        bool networkErrorAsTamNetError = false;        ///< a failed exchange still completes, with an error
    };

    using Request = std::shared_ptr<TamNetClient::TamNetRequest>;
    using RequestList = std::vector<Request>;
    using HandleCallbacksDelegate = std::function<void(const RequestList& requests)>;
    /// Sees every finished batch and hands on, through the continuation, the requests to complete now.
    using AllRequestResponsesDelegate =
        std::function<void(const RequestList& requests, const HandleCallbacksDelegate& continuation)>;
    using HttpErrorCallbackDelegate = std::function<void(const engine::HttpResponse& www)>;

    static constexpr std::string_view kApiPath = "/api";

    /// Starts the query of the minimum client version at `endpoints`; they are not kept for sending.
    explicit BasicTamNetter(const std::vector<std::string>& endpoints);
    BasicTamNetter(const std::vector<std::string>& endpoints, Options options);
    virtual ~BasicTamNetter() = default;
    BasicTamNetter(const BasicTamNetter&) = delete;
    BasicTamNetter& operator=(const BasicTamNetter&) = delete;

    /// Sends one request with `defaultOptions`.
    void Send(Request request);
    void Send(Request request, std::optional<Options> options);
    /// Sends a batch as one POST; no options means `defaultOptions`. The body, headers and endpoints are
    /// fixed now; the requests' replies and errors are cleared.
    void Send(RequestList requests, std::optional<Options> options);

    /// Appends an endpoint unless one equal to it ignoring case is there.
    void SafelyAddEndpoint(std::string_view endpoint);
    /// The same for each of `endpoints` in order, in time proportional to the lengths of both lists.
    void SafelyAddEndpoints(std::span<const std::string_view> endpoints);
    /// Runs the completion of each request that has a reply or an error, then the default error callback.
    void HandleCallbacks(const RequestList& requests);

    /// Installs the interceptor of finished batches, replacing (with a warning) one that is there.
    void AddResponseInterceptor(AllRequestResponsesDelegate interceptor);
    /// Removes the interceptor, whatever it is.
    void RemoveResponseInterceptor();

    /// The minimum client version from the query; none until it ends, "0" when it failed.
    const TamNetClient::WireString& RequiredClientVersion() const { return m_RequiredClientVersion; }

    std::vector<std::string> endPointUrls;
    TamNetClient::WireString ClientVersion;
    std::string ClientPlatform = "android";
    TamNetClient::WireString ClientBuildType;
    Options defaultOptions;
    /// Told about every failed exchange; without a subscriber the failure is logged.
    engine::Event<const engine::HttpResponse&> httpErrorCallback;
    /// Called after the completion of every request that got an error.
    std::function<void(const Request& request)> defaultTamNetErrorCallback;

protected:
    virtual std::string GenerateRequestBytes(std::string text);
    virtual void HandleResponses(const engine::HttpResponse& www, const RequestList& requests, const Options& options);
    void HandleResponses(std::string_view text, const RequestList& requests, const Options& options);
    virtual void HandleHTTPError(const engine::HttpResponse& www, const RequestList& requests, const Options& options);
    virtual void PopulateRequestHeaders(engine::HttpHeaders& headers, const Options& options);

private:
    void QueryRequiredClientVersion(const std::vector<std::string>& endpoints);
    void CompleteBatch(const engine::HttpResponse& www, const RequestList& requests, const Options& options);

    AllRequestResponsesDelegate OnResponseReceivedForRequests;
    TamNetClient::WireString m_RequiredClientVersion;
    // Completions run frames later from the spool; they check this first, so a sender may go before them.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace game
