#pragma once
#include "engine/render/effects/StrengthFilter.h"

namespace engine {

/// A television of the arcades: scan lines, a curved glass and a dark rim.
class ArcadeScreenFilter final : public StrengthFilter {
    DESCRIBED(ArcadeScreenFilter);

public:
    ArcadeScreenFilter() : StrengthFilter(PostProgram::ArcadeScreen) {}
};

}  // namespace engine
