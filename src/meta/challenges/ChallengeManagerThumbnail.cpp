/*
 * Fetches the picture for one event challenge and hands it to a callback, in a coroutine spread
 * over several frames. A challenge without an image address gets a picture from the resources,
 * picked by goal type. One with an address gets the picture kept on the challenge by an earlier
 * run, else a download reduced to 16-bit colour depth. A failed download is logged and ends
 * without calling the callback, so callers must not wait for one.
 */
#include <optional>

#include "backend/challenges/ChallengeMessages.h"
#include "core/wispcat/Wispcat.h"
#include "engine/net/HttpDownload.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "meta/challenges/ChallengeManager.h"

namespace game {

using TamNetClient::Rumblerun2::Challenge::TamnetEventChallenge;

namespace {

// Keeps five bits of red and blue and six of green, as a 16-bit picture would: event pictures are large and
// always opaque.
glm::u8vec4 ToRgb565(glm::u8vec4 pixel) {
    const auto keep = [](uint8_t value, int bits) {
        // Adding 127 rounds to the nearest level: with 5 bits there are 31 steps, so 200 becomes
        // level 24 and widens back to 197, while 0 and 255 stay exact.
        const int levels = (1 << bits) - 1;
        return static_cast<uint8_t>((value * levels + 127) / 255 * 255 / levels);
    };
    return {keep(pixel.x, 5), keep(pixel.y, 6), keep(pixel.z, 5), 255};
}

}  // namespace

engine::Task ChallengeManager::LoadThumbnail(std::shared_ptr<TamnetEventChallenge> challenge,
                                             ThumbnailCallback callback) {
    co_yield engine::NextFrame;
    const std::string goalType = challenge->m_GoalType.value_or("");
    const std::string url = challenge->m_ImageURL.value_or("");
    if (url.empty()) {
        const std::string path = std::string(kEventImagePrefix) + goalType;
        Wispcat::LogWarning("Attempting to load challenge thumbnail: " + path);
        engine::Resources& resources = engine::World::Get().GetResources();
        std::shared_ptr<engine::Texture> image = resources.Load<engine::Texture>(path);
        if (!image) image = resources.Load<engine::Texture>(kFallbackEventImage);
        callback(std::move(image));
        co_return;
    }
    // The cast yields null both when nothing is kept and when the kept object is no texture;
    // either way the download follows.
    if (auto cached = std::dynamic_pointer_cast<engine::Texture>(challenge->m_CachedThumbnail)) {
        callback(std::move(cached));
        co_return;
    }
    const std::shared_ptr<engine::HttpDownload> download = engine::HttpDownload::Start(url);
    while (!download->response) co_yield engine::NextFrame;
    const engine::HttpResponse& www = *download->response;
    const std::string name = challenge->m_ChallengeName.value_or("");
    engine::Texture downloaded;
    if (!www.Ok() || !downloaded.LoadImage(www.body)) {
        Wispcat::Log("[UI] Error downloading image at url:" + url +
                     "  error: " + (www.Ok() ? std::string("the reply is no image") : www.error));
        co_return;
    }
    downloaded.SetName("www_image_" + name);
    auto picture = std::make_shared<engine::Texture>(downloaded.GetWidth(), downloaded.GetHeight());
    picture->SetMipMaps(false);
    picture->SetName("ProfilePic_" + name);
    std::vector<glm::u8vec4> pixels = downloaded.GetPixels();
    for (glm::u8vec4& pixel : pixels) pixel = ToRgb565(pixel);
    picture->SetPixels(std::move(pixels));
    picture->Apply();
    // Stored before the move below, which leaves `picture` empty.
    challenge->m_CachedThumbnail = picture;
    callback(std::move(picture));
}

}  // namespace game
