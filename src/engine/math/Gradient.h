#pragma once
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// A colour key of a `Gradient`: the colour's red, green and blue at a time in [0, 1] (its alpha is unused).
struct GradientColorKey {
    Color color;
    float time = 0;
};

/// An alpha key of a `Gradient`.
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

/// Colour over a time from 0 to 1, from colour keys and separate alpha keys, each kept sorted by time.
class Gradient {
public:
    enum class Mode { Blend, Fixed };

    /// White and opaque throughout.
    Gradient() = default;

    /// Replaces the keys; each list is sorted by time. Empty lists mean white and opaque.
    void SetKeys(const std::vector<GradientColorKey>& colorKeys, const std::vector<GradientAlphaKey>& alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return m_ColorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return m_AlphaKeys; }

    Mode GetMode() const { return m_Mode; }
    /// Blend interpolates between keys; Fixed gives each key's value from the previous key's time up to its own.
    void SetMode(Mode mode) { m_Mode = mode; }

    /// The colour at `time`; before the first key and after the last the end keys hold.
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> m_ColorKeys;
    std::vector<GradientAlphaKey> m_AlphaKeys;
    Mode m_Mode = Mode::Blend;
};

}  // namespace engine
