#pragma once
#include "engine/render/effects/ImageEffect.h"

namespace engine {

/// A full-screen filter whose only setting is how strongly it applies; each kind names its program.
class StrengthFilter : public ImageEffect {
    DESCRIBED(StrengthFilter);

public:
    /// 0 leaves the picture alone, 1 is the full effect.
    float GetStrength() const { return m_Strength; }
    void SetStrength(float strength) { m_Strength = strength; }

    bool GetPass(PostPass& pass) const final;

protected:
    explicit StrengthFilter(PostProgram program) : m_Program(program) {}

private:
    PostProgram m_Program;
    float m_Strength = 1;
};

}  // namespace engine
