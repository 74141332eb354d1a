/*
 * Exposes the carriage length as a field and draws it as a line through the template's position.
 */
#include "trackobjects/sidepopper/SidePopperCollision.h"

#include "engine/math/MathTypes.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/Transform.h"

namespace game {

DESCRIBE(SidePopperCollision, TrackObjectCollision) {
    FIELD(length);
}

void SidePopperCollision::DrawGizmos(bool selected) const {
    engine::Gizmos::SetColor(selected ? glm::vec4(0.1f, 0.1f, 1, 1) : glm::vec4(0.5f, 0.5f, 0.5f, 1));
    // Half the length goes each way, so a length of 4 reaches 2 metres to either side.
    const engine::Vector3 half = GetTransform().TransformDirection(engine::Vector3(0, 0, length * 0.5f));
    const engine::Vector3 centre = GetTransform().GetPosition();
    engine::Gizmos::DrawLine(centre - half, centre + half);
}

}  // namespace game
