/*
 * Sends a GET through the current world's HTTP and stores the reply in a shared object, cancelling
 * the request if that object dies first.
 */
#include "engine/net/HttpDownload.h"

#include "engine/net/Http.h"
#include "engine/scene/World.h"

namespace engine {

std::shared_ptr<HttpDownload> HttpDownload::Start(std::string url) {
    auto download = std::make_shared<HttpDownload>();
    HttpRequest request;
    request.url = std::move(url);
    // Held weakly, or the pending callback would keep a dropped download alive.
    std::weak_ptr<HttpDownload> answer = download;
    download->id = World::Get().GetHttp().Send(request, [answer](const HttpResponse& www) {
        if (std::shared_ptr<HttpDownload> waiting = answer.lock()) waiting->response = www;
    });
    return download;
}

HttpDownload::~HttpDownload() {
    if (id == 0 || response) return;
    if (World* world = World::Current()) world->GetHttp().Cancel(id);
}

}  // namespace engine
