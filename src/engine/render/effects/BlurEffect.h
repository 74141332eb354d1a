#pragma once
#include "engine/render/effects/ImageEffect.h"

namespace engine {

/// Softens the picture, for what shows behind a popup or a captured background.
class BlurEffect final : public ImageEffect {
    DESCRIBED(BlurEffect);

public:
    /// In pixels of the view.
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }

    bool GetPass(PostPass& pass) const override;

private:
    float m_Radius = 4;
};

}  // namespace engine
