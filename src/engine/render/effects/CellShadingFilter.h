#pragma once
#include "engine/render/effects/StrengthFilter.h"

namespace engine {

/// Banded colours and dark outlines, like a cartoon.
class CellShadingFilter final : public StrengthFilter {
    DESCRIBED(CellShadingFilter);

public:
    CellShadingFilter() : StrengthFilter(PostProgram::CellShading) {}
};

}  // namespace engine
