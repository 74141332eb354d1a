#pragma once
#include "engine/render/effects/ImageEffect.h"

namespace engine {

/// Old photograph browns.
class SepiaFilter final : public ImageEffect {
    DESCRIBED(SepiaFilter);

public:
    /// 0 leaves the picture alone, 1 is the full effect.
    float GetStrength() const { return m_Strength; }
    void SetStrength(float strength) { m_Strength = strength; }

    bool GetPass(PostPass& pass) const override;

private:
    float m_Strength = 1;
};

}  // namespace engine
