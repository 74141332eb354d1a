/*
 * Sends batches of requests as one JSON envelope and brings the answers back to the request
 * objects. Send serialises the batch and hands it to the spool; when the exchange ends,
 * CompleteBatch fills each request's reply or error slot, by position, and then lets the
 * interceptor or HandleCallbacks run the completions. Those two slots are the state the steps
 * share: a request with neither filled is not completed. Subclasses hook in through the virtual
 * methods for headers, body bytes and reply handling.
 */
#include "backend/transport/BasicTamNetter.h"

#include <unordered_set>

#include <fmt/format.h>

#include "backend/transport/TamNetWWWSpool.h"
#include "backend/wire/TamNetObjectCreator.h"
#include "backend/wire/TamNetReadError.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/text/TextCase.h"

namespace game {

using TamNetClient::TamNetError;
using TamNetClient::TamNetResponse;

namespace {

// Two requests A and B travel as {"r": [A,B]}, and the reply uses the same root array, so element
// i answers request i.
constexpr std::string_view kBodyStart = "{\"r\": [";
constexpr std::string_view kBodyEnd = "]}";

// A reply text as a log line shows it: the start of it, escaped, unless it may carry a session or an identifier.
std::string Loggable(std::string_view text) {
    // The search is case-sensitive and covers the whole text, so one match withholds all of it and
    // only the size is logged.
    if (text.find("Session") != std::string_view::npos || text.find("Identifier") != std::string_view::npos) {
        return fmt::format("(a reply of {} bytes, withheld from the log: it may hold session data)", text.size());
    }
    return engine::Log::Escaped(text);
}

// A class name or a version that the server sent, as a log line shows it.
constexpr size_t kShownNameBytes = 80;

// CompleteBatch does not catch this exception, so when it leaves HandleResponses neither the
// interceptor nor the completions run for the batch. Slots filled from earlier elements keep their
// values.
[[noreturn]] void AbandonReply(std::string_view why) {
    throw TamNetClient::TamNetReadError(std::string(why));
}

}  // namespace

BasicTamNetter::BasicTamNetter(const std::vector<std::string>& endpoints) {
    // The endpoints serve the version query alone; endPointUrls stays empty until the owner fills
    // it, which has to happen before the first Send.
    engine::Log::Info("EndpointURLs nulled! no server connection possible!");
    QueryRequiredClientVersion(endpoints);
}

BasicTamNetter::BasicTamNetter(const std::vector<std::string>& endpoints, Options options) : BasicTamNetter(endpoints) {
    // The delegated constructor has already started the version query by now, which uses no
    // options.
    defaultOptions = options;
}

void BasicTamNetter::QueryRequiredClientVersion(const std::vector<std::string>& endpoints) {
    TamNetWWWSpool* spool = TamNetWWWSpool::Singleton.Get();
    if (!spool) {
        engine::Log::Error("[TamNet] The TamNetWWWSpool is not ready yet.");
        // The required version stays unset here, which differs from the "0" of a query that was
        // sent and failed.
        return;
    }
    // The exchange ends frames later, so the callback holds a weak reference and touches this
    // sender only after checking that it has not expired.
    std::weak_ptr<bool> alive = m_Alive;
    // The platform is read during construction, so changing ClientPlatform later does not affect
    // the query.
    spool->SendRequest(endpoints, "/required-client-version/" + ClientPlatform,
                       [this, alive](const engine::HttpResponse& www) {
                           if (alive.expired()) return;
                           if (www.Ok()) {
                               m_RequiredClientVersion = www.Text();
                               engine::Log::Info("[TamNet] Minimum Client Version for platform '{}' is {}",
                                                 ClientPlatform, engine::Log::Escaped(www.Text(), kShownNameBytes));
                           } else {
                               m_RequiredClientVersion = "0";
                               engine::Log::Info(
                                   "[TamNet] Could not get required client version from tamnet! its okay, theres "
                                   "no server anyways");
                           }
                       });
}

void BasicTamNetter::Send(Request request) {
    Send(RequestList{std::move(request)}, std::nullopt);
}

void BasicTamNetter::Send(Request request, std::optional<Options> options) {
    Send(RequestList{std::move(request)}, options);
}

void BasicTamNetter::Send(RequestList requests, std::optional<Options> options) {
    const Options used = options.value_or(defaultOptions);
    engine::HttpHeaders headers;
    // Headers are built at the time of the send; a session or client version set afterwards
    // applies to later batches only.
    PopulateRequestHeaders(headers, used);

    std::string body(kBodyStart);
    for (size_t i = 0; i < requests.size(); ++i) {
        if (i > 0) body += ',';
        body += requests[i]->Serialise();
        // A request object may be sent again. An old reply left in place would make
        // HandleCallbacks treat the request as answered even if this exchange fails.
        requests[i]->tamnetResponse = nullptr;
        requests[i]->tamnetError = nullptr;
    }
    body += kBodyEnd;

    TamNetWWWSpool* spool = TamNetWWWSpool::Singleton.Get();
    if (!spool) {
        engine::Log::Error("[TamNet] The TamNetWWWSpool is not ready yet.");
        // The slots are already cleared at this point, and no completion follows.
        return;
    }
    std::weak_ptr<bool> alive = m_Alive;
    // The callback owns the list, which keeps the requests alive until the exchange ends. Moving
    // the list is fine here because the body has already been built from it.
    spool->SendRequest(endPointUrls, std::string(kApiPath), GenerateRequestBytes(std::move(body)), std::move(headers),
                       [this, alive, requests = std::move(requests), used](const engine::HttpResponse& www) {
                           // If the sender is gone, the batch is dropped without any completion.
                           if (!alive.expired()) CompleteBatch(www, requests, used);
                       });
}

void BasicTamNetter::CompleteBatch(const engine::HttpResponse& www, const RequestList& requests,
                                   const Options& options) {
    if (www.Ok()) {
        HandleResponses(www, requests, options);
    } else {
        HandleHTTPError(www, requests, options);
    }
    if (OnResponseReceivedForRequests) {
        // A copy: the interceptor may replace itself while it runs.
        AllRequestResponsesDelegate interceptor = OnResponseReceivedForRequests;
        // The interceptor decides which requests complete and when; those it does not pass on get
        // no callback. The continuation refers to this sender and may be used only while the
        // sender exists.
        interceptor(requests, [this](const RequestList& ready) { HandleCallbacks(ready); });
    } else {
        HandleCallbacks(requests);
    }
}

void BasicTamNetter::SafelyAddEndpoint(std::string_view endpoint) {
    SafelyAddEndpoints(std::span(&endpoint, 1));
}

void BasicTamNetter::SafelyAddEndpoints(std::span<const std::string_view> endpoints) {
    // Each entry is lowered once, so a long list costs in proportion to its length.
    std::unordered_set<std::string> known;
    known.reserve(endPointUrls.size() + endpoints.size());
    for (const std::string& existing : endPointUrls) known.insert(engine::TextCase::ToLower(existing));
    for (const std::string_view endpoint : endpoints) {
        // Insertion succeeds only for a spelling not yet known, so repeats within the new list are
        // skipped too. With "Alpha" present, adding "ALPHA", "Beta" and "beta" appends just
        // "Beta", in its original case.
        if (known.insert(engine::TextCase::ToLower(endpoint)).second) endPointUrls.emplace_back(endpoint);
    }
}

void BasicTamNetter::HandleCallbacks(const RequestList& requests) {
    for (const Request& request : requests) {
        // This happens after a failed exchange sent without networkErrorAsTamNetError, and for
        // requests beyond the end of a short reply.
        if (!request->tamnetError && !request->tamnetResponse) {
            engine::Log::Warning("[TamNet] TamNetResponse is empty and no TamNetError generated. Skipping callback.");
            continue;
        }
        // Read now, not at send: callers may attach it after handing the request over.
        TamNetClient::TamNetRequest::CompleteCallback callback = request->tamnetRequestCompleteCallback;
        if (callback) callback(request);
        // The error is read again after the completion ran. A completion that clears it, or sends
        // the same request again, thereby suppresses the default callback.
        if (request->tamnetError && defaultTamNetErrorCallback) defaultTamNetErrorCallback(request);
    }
}

void BasicTamNetter::AddResponseInterceptor(AllRequestResponsesDelegate interceptor) {
    if (OnResponseReceivedForRequests) {
        engine::Log::Warning(
            "[TamNet] OnResponseReceivedForRequests is being set, but it is not null! Replacing existing callback...");
    }
    OnResponseReceivedForRequests = std::move(interceptor);
}

void BasicTamNetter::RemoveResponseInterceptor() {
    OnResponseReceivedForRequests = nullptr;
}

// The default sends the text unchanged; an override can transform the finished body before it goes
// to the spool.
std::string BasicTamNetter::GenerateRequestBytes(std::string text) {
    return text;
}

void BasicTamNetter::HandleResponses(const engine::HttpResponse& www, const RequestList& requests,
                                     const Options& options) {
    // An override can decode the body first and pass the resulting text to the overload below.
    HandleResponses(std::string_view(www.Text()), requests, options);
}

void BasicTamNetter::HandleResponses(std::string_view text, const RequestList& requests, const Options&) {
    const std::optional<engine::Json> parsed = engine::Json::Parse(text);
    if (!parsed || !parsed->IsObject()) {
        AbandonReply("[TamNet] Fatal Error: Returned data is not JSON parsable. This should never happen. " +
                     Loggable(text));
    }
    const engine::Json* list = parsed->Find("r");
    if (!list || !list->IsArray()) {
        AbandonReply("[TamNet] Fatal Error: Returned JSON is not in correct format, must have a root array called r. " +
                     Loggable(text));
    }
    const engine::Json::Array& replies = list->AsArray();
    for (size_t i = 0; i < replies.size(); ++i) {
        const engine::Json& element = replies[i];
        const engine::Json* name = element.IsObject() ? element.Find("$classname") : nullptr;
        // A null class name passes this check and is handed to the creator as no name; a missing
        // or non-text name is rejected.
        if (!name || !(name->IsString() || name->IsNull())) {
            AbandonReply(fmt::format("[TamNet] Reply element {} is not a tagged object.", i));
        }
        std::optional<std::string_view> wireName;
        if (name->IsString()) wireName = name->AsString();
        TamNetClient::WireRef<TamNetClient::TamNetObject> object =
            TamNetClient::TamNetObjectCreator::CreateObject(wireName);
        if (!object) {
            const std::string shown = wireName ? engine::Log::Escaped(*wireName, kShownNameBytes) : "null";
            engine::Log::Error("[TamNet] Server Error: {} is not a valid return type.", shown);
            AbandonReply(fmt::format("[TamNet] Reply element {} names no reply class.", i));
        }
        std::shared_ptr<TamNetResponse> response = std::dynamic_pointer_cast<TamNetResponse>(object);
        // The creator can build any kind of wire object it knows, so a class that is not a reply
        // is refused here.
        if (!response) AbandonReply(fmt::format("[TamNet] Reply element {} is a {}, no reply.", i, object->WireName()));
        response->Deserialise(element);
        // Extra elements abandon the reply, but missing ones do not: with three requests and two
        // elements, the third request keeps both slots empty and HandleCallbacks skips it.
        if (i >= requests.size()) AbandonReply("[TamNet] The reply holds more elements than the batch has requests.");

        TamNetClient::TamNetRequest& request = *requests[i];
        // Errors are replies as well, so they are sorted out by type. Exactly one of the two slots
        // is set for each element.
        if (std::shared_ptr<TamNetError> error = std::dynamic_pointer_cast<TamNetError>(response)) {
            request.tamnetError = error;
            request.tamnetResponse = nullptr;
            // A session authentication error is stored like the others but not logged here.
            if (!dynamic_cast<TamNetClient::SessionAuthenticationError*>(error.get())) {
                engine::Log::Warning("[TamNet] Server TamNetError message: {}",
                                     engine::Log::Escaped(error->message.value_or("")));
            }
        } else {
            request.tamnetError = nullptr;
            request.tamnetResponse = std::move(response);
        }
    }
}

void BasicTamNetter::HandleHTTPError(const engine::HttpResponse& www, const RequestList& requests,
                                     const Options& options) {
    if (options.networkErrorAsTamNetError) {
        auto error = std::make_shared<TamNetClient::TamnetNetworkAccessError>();
        error->message = www.error;
        for (const Request& request : requests) {
            // All requests of the batch share this one error object, so a change made through one
            // request shows in the others.
            request->tamnetError = error;
            request->tamnetResponse = nullptr;
        }
    }
    // Subscribers take over the reporting; the log line is written only when there are none.
    if (!httpErrorCallback.IsEmpty()) {
        httpErrorCallback.Raise(www);
    } else {
        engine::Log::Error("[TamNet] Uncaught WWW Error: {}", www.error);
    }
}

void BasicTamNetter::PopulateRequestHeaders(engine::HttpHeaders& headers, const Options& options) {
    // The mode travels as its number, so THROW_ERROR is sent as 0 and REPORT_ERROR as 1;
    // renumbering the enum would change the header.
    headers.emplace_back("errormode", std::to_string(static_cast<int>(options.errorMode)));
    // An unset version or build type leaves its header out altogether.
    if (ClientVersion) headers.emplace_back("clientversion", *ClientVersion);
    headers.emplace_back("clientplatform", ClientPlatform);
    if (ClientBuildType) headers.emplace_back("clientbuildtype", *ClientBuildType);
}

}  // namespace game
