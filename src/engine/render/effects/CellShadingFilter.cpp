#include "engine/render/effects/CellShadingFilter.h"

namespace engine {

DESCRIBE(CellShadingFilter, ImageEffect) {
    FIELD(m_Strength);
}

bool CellShadingFilter::GetPass(PostPass& pass) const {
    pass.program = PostProgram::CellShading;
    pass.params = {m_Strength, 0, 0, 0};
    return m_Strength > 0;
}

}  // namespace engine
