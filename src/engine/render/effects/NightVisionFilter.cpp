#include "engine/render/effects/NightVisionFilter.h"

namespace engine {

DESCRIBE(NightVisionFilter, ImageEffect) {
    FIELD(m_Strength);
}

bool NightVisionFilter::GetPass(PostPass& pass) const {
    pass.program = PostProgram::NightVision;
    pass.params = {m_Strength, 0, 0, 0};
    return m_Strength > 0;
}

}  // namespace engine
