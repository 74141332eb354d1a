#include "engine/render/effects/OldMovieFilter.h"

namespace engine {

DESCRIBE(OldMovieFilter, ImageEffect) {
    FIELD(m_Strength);
}

bool OldMovieFilter::GetPass(PostPass& pass) const {
    pass.program = PostProgram::OldMovie;
    pass.params = {m_Strength, 0, 0, 0};
    return m_Strength > 0;
}

}  // namespace engine
