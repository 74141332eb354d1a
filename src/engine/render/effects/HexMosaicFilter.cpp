#include "engine/render/effects/HexMosaicFilter.h"

namespace engine {

DESCRIBE(HexMosaicFilter, ImageEffect) {
    FIELD(m_Strength);
}

bool HexMosaicFilter::GetPass(PostPass& pass) const {
    pass.program = PostProgram::HexMosaic;
    pass.params = {m_Strength, 0, 0, 0};
    return m_Strength > 0;
}

}  // namespace engine
