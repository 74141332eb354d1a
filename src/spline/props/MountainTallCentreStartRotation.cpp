/*
 * On creation the object gets a whole-degree heading, drawn from an integer range, and a y scale
 * between 0.6 and 1, while its x and z scales are set to 1.
 */
#include "spline/props/MountainTallCentreStartRotation.h"

#include "engine/math/Quaternions.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"

namespace game {

DESCRIBE(MountainTallCentreStartRotation, engine::Component) {}

void MountainTallCentreStartRotation::OnCreated() {
    constexpr int kDegrees = 360;
    engine::Random& random = engine::Random::Global();
    const auto heading = static_cast<float>(random.Range(0, kDegrees));
    GetTransform().SetRotation(engine::Quaternions::Euler(0, heading, 0));
    GetTransform().SetLocalScale({1, random.Range(kMinHeight, 1.0f), 1});
}

}  // namespace game
