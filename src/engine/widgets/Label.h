#pragma once
#include <memory>
#include <string>

#include "engine/widgets/TextLayout.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Font;
class WrapStyle;

/// What a label does with text that does not fit its rectangle.
enum class LabelOverflow : uint8_t {
    ShrinkContent,  ///< smaller font sizes until it fits
    ClampContent,   ///< lines that do not fit are left out
    ResizeFreely,   ///< the rectangle takes the text's size; no wrapping
    ResizeHeight    ///< wraps to the width; the height follows
};
/// A copy drawn under the text.
enum class LabelEffect : uint8_t { None, Shadow, Outline, Outline8 };

/// Text in a font. It is laid out the moment its text or settings change, so its size is right at once, with or
/// without a GL context; it draws at the window's pixel size, so it is crisp at any size. Colour markup
/// ("[RRGGBB]", "[RRGGBBAA]", "[-]") tints runs of it; markup that does not parse shows as text.
class Label : public Widget {
    DESCRIBED(Label);

public:
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string_view text);
    const std::shared_ptr<Font>& GetFont() const { return m_Font; }
    void SetFont(std::shared_ptr<Font> font);
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    /// The size the text is drawn at, after shrinking to fit.
    float GetPrintedSize() const { return m_PrintedSize; }

    TextAlignment GetAlignment() const { return m_Alignment; }
    void SetAlignment(TextAlignment alignment);
    /// The alignment in effect: Automatic resolved through the pivot.
    TextAlignment GetEffectiveAlignment() const;
    LabelOverflow GetOverflow() const { return m_Overflow; }
    void SetOverflow(LabelOverflow overflow);
    /// 0 is no limit.
    int GetMaxLineCount() const { return m_MaxLineCount; }
    void SetMaxLineCount(int lines);
    void SetSpacing(float x, float y);
    void SetEncoding(bool encoding);
    const std::string& GetWrapStyle() const { return m_WrapStyle; }
    void SetWrapStyle(std::string_view style);

    LabelEffect GetEffect() const { return m_Effect; }
    void SetEffect(LabelEffect effect, const glm::vec4& colour = glm::vec4(0, 0, 0, 1),
                   glm::vec2 distance = glm::vec2(1, 1));
    void SetGradient(bool apply, const glm::vec4& top = glm::vec4(1), const glm::vec4& bottom = glm::vec4(0.7f));

    /// The text as laid out: with the line breaks of wrapping, without what did not fit.
    std::string GetProcessedText() const { return EncodeUtf8(m_Processed); }
    int GetLineCount() const;
    /// Whether all of the text fits (after shrinking, for a shrinking label).
    bool Fits() const { return m_Fits; }
    /// The laid-out text's size in units.
    glm::vec2 GetPrintedSizeOfText() const { return m_TextSize; }
    /// The layout settings this label hands to wrap styles.
    TextLayout MakeLayout(float fontSize) const;

    /// Lays the text out again now.
    void ProcessText();
    const Image* GetMainImage() const override;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

protected:
    void OnFill(WidgetGeometry& geometry) override;
    void OnDimensionsChanged() override;

    std::string m_Text;
    std::shared_ptr<Font> m_Font;
    int m_FontSize = 24;
    TextAlignment m_Alignment = TextAlignment::Automatic;
    LabelOverflow m_Overflow = LabelOverflow::ShrinkContent;
    int m_MaxLineCount = 0;
    float m_SpacingX = 0;
    float m_SpacingY = 0;
    bool m_Encoding = true;
    std::string m_WrapStyle{"Default"};
    LabelEffect m_Effect = LabelEffect::None;
    glm::vec4 m_EffectColour{0, 0, 0, 1};
    glm::vec2 m_EffectDistance{1, 1};
    bool m_ApplyGradient = false;
    glm::vec4 m_GradientTop{1};
    glm::vec4 m_GradientBottom{0.7f, 0.7f, 0.7f, 1};

private:
    bool WrapAt(float fontSize, std::u32string& out) const;
    void ReplaceMissingCharacters();
    void WatchFont(bool watch);
    void OnAtlasRebuilt();

    std::u32string m_Characters;
    std::u32string m_Processed;
    float m_PrintedSize = 24;
    glm::vec2 m_TextSize{0};
    bool m_Fits = true;
    bool m_Processing = false;
    bool m_WatchingFont = false;
    const WrapStyle* m_Style = nullptr;
};

}  // namespace engine
