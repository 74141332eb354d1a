#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/resources/Resource.h"

namespace engine {

/// Pixels kept on the CPU, rows from the top: RGBA, 8 bits a channel, or a coverage of one byte a pixel that
/// draws as white with that alpha (a font's glyphs). Sprite atlases and glyph atlases hold one; the renderer
/// uploads it and uploads it again whenever its version changes. uv (0, 0) is the top-left pixel. An image read
/// from a content file and never written lets its pixels go once they are on the graphics card, and reads the
/// file again when they are asked for.
class Image final : public Resource {
public:
    enum class Format { Rgba, Coverage };

    /// A coverage image keeps only the alpha of `fill` and of what is set in it.
    Image(int width, int height, glm::u8vec4 fill = glm::u8vec4(0), Format format = Format::Rgba);

    /// Decodes PNG (or any format the image library reads) bytes; none for bad data.
    static std::shared_ptr<Image> Decode(const std::string& bytes);
    /// The content loader: `bytes` decoded, to be read again from `file` when needed.
    static std::shared_ptr<Image> FromFile(const std::string& bytes, const std::string& path, const std::string& file);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    Format GetFormat() const { return m_Format; }
    /// 4 for RGBA, 1 for a coverage.
    int BytesPerPixel() const { return m_Format == Format::Coverage ? 1 : 4; }
    /// BytesPerPixel bytes a pixel.
    const std::vector<uint8_t>& Pixels() const;
    /// For writers that fill many pixels at once; call Touch after.
    uint8_t* MutablePixels();
    /// A coverage pixel reads as white with its alpha.
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 colour);
    /// Refills every pixel; bumps the version.
    void Fill(glm::u8vec4 colour);
    /// Adds rows of `colour` at the bottom, to `height` rows in all; the rows above keep their pixels. Bumps the
    /// version. A font's atlas starts a few rows high and grows as glyphs come.
    void Grow(int height, glm::u8vec4 colour);
    /// Bumped by every change, so the renderer knows when to upload again.
    uint32_t Version() const { return m_Version; }
    void Touch() { Changed({0, m_Height}); }
    /// Rows from the top: `first` up to, not including, `end`.
    struct Rows {
        int first = 0;
        int end = 0;
    };
    /// After a change to `count` rows from `first` alone: a copy kept in step with the image then takes just
    /// those (a glyph added to a font's atlas is a few rows of a large image).
    void Touch(int first, int count);
    /// The rows changed since `version`: every row when that is older than the last few changes.
    Rows ChangedSince(uint32_t version) const;
    /// Whether uvs beyond 0..1 repeat the image (decals) or stop at its edge (atlases, whose edges must not bleed).
    bool IsRepeating() const { return m_Repeat; }
    void SetRepeat(bool repeat) { m_Repeat = repeat; }
    /// Unique for the process's lifetime, so a cache keyed on it never mistakes a later image for this one.
    uint64_t Id() const { return m_Id; }
    /// Expires when the image is destroyed, so that what mirrors it (a texture) can let go then and no sooner.
    std::weak_ptr<const void> Lifetime() const { return m_Lifetime; }

    /// Called once the pixels are on the graphics card: an image that can read them again from its file lets its
    /// CPU copy go.
    void UploadDone() const;
    /// Whether the pixels are held on the CPU now (false once a file's pixels went to the graphics card).
    bool HoldsPixels() const { return !m_Released; }

private:
    static constexpr uint32_t kChangesKept = 64;
    void Changed(Rows rows);
    /// Sets pixels `first` up to `end` (counted row by row) to `colour`.
    void FillPixels(size_t first, size_t end, glm::u8vec4 colour);
    /// Reads the pixels again from the file, after UploadDone let them go.
    void Restore() const;
    /// The pixels are about to be written: they are the image's own from now on, never read from its file again.
    void Keep();

    int m_Width = 0;
    int m_Height = 0;
    Format m_Format = Format::Rgba;
    mutable std::vector<uint8_t> m_Pixels;
    std::string m_File;  // where the pixels can be read again; empty once they were written
    mutable bool m_Released = false;
    uint32_t m_Version = 1;
    uint32_t m_FirstKept = 0;                    // the first version whose change is in m_Changes
    std::array<Rows, kChangesKept> m_Changes{};  // by version, modulo their number
    uint64_t m_Id;
    std::shared_ptr<const void> m_Lifetime = std::make_shared<bool>();
    bool m_Repeat = false;
};

}  // namespace engine
