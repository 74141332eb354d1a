#pragma once
#include "engine/render/effects/StrengthFilter.h"

namespace engine {

/// Brush strokes: each pixel takes the mean of its calmest neighbourhood.
class OilPaintFilter final : public StrengthFilter {
    DESCRIBED(OilPaintFilter);

public:
    OilPaintFilter() : StrengthFilter(PostProgram::OilPaint) {}
};

}  // namespace engine
