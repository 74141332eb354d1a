/*
 * Downloads an image, makes an opaque copy and hands it to a callback. Download is a coroutine
 * that waits frame by frame for a reply record filled by the request's completion. The task alone
 * owns that record, so ending the task early also cancels the request.
 */
#include "meta/gifts/ProfilePicture.h"

#include <optional>

#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/scene/World.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/TextureWidget.h"

namespace game {

namespace {

// The reply, shared by the request's completion and the waiting task; a task stopped early cancels the request.
struct PendingDownload {
    // Zero means that no request has been sent, so there is nothing to cancel.
    engine::HttpRequestId id = 0;
    std::optional<engine::HttpResponse> response;

    ~PendingDownload() {
        // An answered request needs no cancelling.
        if (id == 0 || response) return;
        if (engine::World* world = engine::World::Current()) world->GetHttp().Cancel(id);
    }
};

}  // namespace

std::shared_ptr<engine::Image> ProfilePicture::MakePicture(const std::string& bytes) {
    std::shared_ptr<engine::Image> downloaded = engine::Image::Decode(bytes);
    if (!downloaded) return nullptr;
    auto picture = std::make_shared<engine::Image>(downloaded->Width(), downloaded->Height());
    const std::vector<uint8_t>& from = downloaded->Pixels();
    uint8_t* to = picture->MutablePixels();
    // Takes four bytes per pixel, copies the colours and forces alpha to 255. The bound skips an
    // incomplete last pixel: with 10 bytes, i runs 0 and 4, then 8 + 3 fails the test.
    for (size_t i = 0; i + 3 < from.size(); i += 4) {
        to[i] = from[i];
        to[i + 1] = from[i + 1];
        to[i + 2] = from[i + 2];
        to[i + 3] = 255;
    }
    picture->Touch();
    return picture;
}

void ProfilePicture::Show(const engine::Ref<engine::TextureWidget>& texture, std::shared_ptr<engine::Image> picture) {
    if (engine::TextureWidget* widget = texture.Get()) widget->SetImage(std::move(picture));
}

// Strings are taken by value because the coroutine outlives the call that starts it. The callback
// runs at most once, and not at all on an empty address, a failed request or undecodable bytes.
engine::Task ProfilePicture::Download(std::string url, std::string displayName, Keep keep) {
    if (url.empty()) co_return;
    auto download = std::make_shared<PendingDownload>();
    // The completion holds the record weakly; a strong pointer would keep it alive after the task
    // stopped, and its destructor could not cancel the request.
    std::weak_ptr<PendingDownload> answer = download;
    engine::HttpRequest request;
    request.url = url;
    download->id = engine::World::Get().GetHttp().Send(request, [answer](const engine::HttpResponse& www) {
        if (std::shared_ptr<PendingDownload> waiting = answer.lock()) waiting->response = www;
    });
    while (!download->response) co_yield engine::NextFrame;
    const engine::HttpResponse& www = *download->response;
    if (!www.Ok()) {
        engine::Log::Info("[UI] Error downloading image at url:{}  error: {}", url, www.error);
        co_return;
    }
    std::shared_ptr<engine::Image> picture = MakePicture(www.body);
    if (!picture) {
        engine::Log::Info("[UI] Error downloading image at url:{}  error: not an image, for {}", url, displayName);
        co_return;
    }
    if (keep) keep(std::move(picture));
}

}  // namespace game
