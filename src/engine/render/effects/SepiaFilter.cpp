#include "engine/render/effects/SepiaFilter.h"

namespace engine {

DESCRIBE(SepiaFilter, ImageEffect) {
    FIELD(m_Strength);
}

bool SepiaFilter::GetPass(PostPass& pass) const {
    pass.program = PostProgram::Sepia;
    pass.params = {m_Strength, 0, 0, 0};
    return m_Strength > 0;
}

}  // namespace engine
