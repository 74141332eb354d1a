/*
 * Opens fonts through FreeType, measures characters in font units and draws them into a shared
 * atlas per font. Loading ends in ReadMetrics, which needs an open face. Measuring and drawing
 * both look characters up through GlyphIndex and keep what they find in mutable caches, so const
 * methods do change the font. Rasterise asks Pack for a place in the atlas, copies the pixels
 * there and raises onAtlasRebuilt whenever earlier uvs or places stop being right.
 */
#include "engine/widgets/Font.h"

#include <cstdio>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/widgets/Image.h"

namespace engine {

namespace {
// The atlas is this wide; it starts a few rows high and doubles its rows, up to as many as it is wide, as glyphs
// come: a fallback font that draws a handful of characters costs a few hundred kilobytes, not four megabytes.
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasFirstRows = 64;
constexpr int kAtlasMostRows = 1024;
// One pixel of empty space around each glyph, so that bilinear sampling does not bleed between them.
constexpr int kGlyphGap = 1;
// Glyphs larger than this many pixels to the em are drawn at it and scaled.
constexpr int kLargestPixelSize = 256;
// FreeType gives index 0 for a character the font lacks, and loading that index draws the
// missing-glyph box.
constexpr char32_t kMissingGlyph = 0;

// Setting up this static registers the loader, so no other code has to call anything here.
[[maybe_unused]] const bool kRegistered = [] {
    Resources::RegisterLoader<Font>(&Font::Load);
    return true;
}();

// One count for all fonts, raised wherever an atlas grows or is cleared.
uint64_t g_AtlasChanges = 0;

// The size fills the upper 32 bits and the character the lower: 'A' (65) at 24 pixels is 24 * 2^32
// + 65, so no two pairs share a key.
uint64_t BitmapKey(char32_t character, int pixelSize) {
    return (static_cast<uint64_t>(pixelSize) << 32) | character;
}
}  // namespace

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int pixelSize = 0;
    // A font file is read through a stream of plain reads rather than mapped whole: FreeType keeps the tables it
    // loads, and the megabytes of glyphs of a font for other scripts never count against the game.
    std::FILE* file = nullptr;
    // FreeType keeps a pointer to this record, so it has to stay at one address for as long as the
    // face is open.
    FT_StreamRec stream{};

    // The face goes before the library it belongs to, and the file last because the face reads
    // through it. Each may still be null when opening failed half way.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
        if (file) std::fclose(file);
    }

    /// FreeType's read: `count` bytes at `offset`, or a seek alone when `count` is 0 (which returns 0 when it went).
    static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
        auto* file = static_cast<std::FILE*>(stream->descriptor.pointer);
        const bool placed = std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
        // The two uses report failure in opposite ways: a seek returns non-zero for an error, a
        // read returns the number of bytes it got, so 0.
        if (count == 0) return placed ? 0 : 1;
        return placed ? std::fread(buffer, 1, count, file) : 0;
    }

    // The library must be initialised first. On failure the file may be left open, and the
    // destructor closes it. Reads seek for themselves, so it does not matter that measuring the
    // size leaves the position at the end.
    bool Open(const std::string& path) {
        file = std::fopen(path.c_str(), "rb");
        if (!file || std::fseek(file, 0, SEEK_END) != 0) return false;
        const long size = std::ftell(file);
        if (size <= 0) return false;
        stream.size = static_cast<unsigned long>(size);
        stream.descriptor.pointer = file;
        stream.read = &Read;
        FT_Open_Args arguments{};
        arguments.flags = FT_OPEN_STREAM;
        arguments.stream = &stream;
        return FT_Open_Face(library, &arguments, 0, &face) == 0;
    }
};

Font::Font()
    : m_Face(std::make_unique<Face>()),
      m_Atlas(std::make_shared<Image>(kAtlasWidth, kAtlasFirstRows, glm::u8vec4(0), Image::Format::Coverage)) {}

// Defined here because unique_ptr needs the whole of Face to destroy it, and the header only
// declares it.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::string bytes, std::string_view name) {
    std::shared_ptr<Font> font(new Font());
    // The bytes move into the font before the face is opened, since FreeType reads them in place
    // and makes no copy. The constructor is private, which rules out make_shared.
    font->m_Bytes = std::move(bytes);
    Face& face = *font->m_Face;
    if (FT_Init_FreeType(&face.library) != 0) return nullptr;
    if (FT_New_Memory_Face(face.library, reinterpret_cast<const FT_Byte*>(font->m_Bytes.data()),
                           static_cast<FT_Long>(font->m_Bytes.size()), 0, &face.face) != 0) {
        Log::Error("[Widgets] {} is not a font FreeType can read", name);
        return nullptr;
    }
    font->ReadMetrics(name);
    return font;
}

std::shared_ptr<Font> Font::FromFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::Error("[Widgets] no font file {}", path);
        return nullptr;
    }
    // FreeType reads the file as it needs it rather than holding it whole: a font for other scripts runs to
    // megabytes, of which a game draws a few characters.
    std::shared_ptr<Font> font(new Font());
    Face& face = *font->m_Face;
    if (FT_Init_FreeType(&face.library) != 0) return nullptr;
    if (!face.Open(path)) {
        Log::Error("[Widgets] {} is not a font FreeType can read", path);
        return nullptr;
    }
    font->ReadMetrics(path);
    return font;
}

void Font::ReadMetrics(std::string_view name) {
    const Face& face = *m_Face;
    // Characters are looked up by code point, which needs the Unicode map selected.
    FT_Select_Charmap(face.face, FT_ENCODING_UNICODE);
    m_Family = face.face->family_name ? face.face->family_name : std::string(name);
    m_UnitsPerEm = face.face->units_per_EM > 0 ? static_cast<float>(face.face->units_per_EM) : 1000.0f;
    // Taken from the font only when the signs make sense; otherwise an em of 1000 units gives 800
    // and -200. Either way the ascender is above 0 and the descender below, so Baseline never
    // divides by 0.
    if (face.face->ascender > 0 && face.face->descender < 0) {
        m_Ascender = static_cast<float>(face.face->ascender);
        m_Descender = static_cast<float>(face.face->descender);
    } else {
        m_Ascender = m_UnitsPerEm * 0.8f;
        m_Descender = -m_UnitsPerEm * 0.2f;
    }
}

std::shared_ptr<Font> Font::Load(const std::string& bytes, const std::string& path) {
    // A leading brace marks the JSON form; other contents are taken as the font file itself.
    if (bytes.empty() || bytes.front() != '{') return FromBytes(bytes, path);
    std::optional<Json> document = Json::Parse(bytes);
    Resources* resources = Resources::Current();
    if (!document || !resources) return nullptr;
    const std::string& file = (*document)["file"].AsString();
    if (!resources->Exists(file)) {
        Log::Error("[Widgets] {}: missing font file \"{}\"", path, file);
        return nullptr;
    }
    std::shared_ptr<Font> font = FromFile((std::filesystem::path(resources->ContentFolder()) / file).string());
    if (!font) return nullptr;
    if (!(*document)["fallback"].AsString().empty()) {
        font->SetFallback(resources->Load<Font>((*document)["fallback"].AsString()));
    }
    // Limited while still 64 bits wide, so that a huge number does not wrap when it becomes an
    // int.
    const int64_t rows = (*document)["atlasRows"].AsInt();
    font->ReserveAtlasRows(static_cast<int>(std::min<int64_t>(rows, kAtlasMostRows)));
    return font;
}

uint64_t Font::AtlasChanges() {
    return g_AtlasChanges;
}

// A fallback whose chain leads back here is ignored and the old one stays, because FontFor would
// otherwise walk in circles for a character that no font in the chain has. Null takes the fallback
// away.
void Font::SetFallback(std::shared_ptr<Font> fallback) {
    // A fallback chain never loops back to this font.
    for (const Font* at = fallback.get(); at; at = at->m_Fallback.get()) {
        if (at == this) return;
    }
    m_Fallback = std::move(fallback);
}

uint32_t Font::GlyphIndex(char32_t character) const {
    auto found = m_Indices.find(character);
    if (found != m_Indices.end()) return found->second;
    const uint32_t index = FT_Get_Char_Index(m_Face->face, character);
    // An index of 0 is kept as well, so a character the font lacks is looked up only once.
    m_Indices.emplace(character, index);
    return index;
}

bool Font::HasGlyph(char32_t character) const {
    return GlyphIndex(character) != 0;
}

const Font& Font::FontFor(char32_t character) const {
    for (const Font* at = this; at; at = at->m_Fallback.get()) {
        if (at->HasGlyph(character)) return *at;
    }
    return *this;
}

// The advance is cached in font units in the font that draws the character, so one entry serves
// every size: 600 units of a 1000-unit em at size 20 give 12. An advance that cannot be read is
// kept as 0.
float Font::Advance(char32_t character, float size) const {
    const Font& font = FontFor(character);
    auto found = font.m_Advances.find(character);
    float units = 0;
    if (found != font.m_Advances.end()) {
        units = found->second;
    } else {
        FT_Fixed advance = 0;
        if (FT_Get_Advance(font.m_Face->face, font.GlyphIndex(character), FT_LOAD_NO_SCALE, &advance) == 0) {
            units = static_cast<float>(advance);
        }
        font.m_Advances.emplace(character, units);
    }
    return units * size / font.m_UnitsPerEm;
}

// Only pairs within this font are kerned; fallbacks are not asked. A `previous` of 0 means there
// is no character before.
float Font::Kerning(char32_t previous, char32_t character, float size) const {
    if (!previous || !FT_HAS_KERNING(m_Face->face)) return 0;
    // Without this a missing character would be kerned as glyph 0, the box.
    if (!HasGlyph(previous) || !HasGlyph(character)) return 0;
    FT_Vector kerning{0, 0};
    if (FT_Get_Kerning(m_Face->face, GlyphIndex(previous), GlyphIndex(character), FT_KERNING_UNSCALED, &kerning) != 0) {
        return 0;
    }
    return static_cast<float>(kerning.x) * size / m_UnitsPerEm;
}

// Shares the line's height between ascender and descender: with 800 and -200, size 20 puts the
// baseline at 16.
float Font::Baseline(float size) const {
    return size * m_Ascender / (m_Ascender - m_Descender);
}

void Font::ReserveAtlasRows(int rows) {
    rows = std::min(rows, kAtlasMostRows);
    if (rows <= m_Atlas->Height()) return;
    // A coverage atlas stores only the alpha of this colour, so the new rows are empty.
    m_Atlas->Grow(rows, glm::u8vec4(255, 255, 255, 0));
    ++g_AtlasChanges;
    onAtlasRebuilt.Raise();
}

// Glyphs go left to right on a shelf as high as its tallest one. After a 30 by 40 glyph at 0, 0
// the next place is x 31; a glyph 1000 wide does not fit there (31 + 1000 + 1 is over 1024) and
// starts a new shelf at y 41. False means that the glyph is too large or that no rows are left.
bool Font::Pack(int width, int height, int& x, int& y, bool& grew) const {
    grew = false;
    if (width + kGlyphGap > kAtlasWidth || height + kGlyphGap > kAtlasMostRows) return false;
    if (m_ShelfX + width + kGlyphGap > kAtlasWidth) {
        m_ShelfY += m_ShelfHeight;
        m_ShelfX = 0;
        m_ShelfHeight = 0;
    }
    if (m_ShelfY + height + kGlyphGap > kAtlasMostRows) return false;
    x = m_ShelfX;
    y = m_ShelfY;
    m_ShelfX += width + kGlyphGap;
    m_ShelfHeight = std::max(m_ShelfHeight, height + kGlyphGap);
    const int needed = m_ShelfY + m_ShelfHeight;
    if (needed > m_Atlas->Height()) {
        // Doubles until the shelf fits: from 64 rows, a need of 150 gives 256. Starting from at
        // least 1 keeps the loop from staying at 0.
        int rows = std::max(m_Atlas->Height(), 1);
        while (rows < needed) rows *= 2;
        m_Atlas->Grow(std::min(rows, kAtlasMostRows), glm::u8vec4(255, 255, 255, 0));
        grew = true;
    }
    return true;
}

// Draws from this font alone, so a caller who wants the fallback's glyph picks the font with
// FontFor first. The pointer leads into m_Bitmaps: it outlives later insertions, but not the
// clearing of a full atlas.
const GlyphBitmap* Font::Rasterise(char32_t character, int pixelSize) const {
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    const uint64_t key = BitmapKey(character, pixelSize);
    if (auto found = m_Bitmaps.find(key); found != m_Bitmaps.end()) {
        // Entries without width stand for characters that draw nothing, so a space is not loaded
        // again each time.
        return found->second.width > 0 ? &found->second : nullptr;
    }
    FT_Face face = m_Face->face;
    // A face has one pixel size at a time; remembering it saves setting it again for each glyph of
    // a text.
    if (m_Face->pixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        m_Face->pixelSize = pixelSize;
    }
    const uint32_t index = HasGlyph(character) ? GlyphIndex(character) : kMissingGlyph;
    GlyphBitmap bitmap;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        const FT_Bitmap& source = face->glyph->bitmap;
        bitmap.width = static_cast<int>(source.width);
        bitmap.height = static_cast<int>(source.rows);
        bitmap.left = face->glyph->bitmap_left;
        bitmap.top = face->glyph->bitmap_top;
        if (bitmap.width > 0 && bitmap.height > 0) {
            bool grew = false;
            if (!Pack(bitmap.width, bitmap.height, bitmap.x, bitmap.y, grew)) {
                // Full: start over. Every text drawn with this font draws again and fills it with what it needs.
                m_Bitmaps.clear();
                m_Atlas->Fill(glm::u8vec4(255, 255, 255, 0));
                m_ShelfX = m_ShelfY = m_ShelfHeight = 0;
                ++g_AtlasChanges;
                onAtlasRebuilt.Raise();
                if (!Pack(bitmap.width, bitmap.height, bitmap.x, bitmap.y, grew)) return nullptr;
            }
            for (int row = 0; row < bitmap.height; ++row) {
                // Rows are `pitch` bytes apart, which may be more than the width.
                const unsigned char* line = source.buffer + static_cast<ptrdiff_t>(row) * source.pitch;
                for (int column = 0; column < bitmap.width; ++column) {
                    // A mono bitmap packs eight pixels to a byte, highest bit first: column 10 is
                    // bit 5 of byte 1, and becomes 0 or 255.
                    const uint8_t coverage = source.pixel_mode == FT_PIXEL_MODE_MONO
                                                 ? ((line[column >> 3] >> (7 - (column & 7))) & 1) * 255
                                                 : line[column];
                    const size_t at =
                        static_cast<size_t>(bitmap.y + row) * kAtlasWidth + static_cast<size_t>(bitmap.x + column);
                    m_Atlas->MutablePixels()[at] = coverage;
                }
            }
            // Writing through MutablePixels records no change, so the rows are reported here;
            // without it ChangedSince would not know of them.
            m_Atlas->Touch(bitmap.y, bitmap.height);
            // Taller, its uvs changed: what was drawn with it draws again (the glyphs keep their places).
            if (grew) {
                ++g_AtlasChanges;
                onAtlasRebuilt.Raise();
            }
        }
    }
    // Stored after any clearing, which would otherwise drop the new entry with the old ones.
    auto [placed, inserted] = m_Bitmaps.emplace(key, bitmap);
    return placed->second.width > 0 ? &placed->second : nullptr;
}

}  // namespace engine
