#include "engine/render/effects/OilPaintFilter.h"

namespace engine {

DESCRIBE(OilPaintFilter, ImageEffect) {
    FIELD(m_Strength);
}

bool OilPaintFilter::GetPass(PostPass& pass) const {
    pass.program = PostProgram::OilPaint;
    pass.params = {m_Strength, 0, 0, 0};
    return m_Strength > 0;
}

}  // namespace engine
