#pragma once

#include "engine/reflect/Enum.h"

namespace game {

/// Marks an enumeration field to be edited as a set of flags.
struct EnumFlagsAttribute {
    explicit EnumFlagsAttribute(const engine::EnumInfo* type) : propType(type) {}

    /// The enumeration whose names the editor offers.
    const engine::EnumInfo* propType;
};

}  // namespace game
