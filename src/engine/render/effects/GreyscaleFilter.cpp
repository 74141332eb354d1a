#include "engine/render/effects/GreyscaleFilter.h"

namespace engine {

DESCRIBE(GreyscaleFilter, ImageEffect) {
    FIELD(m_Strength);
}

bool GreyscaleFilter::GetPass(PostPass& pass) const {
    pass.program = PostProgram::Greyscale;
    pass.params = {m_Strength, 0, 0, 0};
    return m_Strength > 0;
}

}  // namespace engine
