#pragma once
#include "engine/render/effects/ImageEffect.h"

namespace engine {

/// A flickering film: sepia, grain, scratches and a vignette.
class OldMovieFilter final : public ImageEffect {
    DESCRIBED(OldMovieFilter);

public:
    /// 0 leaves the picture alone, 1 is the full effect.
    float GetStrength() const { return m_Strength; }
    void SetStrength(float strength) { m_Strength = strength; }

    bool GetPass(PostPass& pass) const override;

private:
    float m_Strength = 1;
};

}  // namespace engine
