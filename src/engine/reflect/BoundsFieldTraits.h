#pragma once
// How boxes are written in content files.
#include "engine/math/Bounds.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

/// A box as {"center": [x, y, z], "size": [x, y, z]}; a missing member is zero.
template <>
struct FieldTraits<Bounds> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Save(const Bounds& value, Json& out, SaveContext& context);
    static void Load(Bounds& value, const Json& in, LoadContext& context);
};

}  // namespace engine
