#pragma once
#include "engine/render/effects/StrengthFilter.h"

namespace engine {

/// Colour drained to luminance.
class GreyscaleFilter final : public StrengthFilter {
    DESCRIBED(GreyscaleFilter);

public:
    GreyscaleFilter() : StrengthFilter(PostProgram::Greyscale) {}
};

}  // namespace engine
