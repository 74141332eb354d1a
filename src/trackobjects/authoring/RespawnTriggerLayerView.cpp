/*
 * Adds a green wire sphere of radius 1 to the base trigger's gizmos.
 */
#include "trackobjects/authoring/RespawnTriggerLayerView.h"

#include "engine/render/Gizmos.h"
#include "engine/scene/Transform.h"
#include "track/system/TrackSystemHelper.h"

namespace game {

DESCRIBE(RespawnTriggerLayerView, TriggerObjectLayerView) {}

void RespawnTriggerLayerView::DrawGizmos(bool selected) {
    // Runs before the hide test, so that test governs only the sphere below.
    TriggerObjectLayerView::DrawGizmos(selected);
    if (*TrackSystemHelper::hideTrackGizmos) return;
    engine::Gizmos::SetColor(glm::vec4(0, 1, 0, 1));
    engine::Gizmos::DrawWireSphere(GetTransform().GetPosition(), 1.0f);
}

}  // namespace game
