#pragma once
#include "engine/render/effects/StrengthFilter.h"

namespace engine {

/// Old photograph browns.
class SepiaFilter final : public StrengthFilter {
    DESCRIBED(SepiaFilter);

public:
    SepiaFilter() : StrengthFilter(PostProgram::Sepia) {}
};

}  // namespace engine
