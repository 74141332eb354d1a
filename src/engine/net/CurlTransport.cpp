/*
 * Runs HTTP exchanges on one worker thread through a single curl multi handle. Start prepares an
 * exchange on the caller's thread and queues it; the worker takes it over in TakeRequests, drives
 * it in Run and turns the outcome into a completion in Finish, which Poll hands out. The mutex
 * guards the queues and the stop flag, while running exchanges belong to the worker until it is
 * joined. A change meant for the worker is followed by Wake, or it would wait for the idle sleep
 * to end.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace engine {

namespace {

constexpr long kSuccessFirst = 200;
constexpr long kSuccessLast = 299;
constexpr double kMillisecondsPerSecond = 1000;
constexpr double kLongestWaitMs = 1e12;  // some thirty years: "no limit" without overflowing curl's long
// How long the worker sleeps when no socket stirs; a new request or a cancel wakes it at once.
constexpr int kIdleWaitMs = 250;

std::string_view TrimLine(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

}  // namespace

// Curl keeps raw pointers to this object for its callbacks, private data and error buffer, so it
// must stay at one address; the lists pass it on as a unique_ptr and never move the object itself.
struct CurlTransport::Exchange {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpResponse response;
    size_t maxReplyBytes = 0;
    double timeoutSeconds = 0;
    bool oversized = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list, which curl does not
    // copy. The handle must already be out of the multi handle.
    ~Exchange() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // Returning fewer bytes than were offered makes curl abort with a write error, and the flag
    // lets Finish tell that from a real one. With a limit of 10 and 8 bytes held, a block of 2
    // fits and a block of 3 is refused whole.
    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto& exchange = *static_cast<Exchange*>(self);
        const size_t bytes = size * count;
        if (exchange.response.body.size() + bytes > exchange.maxReplyBytes) {
            exchange.oversized = true;
            return 0;  // ends the transfer
        }
        exchange.response.body.append(data, bytes);
        return bytes;
    }

    // Splits at the first colon, so a value may hold colons itself; repeated names stay separate.
    // The full size is returned even for a blank line, since anything less ends the transfer.
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& exchange = *static_cast<Exchange*>(self);
        const std::string_view line = TrimLine(std::string_view(data, size * count));
        // An interim reply (100 Continue) has headers of its own: only the final reply's count.
        if (line.starts_with("HTTP/")) {
            exchange.response.headers.clear();
        } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
            exchange.response.headers.emplace_back(std::string(TrimLine(line.substr(0, colon))),
                                                   std::string(TrimLine(line.substr(colon + 1))));
        }
        return size * count;
    }
};

CurlTransport::CurlTransport() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_Multi = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    Wake();
    // After the join no other thread touches curl or the running exchanges, so the rest needs no
    // lock. Handles leave the multi handle before they are freed.
    if (m_Worker.joinable()) m_Worker.join();
    for (auto& [id, exchange] : m_Running) curl_multi_remove_handle(m_Multi, exchange->easy);
    m_Running.clear();
    m_ToStart.clear();
    curl_multi_cleanup(m_Multi);
    curl_global_cleanup();
}

void CurlTransport::Start(HttpRequestId id, const HttpRequest& request) {
    auto exchange = std::make_unique<Exchange>();
    exchange->id = id;
    exchange->easy = curl_easy_init();
    exchange->maxReplyBytes = request.maxReplyBytes;
    exchange->timeoutSeconds = request.timeoutSeconds;
    CURL* easy = exchange->easy;
    if (!easy || !m_Multi) {
        std::lock_guard lock(m_Mutex);
        m_Done.push_back({id, HttpResponse{.error = "the HTTP transport could not start"}});
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Curl must not use signals for timeouts in a process with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_PRIVATE, exchange.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, exchange->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Exchange::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, exchange.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Exchange::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, exchange.get());
    // Capped because a huge size_t would turn negative as curl_off_t. This check works on the size
    // the server announces; OnBody counts what really arrives.
    const auto maxBytes = std::min<uint64_t>(request.maxReplyBytes, std::numeric_limits<curl_off_t>::max());
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    // Zero, negative or NaN sets no limit. Rounding up keeps 0.0004 s at 1 ms, as 0 would mean no
    // timeout to curl.
    if (request.timeoutSeconds > 0) {
        const double milliseconds =
            std::min(std::ceil(request.timeoutSeconds * kMillisecondsPerSecond), kLongestWaitMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(milliseconds));
    }

    bool hasContentType = false;
    for (const auto& [name, value] : request.headers) {
        // "Name;" is how curl sends a header with an empty value; "Name:" would remove it.
        const std::string line = value.empty() ? fmt::format("{};", name) : fmt::format("{}: {}", name, value);
        exchange->headers = curl_slist_append(exchange->headers, line.c_str());
        // The extra character takes in the terminating null, so the whole name must match:
        // "Content" compares 8 characters and fails at the hyphen.
        if (curl_strnequal(name.c_str(), "Content-Type", name.size() + 1)) hasContentType = true;
    }
    // The request carries exactly the caller's headers: curl's own guesses are switched off.
    exchange->headers = curl_slist_append(exchange->headers, "Expect:");
    if (!hasContentType) exchange->headers = curl_slist_append(exchange->headers, "Content-Type:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, exchange->headers);

    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size must be set before the copy, or curl would measure the body up to its first
        // zero byte. The copy frees the caller from keeping the request alive.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.data());
    }

    {
        std::lock_guard lock(m_Mutex);
        m_ToStart.push_back(std::move(exchange));
        // Created under the lock, since Cancel reads joinable under it to learn whether a worker
        // exists.
        if (!m_Worker.joinable()) m_Worker = std::thread([this] { Run(); });
    }
    Wake();
}

// The request may be finished, queued or with the worker, and only the last case needs a message.
// An id whose exchange has already ended may still enter the list; TakeRequests skips ids it
// cannot find.
void CurlTransport::Cancel(HttpRequestId id) {
    {
        std::lock_guard lock(m_Mutex);
        std::erase_if(m_Done, [id](const HttpCompletion& completion) { return completion.id == id; });
        const auto unstarted = std::erase_if(m_ToStart, [id](const auto& exchange) { return exchange->id == id; });
        if (unstarted > 0 || !m_Worker.joinable()) return;
        m_ToCancel.push_back(id);
    }
    Wake();
}

void CurlTransport::Poll(std::vector<HttpCompletion>& finished) {
    std::lock_guard lock(m_Mutex);
    for (HttpCompletion& done : m_Done) finished.push_back(std::move(done));
    m_Done.clear();
}

void CurlTransport::Wake() {
    if (m_Multi) curl_multi_wakeup(m_Multi);
}

void CurlTransport::Run() {
    for (;;) {
        TakeRequests();
        {
            std::lock_guard lock(m_Mutex);
            if (m_Stopping) return;
        }
        int running = 0;
        curl_multi_perform(m_Multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_Multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            char* owner = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
            // Read before the handle is removed, which invalidates the message.
            const CURLcode result = message->data.result;
            auto* exchange = reinterpret_cast<Exchange*>(owner);
            if (!exchange) continue;
            curl_multi_remove_handle(m_Multi, exchange->easy);
            Finish(*exchange, result);
            m_Running.erase(exchange->id);
        }
        // A wakeup sent while the worker was busy makes this return at once, so none is lost
        // between TakeRequests and here.
        curl_multi_poll(m_Multi, nullptr, 0, kIdleWaitMs, nullptr);
    }
}

void CurlTransport::TakeRequests() {
    std::vector<std::unique_ptr<Exchange>> starting;
    std::vector<HttpRequestId> cancelled;
    {
        std::lock_guard lock(m_Mutex);
        starting.swap(m_ToStart);
        cancelled.swap(m_ToCancel);
    }
    for (std::unique_ptr<Exchange>& exchange : starting) {
        if (curl_multi_add_handle(m_Multi, exchange->easy) != CURLM_OK) {
            std::lock_guard lock(m_Mutex);
            m_Done.push_back({exchange->id, HttpResponse{.error = "the HTTP transport could not start the request"}});
            continue;
        }
        const HttpRequestId id = exchange->id;
        m_Running.emplace(id, std::move(exchange));
    }
    for (const HttpRequestId id : cancelled) {
        const auto found = m_Running.find(id);
        if (found == m_Running.end()) continue;
        curl_multi_remove_handle(m_Multi, found->second->easy);
        m_Running.erase(found);
    }
}

void CurlTransport::Finish(Exchange& exchange, int result) {
    long status = 0;
    curl_easy_getinfo(exchange.easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse& response = exchange.response;
    response.status = static_cast<int>(status);
    const auto code = static_cast<CURLcode>(result);
    // Tested first because a reply cut off by OnBody arrives here as a plain write error.
    if (exchange.oversized || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = fmt::format("the reply is larger than {} bytes", exchange.maxReplyBytes);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        response.error = fmt::format("no reply within {} s", exchange.timeoutSeconds);
    } else if (code != CURLE_OK) {
        response.error = exchange.errorText[0] ? exchange.errorText : curl_easy_strerror(code);
    } else if (status < kSuccessFirst || status > kSuccessLast) {
        response.error = fmt::format("HTTP status {}", status);
    }
    std::lock_guard lock(m_Mutex);
    // Cancelled while it ran: nobody waits for it.
    if (std::ranges::find(m_ToCancel, exchange.id) != m_ToCancel.end()) return;
    m_Done.push_back({exchange.id, std::move(response)});
}

}  // namespace engine
