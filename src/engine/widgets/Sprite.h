#pragma once
#include <memory>
#include <string>

#include "engine/widgets/Widget.h"

namespace engine {

class SpriteAtlas;
struct SpriteData;

/// How a sprite covers its rectangle.
enum class SpriteType : uint8_t { Simple, Sliced, Filled };
/// Mirroring of a sprite's picture.
enum class SpriteFlip : uint8_t { Nothing, Horizontally, Vertically, Both };
/// Which way a filled sprite fills: along an axis, or around the middle (clockwise from the top).
enum class FillDirection : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// A picture from an atlas, by name: drawn whole, sliced (edges kept, middle stretched) or partly filled.
/// A name the atlas lacks is logged once and draws nothing.
class Sprite : public Widget {
    DESCRIBED(Sprite);

public:
    const std::shared_ptr<SpriteAtlas>& GetAtlas() const { return m_Atlas; }
    void SetAtlas(std::shared_ptr<SpriteAtlas> atlas);
    const std::string& GetSpriteName() const { return m_SpriteName; }
    void SetSpriteName(std::string_view name);
    /// The named sprite of the atlas, or none.
    const SpriteData* GetSpriteData() const;

    SpriteType GetSpriteType() const { return m_Type; }
    void SetSpriteType(SpriteType type);
    SpriteFlip GetFlip() const { return m_Flip; }
    void SetFlip(SpriteFlip flip);
    FillDirection GetFillDirection() const { return m_FillDirection; }
    void SetFillDirection(FillDirection direction);
    /// 0 to 1.
    float GetFillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    /// Fills from the other end (or counter-clockwise).
    bool GetInvertFill() const { return m_InvertFill; }
    void SetInvertFill(bool invert);
    /// Sliced sprites may leave their middle out.
    void SetFillCenter(bool fill);
    /// The size of the sprite's picture.
    void MakePixelPerfect();

    const Image* GetMainImage() const override;

protected:
    void OnFill(WidgetGeometry& geometry) override;

    std::shared_ptr<SpriteAtlas> m_Atlas;
    std::string m_SpriteName;
    SpriteType m_Type = SpriteType::Simple;
    SpriteFlip m_Flip = SpriteFlip::Nothing;
    FillDirection m_FillDirection = FillDirection::Radial360;
    float m_FillAmount = 1;
    bool m_InvertFill = false;
    bool m_FillCenter = true;

private:
    void FillSliced(WidgetGeometry& geometry, const SpriteData& sprite, glm::vec4 uv) const;
    void FillFilled(WidgetGeometry& geometry, glm::vec4 uv) const;
};

}  // namespace engine
