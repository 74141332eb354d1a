#pragma once
#include "engine/render/effects/ImageEffect.h"

namespace engine {

/// Makes bright parts glow: what is brighter than the threshold is blurred and added back, times the intensity.
class Bloom final : public ImageEffect {
    DESCRIBED(Bloom);

public:
    float GetThreshold() const { return m_Threshold; }
    void SetThreshold(float threshold) { m_Threshold = threshold; }
    float GetIntensity() const { return m_Intensity; }
    void SetIntensity(float intensity) { m_Intensity = intensity; }

    bool GetPass(PostPass& pass) const override;

private:
    float m_Threshold = 0.8f;  // luminance, 0 to 1
    float m_Intensity = 0.6f;
};

}  // namespace engine
