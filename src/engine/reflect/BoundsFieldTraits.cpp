/*
 * Writes a box as its center and size and reads it back, leaving the form of the two vectors to
 * the traits of glm::vec3, which get the same context.
 */
#include "engine/reflect/BoundsFieldTraits.h"

#include <fmt/format.h>

#include "engine/json/Json.h"

namespace engine {

void FieldTraits<Bounds>::Save(const Bounds& value, Json& out, SaveContext& context) {
    Json center;
    Json size;
    FieldTraits<glm::vec3>::Save(value.Center(), center, context);
    FieldTraits<glm::vec3>::Save(value.Size(), size, context);
    out = Json::MakeObject();
    out.Set("center", std::move(center));
    out.Set("size", std::move(size));
}

void FieldTraits<Bounds>::Load(Bounds& value, const Json& in, LoadContext& context) {
    // Anything but an object is reported and leaves the box as it was.
    if (!in.IsObject()) {
        context.Error(
            fmt::format("expected a box {{\"center\": [x, y, z], \"size\": [x, y, z]}}, found {}", in.Dump()));
        return;
    }
    // The old box is not consulted: loading only a size moves the center to zero.
    glm::vec3 center(0);
    glm::vec3 size(0);
    if (const Json* member = in.Find("center")) FieldTraits<glm::vec3>::Load(center, *member, context);
    if (const Json* member = in.Find("size")) FieldTraits<glm::vec3>::Load(size, *member, context);
    value = Bounds(center, size);
}

}  // namespace engine
