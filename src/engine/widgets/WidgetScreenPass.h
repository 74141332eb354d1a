#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ScreenBatch.h"

namespace engine {

class Image;
class Texture;
class RenderSystem;
class WidgetDrawList;
struct WidgetDrawCall;

/// Hands the widgets' draw list to the renderer's screen pass: each draw call becomes a batch of pixel-space
/// triangles, and each image a texture that follows its pixels while the image lives. A call whose panel, placement and
/// clip did not change since the last frame keeps its batch, so an unchanged screen costs no conversion.
class WidgetScreenPass {
public:
    WidgetScreenPass();
    ~WidgetScreenPass();

    /// Converts what changed and adds every batch to this frame's screen pass.
    void Submit(const WidgetDrawList& list, RenderSystem& renderer);
    const std::vector<ScreenBatch>& Batches() const { return m_Batches; }
    /// The texture an image is drawn with.
    const std::shared_ptr<Texture>& TextureFor(const Image& image);

private:
    struct Signature {
        const void* panel = nullptr;
        uint64_t rebuilds = 0;
        const Image* image = nullptr;
        uint32_t first = 0;
        uint32_t count = 0;
        glm::mat4 toScreen{0};
        glm::vec4 clip{0};
        bool clipped = false;
        glm::ivec2 pixels{0};
        bool operator==(const Signature&) const = default;
    };
    struct Mirror {
        std::shared_ptr<Texture> texture;
        std::weak_ptr<const void> image;  // expires with the image
        uint32_t version = 0;
    };

    void Convert(const WidgetDrawCall& call, const WidgetDrawList& list, ScreenBatch& batch);

    std::vector<ScreenBatch> m_Batches;
    std::vector<Signature> m_Signatures;
    std::unordered_map<uint64_t, Mirror> m_Mirrors;  // by image id
    int m_Frame = 0;
};

}  // namespace engine
