/*
 * Pairs requests with their callbacks and runs those from Poll, on the polling thread. Send stores
 * the callback under a fresh id and passes a checked request to the transport, or queues a
 * refusal; Poll gathers both kinds of completion and calls back. A callback's presence in the map
 * is what marks a request as pending, and Cancel starts by removing it.
 */
#include "engine/net/Http.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebAddress.h"
#include "engine/scene/ReportException.h"
#include "engine/text/TextCase.h"

namespace engine {

std::optional<std::string_view> HttpResponse::Header(std::string_view name) const {
    const auto sameName = [name](const auto& header) { return TextCase::EqualsIgnoreCase(header.first, name); };
    const auto found = std::ranges::find_if(headers, sameName);
    if (found == headers.end()) return std::nullopt;
    // The view points into this response and lasts only as long as its headers stay unchanged.
    return found->second;
}

Http::Http() : Http(std::make_unique<CurlTransport>()) {}

Http::Http(std::unique_ptr<HttpTransport> transport) : m_Transport(std::move(transport)) {}

Http::~Http() = default;

std::string Http::Check(const HttpRequest& request) {
    if (std::string why = WebAddress::Check(request.url); !why.empty()) return why;
    for (const auto& [name, value] : request.headers) {
        if (std::string why = WebAddress::CheckHeader(name, value); !why.empty()) return why;
    }
    return {};
}

HttpRequestId Http::Send(const HttpRequest& request, Callback onDone) {
    const HttpRequestId id = m_NextId++;
    m_Callbacks.emplace(id, std::move(onDone));
    if (std::string why = Check(request); !why.empty()) {
        m_Refused.push_back({id, HttpResponse{.error = fmt::format("refused to send: {}", why)}});
        return id;
    }
    m_Transport->Start(id, request);
    return id;
}

bool Http::Cancel(HttpRequestId id) {
    if (m_Callbacks.erase(id) == 0) return false;
    std::erase_if(m_Refused, [id](const HttpCompletion& refused) { return refused.id == id; });
    m_Transport->Cancel(id);
    return true;
}

void Http::Poll() {
    // A completion that polls again would run other completions inside itself, out of order.
    if (m_Polling) return;
    m_Polling = true;
    m_Finished.clear();
    // Taken before the transport's completions; a refusal made by a callback below lands in the
    // emptied list and waits for the next poll.
    std::swap(m_Finished, m_Refused);
    m_Transport->Poll(m_Finished);
    std::vector<HttpCompletion> finished = std::move(m_Finished);
    for (HttpCompletion& completion : finished) {
        // Looked up one at a time: an earlier completion may have cancelled a later one.
        const auto found = m_Callbacks.find(completion.id);
        if (found == m_Callbacks.end()) continue;
        // Removed before the call, because the callback may send or cancel and so change the map
        // under the iterator.
        Callback callback = std::move(found->second);
        m_Callbacks.erase(found);
        if (!callback) continue;
        try {
            callback(completion.response);
        } catch (...) {
            ReportException("Http completion", std::current_exception());
        }
    }
    finished.clear();
    m_Finished = std::move(finished);
    m_Polling = false;
}

}  // namespace engine
