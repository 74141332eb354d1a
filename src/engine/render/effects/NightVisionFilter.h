#pragma once
#include "engine/render/effects/StrengthFilter.h"

namespace engine {

/// Green, amplified and grainy, as through night goggles.
class NightVisionFilter final : public StrengthFilter {
    DESCRIBED(NightVisionFilter);

public:
    NightVisionFilter() : StrengthFilter(PostProgram::NightVision) {}
};

}  // namespace engine
