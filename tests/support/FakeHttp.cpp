#include "support/FakeHttp.h"

#include <algorithm>

void FakeHttp::QueueReply(const std::string& url, engine::HttpResponse response) {
    m_ByUrl[url].push_back(std::move(response));
}

void FakeHttp::QueueReply(engine::HttpResponse response) {
    m_InOrder.push_back(std::move(response));
}

void FakeHttp::QueueOk(const std::string& url, std::string body) {
    QueueReply(url, engine::HttpResponse{.status = 200, .body = std::move(body)});
}

void FakeHttp::QueueError(const std::string& url, std::string error, int status) {
    QueueReply(url, engine::HttpResponse{.status = status, .error = std::move(error)});
}

void FakeHttp::Start(engine::HttpRequestId id, const engine::HttpRequest& request) {
    m_Sent.push_back({id, request, false});
    m_Waiting.push_back(m_Sent.size() - 1);
}

void FakeHttp::Cancel(engine::HttpRequestId id) {
    std::erase_if(m_Waiting, [&](size_t index) {
        if (m_Sent[index].id != id) return false;
        m_Sent[index].cancelled = true;
        return true;
    });
}

void FakeHttp::Poll(std::vector<engine::HttpCompletion>& finished) {
    std::erase_if(m_Waiting, [&](size_t index) {
        const Sent& sent = m_Sent[index];
        if (auto found = m_ByUrl.find(sent.request.url); found != m_ByUrl.end() && !found->second.empty()) {
            finished.push_back({sent.id, std::move(found->second.front())});
            found->second.pop_front();
            return true;
        }
        if (!m_InOrder.empty()) {
            finished.push_back({sent.id, std::move(m_InOrder.front())});
            m_InOrder.pop_front();
            return true;
        }
        return false;
    });
}
