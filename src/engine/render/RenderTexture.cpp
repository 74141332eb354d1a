/*
 * Reads drawn pixels back into CPU texels and passes temporary targets to and from the render
 * system. ToTexture goes through ReadPixels, which asks the render system to read back first and,
 * when there is none, copies whatever the texels already hold.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/RenderSystem.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits) : m_DepthBits(depthBits) {
    ResizeWithoutTexels(width, height);
    SetMipMaps(false);
    SetWrapMode(TextureWrapMode::Clamp);
}

void RenderTexture::Release() {
    m_Created = false;
    Gpu().reset();
}

void RenderTexture::ReadPixels(Texture& destination, int x, int y, int width, int height, int destX, int destY) {
    if (RenderSystem* system = RenderSystem::Find()) system->ReadBack(*this);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int sx = x + column, sy = y + row;
            // Skipped texels leave the destination as it was: with x = -2 and width 4, columns 0
            // and 1 are passed over and column 2 copies source 0 to destX + 2.
            if (sx < 0 || sy < 0 || sx >= GetWidth() || sy >= GetHeight()) continue;
            destination.SetPixel(destX + column, destY + row, GetPixel(sx, sy));
        }
    }
}

std::shared_ptr<Texture> RenderTexture::ToTexture() {
    auto texture = std::make_shared<Texture>(GetWidth(), GetHeight());
    texture->SetName(GetName());
    ReadPixels(*texture, 0, 0, GetWidth(), GetHeight());
    texture->Apply();
    return texture;
}

void RenderTexture::FillCpu(const glm::vec4& color) {
    // Clamping keeps the value within a byte, and rounding stops truncation: 0.25 gives 63.75,
    // stored as 64.
    const glm::u8vec4 texel(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f));
    for (int y = 0; y < GetHeight(); ++y) {
        for (int x = 0; x < GetWidth(); ++x) SetPixel(x, y, texel);
    }
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
    return RenderSystem::Get().TakeTemporary(width, height, depthBits);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (RenderSystem* system = RenderSystem::Find()) system->GiveBackTemporary(texture);
}

}  // namespace engine
