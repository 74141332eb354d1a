#include "engine/widgets/WidgetScreenPass.h"

#include <cmath>
#include <cstring>

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/WidgetDrawList.h"

namespace engine {

namespace {
// Every this many frames the textures of images that are gone are let go.
constexpr int kMirrorSweepFrames = 300;

glm::u8vec4 ToBytes(const glm::vec4& colour) {
    const glm::vec4 clamped = glm::clamp(colour, glm::vec4(0), glm::vec4(1));
    return glm::u8vec4(glm::round(clamped * 255.0f));
}
}  // namespace

WidgetScreenPass::WidgetScreenPass() = default;
WidgetScreenPass::~WidgetScreenPass() = default;

const std::shared_ptr<Texture>& WidgetScreenPass::TextureFor(const Image& image) {
    Mirror& mirror = m_Mirrors[image.Id()];
    if (!mirror.texture) {
        mirror.image = image.Lifetime();
        mirror.texture = std::make_shared<Texture>();
        mirror.texture->SetName("widget image");
        mirror.texture->SetFilterMode(FilterMode::Bilinear);
        // Screens draw their images at about their own size: a mip chain would only cost memory and, for a
        // font's atlas that grows as glyphs come, time at each upload.
        mirror.texture->SetMipMaps(false);
    }
    const TextureWrapMode wrap = image.IsRepeating() ? TextureWrapMode::Repeat : TextureWrapMode::Clamp;
    if (mirror.texture->GetWrapMode() != wrap) mirror.texture->SetWrapMode(wrap);
    if (mirror.version != image.Version()) {
        // The texture reads the image's own pixels when it is uploaded, rows from the top as the image keeps them
        // (Convert turns the uvs to match), so the image is held once on the CPU. Both keep four bytes a texel,
        // red first, or one of coverage.
        const std::weak_ptr<const void> lifetime = image.Lifetime();
        mirror.texture->SetTexelSource(
            image.Width(), image.Height(),
            [&image, lifetime]() -> Texture::TexelBytes {
                if (lifetime.expired()) return {};
                return {image.Pixels(), image.GetFormat() == Image::Format::Coverage};
            },
            [&image, lifetime] {
                if (!lifetime.expired()) image.UploadDone();
            });
        mirror.version = image.Version();
    }
    return mirror.texture;
}

void WidgetScreenPass::Convert(const WidgetDrawCall& call, const WidgetDrawList& list, ScreenBatch& batch) {
    const glm::vec2 pixels(list.windowPixels);
    const float pixelsPerUnit = pixels.y / list.screenSize.y;
    const glm::vec2 middle = pixels * 0.5f;
    batch.vertices.clear();
    batch.indices.clear();
    for (uint32_t i = 0; i < call.vertexCount; ++i) {
        const WidgetVertex& vertex = call.vertices[i];
        // uv rows count from the image's top, as the texture that mirrors it keeps them.
        batch.vertices.push_back({call.ScreenPosition(i) * pixelsPerUnit + middle, vertex.uv, ToBytes(vertex.colour)});
    }
    for (uint32_t quad = 0; quad + 3 < call.vertexCount; quad += 4) {
        for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) batch.indices.push_back(quad + corner);
    }
    batch.depth = call.depth;
    batch.blend = BlendMode::Alpha;
    if (call.clipped) {
        const glm::vec2 low = glm::vec2(call.clipRect.x, call.clipRect.y) * pixelsPerUnit + middle;
        const glm::vec2 high = glm::vec2(call.clipRect.z, call.clipRect.w) * pixelsPerUnit + middle;
        batch.clip = {std::floor(low.x), std::floor(low.y), std::max(0.0f, std::ceil(high.x) - std::floor(low.x)),
                      std::max(0.0f, std::ceil(high.y) - std::floor(low.y))};
        batch.clipSoftness = call.clipSoftness * pixelsPerUnit;
    } else {
        batch.clip = {0, 0, -1, -1};
        batch.clipSoftness = glm::vec2(0);
    }
}

void WidgetScreenPass::Submit(const WidgetDrawList& list, RenderSystem& renderer) {
    ++m_Frame;
    const auto& calls = list.Calls();
    if (m_Batches.size() < calls.size()) {
        m_Batches.resize(calls.size());
        m_Signatures.resize(calls.size());
    }
    for (size_t i = 0; i < calls.size(); ++i) {
        const WidgetDrawCall& call = calls[i];
        const Signature signature{
            call.panel,       call.panel->RebuildCount(),
            call.image,       static_cast<uint32_t>(call.vertices - call.panel->Vertices().data()),
            call.vertexCount, call.panelToScreen,
            call.clipRect,    call.clipped,
            list.windowPixels};
        if (!(signature == m_Signatures[i])) {
            Convert(call, list, m_Batches[i]);
            m_Signatures[i] = signature;
        }
        m_Batches[i].texture = call.image ? TextureFor(*call.image) : nullptr;
        m_Batches[i].layer = call.panel->GetSceneObject().GetLayer();
        renderer.AddScreenBatch(m_Batches[i]);
    }
    // A texture stays as long as its image: a screen or a font that shows again after a while (a font's atlas grows
    // to 4 MiB) does not build it again in the middle of a run. The renderer holds what it still draws.
    if (m_Frame % kMirrorSweepFrames == 0) {
        std::erase_if(m_Mirrors, [](const auto& entry) { return entry.second.image.expired(); });
    }
}

}  // namespace engine
