/*
 * Draws start values for particles and converts their ranges to and from JSON. Equal ends make a
 * constant, which uses up no random number and is saved in the short form; Load accepts either
 * form.
 */
#include "engine/particles/ParticleRange.h"

#include "engine/math/Random.h"

namespace engine {

float ParticleRange::Draw(Random& random) const {
    // A constant draws nothing, so that changing another value's range leaves this sequence alone.
    return min == max ? min : random.Range(min, max);
}

Color ParticleColorRange::Draw(Random& random) const {
    // One draw sets the blend for the whole colour, so the result lies on the line between the two
    // ends.
    return min == max ? min : Color::Lerp(min, max, random.Value());
}

void FieldTraits<ParticleRange>::Save(const ParticleRange& value, Json& out, SaveContext&) {
    if (value.min == value.max) {
        out = static_cast<double>(value.min);
        return;
    }
    // A range from 1 to 3 becomes [1, 3], while 2 to 2 was written above as plain 2.
    out = Json::MakeArray();
    out.Push(static_cast<double>(value.min));
    out.Push(static_cast<double>(value.max));
}

void FieldTraits<ParticleRange>::Load(ParticleRange& value, const Json& in, LoadContext& context) {
    if (in.IsNumber()) {
        value = ParticleRange(static_cast<float>(in.AsDouble()));
        return;
    }
    // A malformed value is reported and leaves the old range in place. The ends are not sorted:
    // [5, 2] loads as min 5 and max 2.
    if (!in.IsArray() || in.Size() != 2 || !in[0].IsNumber() || !in[1].IsNumber()) {
        context.Error("expected a number or [min, max]");
        return;
    }
    value = ParticleRange(static_cast<float>(in[0].AsDouble()), static_cast<float>(in[1].AsDouble()));
}

void FieldTraits<ParticleColorRange>::Save(const ParticleColorRange& value, Json& out, SaveContext& context) {
    if (value.min == value.max) {
        FieldTraits<Color>::Save(value.min, out, context);
        return;
    }
    Json low, high;
    FieldTraits<Color>::Save(value.min, low, context);
    FieldTraits<Color>::Save(value.max, high, context);
    out = Json::MakeObject();
    out.Set("min", std::move(low));
    out.Set("max", std::move(high));
}

void FieldTraits<ParticleColorRange>::Load(ParticleColorRange& value, const Json& in, LoadContext& context) {
    // An object means the two-ended form; whatever else comes is read as one colour for both ends.
    if (!in.IsObject()) {
        Color color = Color::kWhite;
        FieldTraits<Color>::Load(color, in, context);
        value = ParticleColorRange(color);
        return;
    }
    const Json* low = in.Find("min");
    const Json* high = in.Find("max");
    if (!low || !high) {
        context.Error("expected a colour or {\"min\": colour, \"max\": colour}");
        return;
    }
    FieldTraits<Color>::Load(value.min, *low, context);
    FieldTraits<Color>::Load(value.max, *high, context);
}

}  // namespace engine
