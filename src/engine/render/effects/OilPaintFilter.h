#pragma once
#include "engine/render/effects/ImageEffect.h"

namespace engine {

/// Brush strokes: each pixel takes the mean of its calmest neighbourhood.
class OilPaintFilter final : public ImageEffect {
    DESCRIBED(OilPaintFilter);

public:
    /// 0 leaves the picture alone, 1 is the full effect.
    float GetStrength() const { return m_Strength; }
    void SetStrength(float strength) { m_Strength = strength; }

    bool GetPass(PostPass& pass) const override;

private:
    float m_Strength = 1;
};

}  // namespace engine
