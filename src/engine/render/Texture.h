#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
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
/// draws with it and again after Apply; without a graphics context it is never uploaded. A texture read from a
/// content file lets its CPU texels go once they are on the graphics card, and reads the file again whenever they
/// are wanted (read here, or uploaded to another context); writing to it keeps them from then on.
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
    const std::vector<glm::u8vec4>& GetPixels() const;
    /// Replaces the texels; the size must match. Takes effect on the screen at Apply.
    void SetPixels(std::vector<glm::u8vec4> pixels);
    /// The texels to write in place (width times height of them); call Apply afterwards.
    std::vector<glm::u8vec4>& MutablePixels();
    /// Outside the image gives transparent black.
    glm::u8vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, glm::u8vec4 color);
    /// Changes the size, clearing the texels.
    void Resize(int width, int height);
    /// Sends the texels to the graphics card before the next draw.
    void Apply() { ++m_Version; }

    /// Texels as the back end uploads them: four bytes each, red first, or one each for a coverage, which draws
    /// as white with that alpha.
    struct TexelBytes {
        std::span<const uint8_t> bytes;
        bool coverage = false;
    };
    /// Where texels kept elsewhere (a widget image's) are found when the back end uploads them.
    using TexelSource = std::function<TexelBytes()>;
    /// Makes the texture `width` by `height` texels that it does not hold: the back end reads them from `source`
    /// at each upload (after Apply), in the rows that the source gives, and the texture keeps no copy. The CPU
    /// texels (GetPixels, GetPixel) stay empty. `uploaded`, when given, hears that an upload is done, so that the
    /// source may let its own copy go.
    void SetTexelSource(int width, int height, TexelSource source, std::function<void()> uploaded = {});
    /// What the back end uploads: the source's texels where there is a source, else the CPU texels. A source
    /// that gives fewer than width times height texels gives none.
    TexelBytes Texels() const;

    /// Called by the back end once the texels are on the graphics card: a texture that can read them again from
    /// its file lets its CPU copy go.
    void UploadDone() const;
    /// Whether the texels are held on the CPU now (false once a file's texels went to the graphics card, and for
    /// a target whose texels were never asked for).
    bool HoldsPixels() const { return !m_Released; }

    /// Replaces size and texels with a PNG or JPEG image; false (and unchanged) when the bytes are not one.
    bool LoadImage(const std::string& bytes);
    /// The texels as a PNG file.
    std::string EncodeToPng() const;

    /// A texture from a PNG or JPEG file; throws an error naming `path` when the image is malformed.
    static std::shared_ptr<Texture> FromImage(const std::string& bytes, const std::string& path);
    /// As FromImage, for the image in `file` on disk, which it reads again when its texels are wanted after they
    /// went to the graphics card.
    static std::shared_ptr<Texture> FromFile(const std::string& bytes, const std::string& path,
                                             const std::string& file);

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
    /// Makes the texture `width` by `height` with its CPU texels not made yet: they come, black and clear, when
    /// first asked for (a target that a camera draws into on the graphics card may never need them).
    void ResizeWithoutTexels(int width, int height);

private:
    std::string m_Name;
    int m_Width = 0;
    int m_Height = 0;
    /// Reads the file's texels again when they were let go, or makes them when they were never made.
    void Restore() const;
    /// The texels are the texture's own from here on: never let go.
    void Keep();
    /// Throws for a size no texture can have.
    static void CheckSize(int width, int height);

    // Mutable: a texture whose texels went to the graphics card reads them again from its file when asked.
    mutable std::vector<glm::u8vec4> m_Pixels;
    mutable bool m_Released = false;
    std::string m_File;    // the image on disk that the texels are read from; empty once they are written to
    TexelSource m_Source;  // when set, the texels live there
    std::function<void()> m_SourceUploaded;
    FilterMode m_Filter = FilterMode::Bilinear;
    TextureWrapMode m_Wrap = TextureWrapMode::Repeat;
    bool m_MipMaps = true;
    uint32_t m_Version = 1;
    uint32_t m_Id = NextId();
    mutable std::unique_ptr<GpuData> m_Gpu;

    static uint32_t NextId();
};

}  // namespace engine
