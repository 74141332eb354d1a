#include "backend/transport/TamNetWWWSpool.h"

#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace game {

DESCRIBE(TamNetWWWSpool, engine::Component) {}

engine::Ref<TamNetWWWSpool> TamNetWWWSpool::Singleton;

void TamNetWWWSpool::SendRequest(std::vector<std::string> endPoints, std::string path,
                                 FinishedCallback onWebRequestFinished) {
    WWWTask task;
    task.endPoints = std::move(endPoints);
    task.path = std::move(path);
    task.onWebRequestFinished = std::move(onWebRequestFinished);
    Enqueue(std::move(task));
}

void TamNetWWWSpool::SendRequest(std::vector<std::string> endPoints, std::string path, std::string postData,
                                 FinishedCallback onWebRequestFinished) {
    WWWTask task;
    task.endPoints = std::move(endPoints);
    task.path = std::move(path);
    task.postData = std::move(postData);
    task.onWebRequestFinished = std::move(onWebRequestFinished);
    Enqueue(std::move(task));
}

void TamNetWWWSpool::SendRequest(std::vector<std::string> endPoints, std::string path, std::string postData,
                                 engine::HttpHeaders headers, FinishedCallback onWebRequestFinished) {
    WWWTask task;
    task.endPoints = std::move(endPoints);
    task.path = std::move(path);
    task.postData = std::move(postData);
    task.headers = std::move(headers);
    task.onWebRequestFinished = std::move(onWebRequestFinished);
    Enqueue(std::move(task));
}

int TamNetWWWSpool::Count() const {
    return static_cast<int>(wwwQueue.size()) + (currentTask ? 1 : 0);
}

void TamNetWWWSpool::OnCreated() {
    if (TamNetWWWSpool* old = Singleton.Get(); old && old != this) {
        engine::Log::Error("ASSERT: Reassigning TamNetWWWSpool. Is this intentional? Probably not.");
        engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(&old->GetSceneObject()));
    }
    Singleton = engine::Ref<TamNetWWWSpool>(this);
    GetSceneObject().DontDestroyOnLoad();
    m_EndpointRandom.InitState(static_cast<uint32_t>(engine::World::Get().GetWallClock().UtcTicks()));
}

void TamNetWWWSpool::OnDestroyed() {
    if (currentTask && currentTask->attempt != 0) engine::World::Get().GetHttp().Cancel(currentTask->attempt);
    currentTask.reset();
    wwwQueue.clear();
}

void TamNetWWWSpool::Enqueue(WWWTask task) {
    task.index = indexCounter++;
    wwwQueue.push_back(std::make_unique<WWWTask>(std::move(task)));
}

void TamNetWWWSpool::OnFrame() {
    if (currentTask) {
        const std::optional<engine::HttpResponse>& www = *currentTask->www;
        if (!www) return;
        if (www->Ok() || !StartAttempt()) Finish(*www);
        return;
    }
    if (wwwQueue.empty()) return;
    currentTask = std::move(wwwQueue.front());
    wwwQueue.pop_front();
    endpointConnectionAttempts.assign(currentTask->endPoints.size(), 0);
    if (!StartAttempt()) currentTask.reset();  // no endpoint: dropped without a completion
}

bool TamNetWWWSpool::StartAttempt() {
    const int endpoints = static_cast<int>(endpointConnectionAttempts.size());
    bool anyLeft = false;
    for (int32_t attempts : endpointConnectionAttempts) anyLeft |= attempts < RETRIES_PER_NODE;
    if (!anyLeft) return false;

    int chosen = 0;
    do {
        chosen = m_EndpointRandom.Range(0, endpoints);
    } while (endpointConnectionAttempts[static_cast<size_t>(chosen)] >= RETRIES_PER_NODE);
    lastSelectedServerIndex = chosen;

    engine::HttpRequest request;
    request.maxReplyBytes = kMaxReplyBytes;
    request.url =
        fmt::format("{}{}{}", PROTOCOL_PREFIX, currentTask->endPoints[static_cast<size_t>(chosen)], currentTask->path);
    if (currentTask->postData) {
        request.method = engine::HttpMethod::Post;
        request.body = *currentTask->postData;
        if (currentTask->headers) request.headers = *currentTask->headers;
    }
    ++endpointConnectionAttempts[static_cast<size_t>(chosen)];

    auto www = std::make_shared<std::optional<engine::HttpResponse>>();
    currentTask->www = www;
    currentTask->attempt =
        engine::World::Get().GetHttp().Send(request, [www](const engine::HttpResponse& response) { *www = response; });
    return true;
}

void TamNetWWWSpool::Finish(const engine::HttpResponse& www) {
    // The task ends before its completion runs, so that a completion may queue new tasks.
    std::unique_ptr<WWWTask> task = std::move(currentTask);
    const engine::HttpResponse& result = www;
    if (!task->onWebRequestFinished) return;
    try {
        task->onWebRequestFinished(result);
    } catch (const std::exception& error) {
        engine::Log::Exception(error, "TamNetWWWSpool completion");
    } catch (...) {
        engine::Log::UnknownException("TamNetWWWSpool completion");
    }
}

}  // namespace game
