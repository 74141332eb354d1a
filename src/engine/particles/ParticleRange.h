#pragma once
#include "engine/math/Color.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

class Random;

/// A start value: a constant when both ends are equal, else drawn evenly between them for each particle.
struct ParticleRange {
    float min = 0;
    float max = 0;

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads as a number
    constexpr ParticleRange(float low, float high) : min(low), max(high) {}

    float Draw(Random& random) const;
    bool operator==(const ParticleRange&) const = default;
};

/// A start colour: constant, or blended by an even draw between two.
struct ParticleColorRange {
    Color min = Color::kWhite;
    Color max = Color::kWhite;

    constexpr ParticleColorRange() = default;
    constexpr ParticleColorRange(const Color& color) : min(color), max(color) {}  // NOLINT: as ParticleRange
    constexpr ParticleColorRange(const Color& low, const Color& high) : min(low), max(high) {}

    Color Draw(Random& random) const;
    bool operator==(const ParticleColorRange&) const = default;
};

/// A number for a constant, or [min, max].
template <>
struct FieldTraits<ParticleRange> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Save(const ParticleRange& value, Json& out, SaveContext& context);
    static void Load(ParticleRange& value, const Json& in, LoadContext& context);
};

/// A colour for a constant, or {"min": colour, "max": colour}.
template <>
struct FieldTraits<ParticleColorRange> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Save(const ParticleColorRange& value, Json& out, SaveContext& context);
    static void Load(ParticleColorRange& value, const Json& in, LoadContext& context);
};

}  // namespace engine
