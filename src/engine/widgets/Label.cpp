/*
 * Lays out a string into lines at a size that suits the rectangle, then turns those lines into
 * textured quads. Setters that affect layout store the value and run ProcessText, which decodes,
 * substitutes and wraps the text and leaves the result in m_Processed, m_PrintedSize, m_TextSize
 * and m_Fits. OnFill reads those results and does no wrapping of its own, so a change that skips
 * ProcessText would draw the old lines. Effect, gradient and atlas changes leave the layout alone
 * and just mark the geometry as changed.
 */
#include "engine/widgets/Label.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ScratchLists.h"
#include "engine/scene/Transform.h"
#include "engine/text/ThaiMarks.h"
#include "engine/widgets/Font.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"
#include "engine/widgets/WrapStyle.h"
#include "engine/widgets/WrapStyles.h"

namespace engine {

DESCRIBE_ENUM(TextAlignment, Automatic, Left, Center, Right, Justified);
DESCRIBE_ENUM(LabelOverflow, ShrinkContent, ClampContent, ResizeFreely, ResizeHeight);
DESCRIBE_ENUM(LabelEffect, None, Shadow, Outline, Outline8);

// The described fields are settings. The laid-out state is left out because OnCreated runs
// ProcessText, which derives it again.
DESCRIBE(Label, Widget) {
    FIELD(m_Text);
    FIELD(m_Font);
    FIELD(m_FontSize);
    FIELD(m_Alignment);
    FIELD(m_Overflow);
    FIELD(m_MaxLineCount);
    FIELD(m_SpacingX);
    FIELD(m_SpacingY);
    FIELD(m_Encoding);
    FIELD(m_WrapStyle);
    FIELD(m_Effect);
    FIELD(m_EffectColour);
    FIELD(m_EffectDistance);
    FIELD(m_ApplyGradient);
    FIELD(m_GradientTop);
    FIELD(m_GradientBottom);
    METHOD(GetText);
    METHOD_AS(SetText, void(Label::*)(std::string_view));
}

namespace {
constexpr int kLargestFontSize = 512;
constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kFirstThai = 0x0E01;
constexpr char32_t kLastThai = 0x0E7F;

// One glyph waiting to be emitted. Positions are in the label's units; the uvs hold atlas pixels
// until the whole text has been rasterised. lineTop is kept for the gradient, which runs over each
// line separately.
struct GlyphQuad {
    const Image* image;
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
    glm::vec4 colour;
    float lineTop;
};

/// The glyphs and the colour stack of a fill, kept from fill to fill: a label whose text changes every frame (a
/// score, a distance) then draws without allocating.
ScratchLists<GlyphQuad>& QuadScratch() {
    static ScratchLists<GlyphQuad> lists;
    return lists;
}
ScratchLists<glm::vec4>& ColourScratch() {
    static ScratchLists<glm::vec4> lists;
    return lists;
}

float Snap(float units, float pixelsPerUnit) {
    return std::round(units * pixelsPerUnit) / pixelsPerUnit;
}
}  // namespace

void Label::SetText(std::string_view text) {
    if (text == m_Text) return;
    m_Text = text;
    ProcessText();
}

void Label::SetFont(std::shared_ptr<Font> font) {
    if (font == m_Font) return;
    // The old font has to be unwatched before m_Font changes, since WatchFont walks the chain that
    // starts at m_Font. A label that is off takes up the new font's events in OnEnabled.
    WatchFont(false);
    m_Font = std::move(font);
    if (IsActiveAndEnabled()) WatchFont(true);
    ProcessText();
}

void Label::SetFontSize(int size) {
    // Clamping comes before the comparison, so asking for 600 twice lays out once, at 512. The
    // upper limit also bounds the shrinking search in ProcessText to nine tries.
    size = std::clamp(size, 1, kLargestFontSize);
    if (size == m_FontSize) return;
    m_FontSize = size;
    ProcessText();
}

void Label::SetAlignment(TextAlignment alignment) {
    if (alignment == m_Alignment) return;
    m_Alignment = alignment;
    ProcessText();
}

TextAlignment Label::GetEffectiveAlignment() const {
    if (m_Alignment != TextAlignment::Automatic) return m_Alignment;
    const float x = GetPivotOffset().x;
    // Pivots of 0, 0.5 and 1 give left, centre and right; exactly 0.25 or 0.75 still counts as
    // centre.
    return x < 0.25f ? TextAlignment::Left : (x > 0.75f ? TextAlignment::Right : TextAlignment::Center);
}

void Label::SetOverflow(LabelOverflow overflow) {
    if (overflow == m_Overflow) return;
    m_Overflow = overflow;
    ProcessText();
}

void Label::SetMaxLineCount(int lines) {
    lines = std::max(lines, 0);
    if (lines == m_MaxLineCount) return;
    m_MaxLineCount = lines;
    ProcessText();
}

void Label::SetSpacing(float x, float y) {
    if (x == m_SpacingX && y == m_SpacingY) return;
    m_SpacingX = x;
    m_SpacingY = y;
    ProcessText();
}

void Label::SetEncoding(bool encoding) {
    if (encoding == m_Encoding) return;
    m_Encoding = encoding;
    ProcessText();
}

void Label::SetWrapStyle(std::string_view style) {
    if (style == m_WrapStyle) return;
    m_WrapStyle = style;
    // ProcessText looks a style up when this pointer is null, so without the reset the old style
    // would stay in use.
    m_Style = nullptr;
    ProcessText();
}

// Neither effect nor gradient changes where lines break, so these setters ask for new geometry
// without a new layout.
void Label::SetEffect(LabelEffect effect, const glm::vec4& colour, glm::vec2 distance) {
    m_Effect = effect;
    m_EffectColour = colour;
    m_EffectDistance = distance;
    MarkAsChanged();
}

void Label::SetGradient(bool apply, const glm::vec4& top, const glm::vec4& bottom) {
    m_ApplyGradient = apply;
    m_GradientTop = top;
    m_GradientBottom = bottom;
    MarkAsChanged();
}

int Label::GetLineCount() const {
    // Counts breaks, not glyphs, so an empty text still reports one line.
    return 1 + static_cast<int>(std::count(m_Processed.begin(), m_Processed.end(), U'\n'));
}

// The size is a parameter so that ProcessText can try sizes without touching the label's state.
// The layout holds a plain pointer to the font and must not outlive it.
TextLayout Label::MakeLayout(float fontSize) const {
    TextLayout layout;
    layout.font = m_Font.get();
    layout.fontSize = fontSize;
    layout.spacingX = m_SpacingX;
    layout.spacingY = m_SpacingY;
    layout.regionWidth = static_cast<float>(m_Width);
    layout.regionHeight = static_cast<float>(m_Height);
    layout.alignment = GetEffectiveAlignment();
    layout.encoding = m_Encoding;
    return layout;
}

// Puts the text as it breaks at `fontSize` into `out` and returns whether all of it fitted.
// ProcessText calls it once for the full size and again for each smaller size it tries.
bool Label::WrapAt(float fontSize, std::u32string& out) const {
    const TextLayout layout = MakeLayout(fontSize);
    if (m_Overflow == LabelOverflow::ResizeFreely) {
        // No wrapping: only the line limit applies.
        out = m_Characters;
        if (m_MaxLineCount > 0) {
            size_t cut = std::u32string::npos;
            size_t from = 0;
            // Looks for the line break that ends the last allowed line. With a limit of 2,
            // "a\nb\nc" is cut at index 3, leaving "a\nb"; for "a\nb" the second search finds
            // nothing, so nothing is cut.
            for (int line = 0; line < m_MaxLineCount; ++line) {
                cut = out.find(U'\n', from);
                if (cut == std::u32string::npos) break;
                from = cut + 1;
            }
            if (cut != std::u32string::npos) {
                out.resize(cut);
                return false;
            }
        }
        return true;
    }
    int lines = m_MaxLineCount;
    if (m_Overflow != LabelOverflow::ResizeHeight) {
        const int fit = layout.LinesThatFit();
        // Not even one line has room at this size. An empty text still counts as fitting, which
        // keeps an empty label from shrinking.
        if (fit < 1) {
            out.clear();
            return m_Characters.empty();
        }
        // A limit of 0 means none, so it must not go through min: limit 3 with room for 2 gives 2,
        // and limit 0 with room for 2 gives 2 as well. ResizeHeight skips this because its height
        // follows the text.
        lines = lines > 0 ? std::min(lines, fit) : fit;
    }
    return m_Style->Wrap(layout, m_Characters, out, lines, true, false);
}

void Label::ProcessText() {
    // SetDimensions below can come back here through OnDimensionsChanged; the flag stops a layout
    // from starting inside another.
    if (m_Processing) return;
    m_Processing = true;
    if (!m_Style) m_Style = &WrapStyles::Find(m_WrapStyle);
    DecodeUtf8(m_Text, m_Characters);
    // Substitution comes before wrapping, so that lines are measured with the characters that will
    // be drawn.
    ReplaceMissingCharacters();
    m_PrintedSize = static_cast<float>(m_FontSize);
    if (!m_Font) {
        m_Processed = m_Characters;
        m_TextSize = glm::vec2(0);
        m_Fits = m_Characters.empty();
    } else {
        m_Fits = WrapAt(m_PrintedSize, m_Processed);
        if (!m_Fits && m_Overflow == LabelOverflow::ShrinkContent && m_FontSize > 1) {
            // The largest size that fits, found by halving: each try costs one pass over the text.
            int low = 1;
            int high = m_FontSize - 1;
            int best = 0;
            std::u32string attempt;
            // Relies on a smaller size fitting whenever a larger one does. From size 24 with 15
            // the largest that fits, it tries 12 (fits), 18 (does not), 15 (fits) and 16 (does
            // not), and ends with best at 15. m_Processed keeps the lines of the last size that
            // fitted, so they match best.
            while (low <= high) {
                const int middle = (low + high) / 2;
                if (WrapAt(static_cast<float>(middle), attempt)) {
                    best = middle;
                    m_Processed = attempt;
                    low = middle + 1;
                } else {
                    high = middle - 1;
                }
            }
            if (best > 0) {
                m_PrintedSize = static_cast<float>(best);
                m_Fits = true;
            } else {
                // Nothing fits even at size 1. m_Processed still holds the lines for the full
                // size, so it is wrapped again to match the size that will be drawn; m_Fits stays
                // false.
                m_PrintedSize = 1;
                WrapAt(m_PrintedSize, m_Processed);
            }
        }
        m_TextSize = MakeLayout(m_PrintedSize).Measure(m_Processed);
        if (m_Overflow == LabelOverflow::ResizeFreely) {
            // Rounding up keeps the rectangle from being smaller than the text: a width of 99.2
            // becomes 100.
            SetDimensions(static_cast<int>(std::ceil(m_TextSize.x)), static_cast<int>(std::ceil(m_TextSize.y)));
        } else if (m_Overflow == LabelOverflow::ResizeHeight) {
            SetDimensions(m_Width, static_cast<int>(std::ceil(m_TextSize.y)));
        }
    }
    m_Processing = false;
    MarkAsChanged();
}

void Label::ReplaceMissingCharacters() {
    if (!m_Font) return;
    // What no font can draw still shows: as the replacement character, or a question mark.
    const char32_t stand =
        m_Font->FontFor(kReplacementCharacter).HasGlyph(kReplacementCharacter) ? kReplacementCharacter : U'?';
    for (char32_t& character : m_Characters) {
        // Control characters must pass untouched: the line break is one of them, and replacing it
        // would join the lines.
        if (character < 0x20 || TextLayout::IsZeroWidth(character)) continue;
        if (!m_Font->FontFor(character).HasGlyph(character)) character = stand;
    }
}

const Image* Label::GetMainImage() const {
    return m_Font ? &m_Font->GetAtlas() : nullptr;
}

void Label::OnCreated() {
    ProcessText();
}

void Label::OnEnabled() {
    Widget::OnEnabled();
    WatchFont(true);
}

void Label::OnDisabled() {
    WatchFont(false);
    Widget::OnDisabled();
}

void Label::OnDimensionsChanged() {
    // While ProcessText runs, the resize is its own doing. A ResizeFreely label takes its size
    // from the text, so a new rectangle changes none of its lines.
    if (!m_Processing && m_Overflow != LabelOverflow::ResizeFreely) ProcessText();
}

void Label::WatchFont(bool watch) {
    // The flag keeps adding and removing paired, however often this is called. The whole fallback
    // chain is watched because a glyph may come from the atlas of any font in it.
    if (watch == m_WatchingFont) return;
    m_WatchingFont = watch;
    for (const Font* font = m_Font.get(); font; font = font->GetFallback().get()) {
        if (watch) {
            font->onAtlasRebuilt.Add(this, &Label::OnAtlasRebuilt);
        } else {
            font->onAtlasRebuilt.Remove(this, &Label::OnAtlasRebuilt);
        }
    }
}

void Label::OnAtlasRebuilt() {
    // The glyphs' places in the atlas may have changed while the line breaks have not, so a refill
    // is enough.
    MarkAsChanged();
}

void Label::OnFill(WidgetGeometry& geometry) {
    if (!m_Font) {
        // An empty label without a font is no error. The key holds the label's name, so a fill
        // that happens again does not log again.
        if (!m_Text.empty() && UISystem::Get().ReportOnce("label font " + GetName())) {
            Log::Error("[Widgets] the label {} has no font", GetName());
        }
        return;
    }
    if (m_Processed.empty()) return;
    // Glyphs are rasterised at the size they cover on the window.
    float pixelsPerUnit = static_cast<float>(UISystem::Get().GetScreenPixels().y) / UIRoot::kScreenHeight;
    if (const UIRoot* root = UIRoot::Find(GetTransform())) {
        const float rootScale = root->GetTransform().GetLossyScale().y;
        // Just the scale relative to the root counts here, since the window's height over
        // kScreenHeight already covers the root's own. The test above avoids dividing by zero.
        if (rootScale > 0) pixelsPerUnit *= GetTransform().GetLossyScale().y / rootScale;
    }
    // A label scaled to zero would otherwise make Snap divide by zero.
    pixelsPerUnit = std::max(pixelsPerUnit, 1e-3f);
    // At 2 pixels per unit, size 24 is rasterised at 48 pixels and each bitmap pixel covers 0.5
    // units. The second value is taken from the rounded size, so rounding does not change how
    // large the text appears.
    const int pixelSize = std::max(1, Mathf::RoundToInt(m_PrintedSize * pixelsPerUnit));
    const float unitsPerBitmapPixel = m_PrintedSize / static_cast<float>(pixelSize);
    const TextLayout layout = MakeLayout(m_PrintedSize);
    const TextAlignment alignment = GetEffectiveAlignment();
    const glm::vec4 rect = GetDrawingDimensions();
    const float pivotY = GetPivotOffset().y;
    // rect holds left, bottom, right, top. For a rectangle from 0 to 100 and text 40 high, the
    // first line starts at 100 with a top pivot, 40 with a bottom one and 70 with a middle one.
    float lineTop = pivotY > 0.75f   ? rect.w
                    : pivotY < 0.25f ? rect.y + m_TextSize.y
                                     : (rect.y + rect.w) * 0.5f + m_TextSize.y * 0.5f;
    lineTop = Snap(lineTop, pixelsPerUnit);

    ScratchLists<GlyphQuad>::Lease quadLease(QuadScratch());
    std::vector<GlyphQuad>& quads = *quadLease;
    quads.reserve(m_Processed.size());
    ScratchLists<glm::vec4>::Lease colourLease(ColourScratch());
    std::vector<glm::vec4>& colours = *colourLease;
    // The stack starts with the label's own colour, so back() is valid before any markup. It lives
    // outside the line loop, so a tint carries on over a line break.
    colours.push_back(m_Colour);
    const std::u32string_view text = m_Processed;
    size_t lineStart = 0;
    // The comparison includes the end so that an empty last line is walked too. For "ab\ncd" the
    // lines start at 0 and 3; the next start, 6, is past the size of 5 and ends the loop.
    while (lineStart <= text.size()) {
        const size_t lineEnd = std::min(text.find(U'\n', lineStart), text.size());
        const std::u32string_view line = text.substr(lineStart, lineEnd - lineStart);
        const float width = layout.MeasureLine(line);
        float extra = 0;
        float x = rect.x;
        if (alignment == TextAlignment::Center) x = (rect.x + rect.z - width) * 0.5f;
        if (alignment == TextAlignment::Right) x = rect.z - width;
        // The last line keeps its natural width. Others share the free room among their spaces:
        // 200 units of room, a width of 170 and 3 spaces give 10 more for each. A line that is too
        // wide is not squeezed.
        if (alignment == TextAlignment::Justified && lineEnd < text.size()) {
            const auto spaces = std::count(line.begin(), line.end(), U' ');
            if (spaces > 0) extra = std::max(0.0f, (rect.z - rect.x - width) / static_cast<float>(spaces));
        }
        float pen = Snap(x, pixelsPerUnit);
        const float baseline = lineTop - m_Font->Baseline(m_PrintedSize);
        char32_t previous = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (m_Encoding && TextLayout::ParseSymbol(line, i, &colours)) {
                // ParseSymbol has moved i past the markup, so this step back cancels the loop's
                // increment. `previous` is left as it is, so kerning still applies across a change
                // of colour.
                --i;
                continue;
            }
            const char32_t character = line[i];
            if (TextLayout::IsZeroWidth(character)) {
                previous = 0;
                continue;
            }
            // A mark that takes no room (Thai vowels and tone marks) still draws, over the character before it.
            const bool takesRoom = layout.GlyphAdvance(character, previous) != 0;
            const Font& font = m_Font->FontFor(character);
            pen += m_Font->Kerning(previous, character, m_PrintedSize);
            // Thai marks take the form that suits the consonant under them, where the font has it.
            char32_t glyph = character;
            if (character >= kFirstThai && character <= kLastThai) {
                glyph = ThaiGlyphAt(line, i);
                if (glyph != character && !font.HasGlyph(glyph)) glyph = character;
            }
            // A glyph without a bitmap adds no quad, but the pen still advances below.
            if (const GlyphBitmap* bitmap = font.Rasterise(glyph, pixelSize)) {
                // The bitmap's top is measured up from the baseline. With top 18, height 20 and
                // 0.5 units a pixel, the quad reaches from 1 unit below the baseline to 9 above
                // it.
                const glm::vec2 min(pen + static_cast<float>(bitmap->left) * unitsPerBitmapPixel,
                                    baseline + static_cast<float>(bitmap->top - bitmap->height) * unitsPerBitmapPixel);
                const glm::vec2 size(static_cast<float>(bitmap->width) * unitsPerBitmapPixel,
                                     static_cast<float>(bitmap->height) * unitsPerBitmapPixel);
                // The quad's lower edge takes the bitmap's last row, because atlas rows count from
                // the top while the label's y grows upwards.
                quads.push_back({&font.GetAtlas(),
                                 min,
                                 min + size,
                                 {static_cast<float>(bitmap->x), static_cast<float>(bitmap->y + bitmap->height)},
                                 {static_cast<float>(bitmap->x + bitmap->width), static_cast<float>(bitmap->y)},
                                 colours.back(),
                                 lineTop});
            }
            if (!takesRoom) {
                previous = 0;
                continue;
            }
            // The advance is asked for the plain character, not for the Thai form that may be
            // drawn in its place.
            pen += font.Advance(character, m_PrintedSize) + m_SpacingX;
            if (character == ' ') pen += extra;
            previous = character;
        }
        lineTop -= layout.LineHeight();
        lineStart = lineEnd + 1;
    }
    // An atlas can grow while the glyphs are rasterised: their places in it become uvs once they are all in.
    for (GlyphQuad& quad : quads) {
        // A glyph at row 32 of a 64-row atlas would get a v of 0.5; once the atlas has grown to
        // 128 rows the right value is 0.25.
        const glm::vec2 atlas(static_cast<float>(quad.image->Width()), static_cast<float>(quad.image->Height()));
        quad.uvMin /= atlas;
        quad.uvMax /= atlas;
    }

    auto emit = [&](const GlyphQuad& quad, glm::vec2 offset, const glm::vec4& top, const glm::vec4& bottom) {
        // The image is named for each quad because fallback fonts bring atlases of their own into
        // the same text.
        geometry.UseImage(quad.image);
        const glm::vec2 min = quad.min + offset;
        const glm::vec2 max = quad.max + offset;
        geometry.AddQuad(
            {glm::vec3(min, 0), quad.uvMin, bottom}, {glm::vec3(min.x, max.y, 0), {quad.uvMin.x, quad.uvMax.y}, top},
            {glm::vec3(max, 0), quad.uvMax, top}, {glm::vec3(max.x, min.y, 0), {quad.uvMax.x, quad.uvMin.y}, bottom});
    };
    // All the copies go in before the text itself, so that no glyph's shadow or outline covers its
    // neighbour.
    if (m_Effect != LabelEffect::None) {
        const glm::vec2 d = m_EffectDistance;
        static constexpr glm::vec2 kShadow[] = {{1, -1}};
        static constexpr glm::vec2 kOutline[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
        static constexpr glm::vec2 kOutline8[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        std::span<const glm::vec2> directions = m_Effect == LabelEffect::Shadow ? std::span<const glm::vec2>(kShadow)
                                                : m_Effect == LabelEffect::Outline
                                                    ? std::span<const glm::vec2>(kOutline)
                                                    : std::span<const glm::vec2>(kOutline8);
        for (const glm::vec2& direction : directions) {
            for (const GlyphQuad& quad : quads) {
                glm::vec4 colour = m_EffectColour;
                // The copy follows the glyph's alpha but not its tint, so it fades together with
                // the text.
                colour.w *= quad.colour.w;
                emit(quad, direction * d, colour, colour);
            }
        }
    }
    for (const GlyphQuad& quad : quads) {
        if (!m_ApplyGradient) {
            emit(quad, glm::vec2(0), quad.colour, quad.colour);
            continue;
        }
        auto shade = [&](float y) {
            // Runs from 1 at the line's top to 0 one font size below: for lineTop 100 and size 24,
            // y 88 gives 0.5. Parts that reach below that are clamped to the bottom colour.
            const float t = std::clamp((y - (quad.lineTop - m_PrintedSize)) / m_PrintedSize, 0.0f, 1.0f);
            return quad.colour * (m_GradientBottom + (m_GradientTop - m_GradientBottom) * t);
        };
        emit(quad, glm::vec2(0), shade(quad.max.y), shade(quad.min.y));
    }
}

}  // namespace engine
