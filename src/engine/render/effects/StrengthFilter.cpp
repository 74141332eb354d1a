/*
 * Builds the pass for its subclasses from their program and strength; 0 or less adds none.
 */
#include "engine/render/effects/StrengthFilter.h"

namespace engine {

DESCRIBE(StrengthFilter, ImageEffect) {
    FIELD(m_Strength);
}

bool StrengthFilter::GetPass(PostPass& pass) const {
    pass.program = m_Program;
    pass.params = {m_Strength, 0, 0, 0};
    return m_Strength > 0;
}

}  // namespace engine
