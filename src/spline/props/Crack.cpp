/*
 * Each enable draws one scale for all three axes and one roll, and overwrites the local scale and
 * rotation, so repeated enables do not accumulate.
 */
#include "spline/props/Crack.h"

#include "engine/math/Quaternions.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"

namespace game {

DESCRIBE(Crack, engine::Component) {}

void Crack::OnEnabled() {
    engine::Random& random = engine::Random::Global();
    const float scale = random.Range(kMinScale, kMaxScale);
    const float roll = random.Range(0.0f, 360.0f);
    GetTransform().SetLocalScale(glm::vec3(scale));
    GetTransform().SetLocalRotation(engine::Quaternions::Euler(0, 180, roll));
}

}  // namespace game
