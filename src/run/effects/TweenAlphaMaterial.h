#pragma once
#include <memory>

#include "engine/widgets/Tween.h"

namespace engine {
class Material;
}

namespace game {

/// Fades the alpha of a material's colour, keeping its red, green and blue.
class TweenAlphaMaterial final : public engine::Tween {
    DESCRIBED(TweenAlphaMaterial);

public:
    /// The colour's alpha; 1 without a material.
    float GetValue() const;
    void SetValue(float value);
    void SetStartToCurrentValue() override { from = GetValue(); }
    void SetEndToCurrentValue() override { to = GetValue(); }

    std::shared_ptr<engine::Material> m_Material;
    float from = 1;
    float to = 1;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace game
