/*
 * Turns threshold and intensity into a bloom pass; an intensity of 0 or less adds none.
 */
#include "engine/render/effects/Bloom.h"

namespace engine {

DESCRIBE(Bloom, ImageEffect) {
    FIELD(m_Threshold);
    FIELD(m_Intensity);
}

bool Bloom::GetPass(PostPass& pass) const {
    if (m_Intensity <= 0) return false;
    pass.program = PostProgram::Bloom;
    pass.params = {m_Threshold, m_Intensity, 0, 0};
    return true;
}

}  // namespace engine
