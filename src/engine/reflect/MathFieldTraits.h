#pragma once
// How colours, curves and gradients are written in content files.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

/// A colour as [r, g, b, a] (alpha may be left out), or as "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kKind = FieldKind::Color;
    static void Save(const Color& value, Json& out, SaveContext&);
    static void Load(Color& value, const Json& in, LoadContext& context);
};

/// A curve as {"keys": [[time, value, inTangent, outTangent], ...], "pre": wrap, "post": wrap}; a tangent may be
/// "inf" or "-inf" for a step, and a bare list of keys is a curve with the default wrap modes.
template <>
struct FieldTraits<AnimationCurve> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Save(const AnimationCurve& value, Json& out, SaveContext&);
    static void Load(AnimationCurve& value, const Json& in, LoadContext& context);
};

/// A gradient as {"colors": [[time, colour], ...], "alphas": [[time, alpha], ...], "mode": "Blend"}.
template <>
struct FieldTraits<Gradient> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Save(const Gradient& value, Json& out, SaveContext&);
    static void Load(Gradient& value, const Json& in, LoadContext& context);
};

}  // namespace engine
