/*
 * Passes the radius on as a blur pass, which is dropped at 0 or less.
 */
#include "engine/render/effects/BlurEffect.h"

namespace engine {

DESCRIBE(BlurEffect, ImageEffect) {
    FIELD(m_Radius);
}

bool BlurEffect::GetPass(PostPass& pass) const {
    pass.program = PostProgram::Blur;
    pass.params = {m_Radius, 0, 0, 0};
    return m_Radius > 0;
}

}  // namespace engine
