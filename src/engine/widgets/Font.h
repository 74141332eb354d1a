#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/resources/Resource.h"
#include "engine/scene/Event.h"

namespace engine {

class Image;

/// A glyph as rasterised into a font's atlas, in pixels of the size it was drawn at.
struct GlyphBitmap {
    int x = 0;  ///< place in the atlas, from its top-left
    int y = 0;
    int width = 0;
    int height = 0;
    int left = 0;  ///< from the pen to the bitmap's left edge
    int top = 0;   ///< from the baseline up to the bitmap's top edge
};

/// A typeface read with FreeType. Layout uses its exact outline metrics, so a text measures the same at any window
/// size and without a GL context; drawing rasterises glyphs at the pixel size they appear at, into an atlas kept
/// on the CPU, so text is crisp at any window size. Characters it lacks come from its fallback font.
///
/// A font asset is the font file itself, or JSON naming one, its fallback and optionally the rows its atlas starts
/// with: {"file": "Fonts/LeagueSpartan-Bold.otf", "fallback": "Fonts/OtherScripts.json", "atlasRows": 1024}.
class Font final : public Resource {
public:
    ~Font() override;
    /// A font from the bytes of an OpenType or TrueType file; none when FreeType cannot read them.
    static std::shared_ptr<Font> FromBytes(std::string bytes, std::string_view name);
    /// A font file, read as FreeType needs it: outside the content (the fonts that Debian installs), or the file
    /// that the JSON form names.
    static std::shared_ptr<Font> FromFile(const std::string& path);
    /// The content loader: a font file, or the JSON form above.
    static std::shared_ptr<Font> Load(const std::string& bytes, const std::string& path);

    const std::string& GetFamily() const { return m_Family; }
    const std::shared_ptr<Font>& GetFallback() const { return m_Fallback; }
    void SetFallback(std::shared_ptr<Font> fallback);

    bool HasGlyph(char32_t character) const;
    /// This font when it has the character, else the fallback that has it, else this font (which draws its
    /// missing-glyph box).
    const Font& FontFor(char32_t character) const;

    // Metrics in units for a font size in units: exact scalings of the outlines' own units.
    /// How far the pen moves after the character (in the font that draws it).
    float Advance(char32_t character, float size) const;
    /// The kerning adjustment between two characters of this font; 0 when it has none.
    float Kerning(char32_t previous, char32_t character, float size) const;
    /// From the top of a line to the baseline.
    float Baseline(float size) const;

    /// The character rasterised at `pixelSize` pixels to the em; none when it has no outline (a space).
    const GlyphBitmap* Rasterise(char32_t character, int pixelSize) const;
    /// The atlas the bitmaps live in. It grows taller as glyphs come, so a bitmap's uvs are its place over the
    /// atlas's size at the time of drawing.
    const Image& GetAtlas() const { return *m_Atlas; }
    /// Gives the atlas at least this many rows now (at most as many as it is wide), for a font whose texts would
    /// otherwise grow it while the game is played: each growth copies it and sends it to the graphics card anew.
    void ReserveAtlasRows(int rows);
    /// Raised when the atlas has grown, or was full and has been cleared: every text drawn with this font must be
    /// drawn again.
    mutable Event<> onAtlasRebuilt;
    /// How many times any font's atlas has grown or been cleared, so that a pass over many texts can tell.
    static uint64_t AtlasChanges();

private:
    struct Face;
    Font();
    void ReadMetrics(std::string_view name);
    uint32_t GlyphIndex(char32_t character) const;
    /// A place for a bitmap on the current shelf or a new one; `grew` when the atlas took more rows for it.
    bool Pack(int width, int height, int& x, int& y, bool& grew) const;

    std::unique_ptr<Face> m_Face;
    std::string m_Bytes;  // FreeType reads from them for as long as the face lives, unless it reads a file
    std::string m_Family;
    std::shared_ptr<Font> m_Fallback;
    float m_UnitsPerEm = 1000;
    float m_Ascender = 800;
    float m_Descender = -200;

    mutable std::shared_ptr<Image> m_Atlas;
    mutable std::unordered_map<uint64_t, GlyphBitmap> m_Bitmaps;  // by pixel size and character
    mutable std::unordered_map<char32_t, uint32_t> m_Indices;
    mutable std::unordered_map<char32_t, float> m_Advances;  // font units
    mutable int m_ShelfX = 0;
    mutable int m_ShelfY = 0;
    mutable int m_ShelfHeight = 0;
};

}  // namespace engine
