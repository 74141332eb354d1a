#pragma once
#include <memory>
#include <utility>

#include "engine/render/Texture.h"

namespace engine {

/// A texture that cameras draw into. Its CPU texels hold what was last read back (ReadPixels), or the clear colour
/// of the last camera that drew into it when there is no graphics context; they are made when first needed.
class RenderTexture final : public Texture {
public:
    /// `depthBits` is 0, 16 or 24.
    RenderTexture(int width, int height, int depthBits = 16);

    bool IsRenderTarget() const override { return true; }
    int GetDepthBits() const { return m_DepthBits; }

    /// Makes the target ready to draw into; drawing creates it too.
    void Create() { m_Created = true; }
    /// Frees the graphics memory; the next draw creates it again.
    void Release();
    bool IsCreated() const { return m_Created; }
    /// Tells the back end the old contents are not needed (nothing to load before drawing).
    void DiscardContents() { m_Discarded = true; }
    bool TakeDiscarded() { return std::exchange(m_Discarded, false); }

    /// Copies a rectangle of what was drawn into `destination` at (`destX`, `destY`), reading back from the
    /// graphics card first when there is a context. Parts outside either texture are skipped.
    void ReadPixels(Texture& destination, int x, int y, int width, int height, int destX = 0, int destY = 0);
    /// The whole target as a new texture of the same size.
    std::shared_ptr<Texture> ToTexture();

    /// Fills the CPU texels with one colour: what a camera's clear leaves when nothing is drawn for real.
    void FillCpu(const glm::vec4& color);

    /// A pooled target of that size, for passes and captures; give it back with ReleaseTemporary.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 16);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

private:
    int m_DepthBits = 16;
    bool m_Created = false;
    bool m_Discarded = false;
};

}  // namespace engine
