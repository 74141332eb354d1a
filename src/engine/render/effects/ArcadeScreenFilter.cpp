#include "engine/render/effects/ArcadeScreenFilter.h"

namespace engine {

DESCRIBE(ArcadeScreenFilter, ImageEffect) {
    FIELD(m_Strength);
}

bool ArcadeScreenFilter::GetPass(PostPass& pass) const {
    pass.program = PostProgram::ArcadeScreen;
    pass.params = {m_Strength, 0, 0, 0};
    return m_Strength > 0;
}

}  // namespace engine
