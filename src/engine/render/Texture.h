#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/resources/Resource.h"

namespace engine {

/// How a texture is sampled between texels.
enum class FilterMode { Point, Bilinear, Trilinear };
/// How a texture is sampled outside [0, 1].
enum class TextureWrapMode { Repeat, Clamp };

/// An image of 8-bit RGBA texels, rows from the bottom up, kept on the CPU. The back end uploads it when it first
/// draws with it and again after Apply; without a graphics context it is never uploaded.
class Texture : public Resource {
public:
    Texture() = default;
    /// Transparent black, `width` by `height`.
    Texture(int width, int height);
    ~Texture() override;

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

    FilterMode GetFilterMode() const { return m_Filter; }
    void SetFilterMode(FilterMode filter);
    TextureWrapMode GetWrapMode() const { return m_Wrap; }
    void SetWrapMode(TextureWrapMode wrap);
    bool HasMipMaps() const { return m_MipMaps; }
    void SetMipMaps(bool mipMaps);

    /// Every texel, row by row from the bottom.
    const std::vector<glm::u8vec4>& GetPixels() const { return m_Pixels; }
    /// Replaces the texels; the size must match. Takes effect on the screen at Apply.
    void SetPixels(std::vector<glm::u8vec4> pixels);
    /// The texels to write in place (width times height of them); call Apply afterwards.
    std::vector<glm::u8vec4>& MutablePixels() { return m_Pixels; }
    /// Outside the image gives transparent black.
    glm::u8vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, glm::u8vec4 color);
    /// Changes the size, clearing the texels.
    void Resize(int width, int height);
    /// Sends the texels to the graphics card before the next draw.
    void Apply() { ++m_Version; }

    /// Replaces size and texels with a PNG or JPEG image; false (and unchanged) when the bytes are not one.
    bool LoadImage(const std::string& bytes);
    /// The texels as a PNG file.
    std::string EncodeToPng() const;

    /// A texture from a PNG or JPEG file; throws an error naming `path` when the image is malformed.
    static std::shared_ptr<Texture> FromImage(const std::string& bytes, const std::string& path);

    /// True for render textures, which the back end draws into.
    virtual bool IsRenderTarget() const { return false; }

    uint32_t GetVersion() const { return m_Version; }
    uint32_t GetId() const { return m_Id; }

    /// What the back end keeps for this texture; opaque here.
    struct GpuData {
        virtual ~GpuData() = default;
    };
    std::unique_ptr<GpuData>& Gpu() const { return m_Gpu; }

protected:
    void Bump() { ++m_Version; }

private:
    std::string m_Name;
    int m_Width = 0;
    int m_Height = 0;
    std::vector<glm::u8vec4> m_Pixels;
    FilterMode m_Filter = FilterMode::Bilinear;
    TextureWrapMode m_Wrap = TextureWrapMode::Repeat;
    bool m_MipMaps = true;
    uint32_t m_Version = 1;
    uint32_t m_Id = NextId();
    mutable std::unique_ptr<GpuData> m_Gpu;

    static uint32_t NextId();
};

}  // namespace engine
