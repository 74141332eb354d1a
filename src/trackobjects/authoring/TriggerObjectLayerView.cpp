/*
 * Names a trigger's object after the trigger and draws its volume as a wire box. Both overrides
 * reach the data through triggerData(), which narrows what the base view serves, and add nothing
 * of their own when that is not trigger data.
 */
#include "trackobjects/authoring/TriggerObjectLayerView.h"

#include "engine/math/Matrices.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "track/system/TrackSystemHelper.h"
#include "trackobjects/trigger/TriggerObjectData.h"

namespace game {

DESCRIBE(TriggerObjectLayerView, TrackObjectLayerView) {}

namespace {

constexpr glm::vec4 kTriggerColour{0, 1, 0, 1};

}  // namespace

TriggerObjectData* TriggerObjectLayerView::triggerData() {
    return dynamic_cast<TriggerObjectData*>(data());
}

void TriggerObjectLayerView::RefreshName() {
    const TriggerObjectData* trigger = triggerData();
    if (trigger == nullptr) return;
    GetSceneObject().SetName(GetLayerPrefixName() +
                             (trigger->triggerName.empty() ? " !!! UNNAMED !!!" : " " + trigger->triggerName));
}

void TriggerObjectLayerView::DrawGizmos(bool selected) {
    TrackObjectLayerView::DrawGizmos(selected);
    const TriggerObjectData* trigger = triggerData();
    // The base gizmos are already drawn by now, so this check holds back only the box.
    if (*TrackSystemHelper::hideTrackGizmos || trigger == nullptr) return;
    engine::Vector3 pos;
    engine::Quaternion rot;
    engine::Vector3 scale;
    GetObjectPosition(pos, rot, scale);
    const engine::Matrix4 at = engine::Matrices::TRS(pos, rot, scale);
    // The box is centred on the pose, so a size of (2, 4, 6) gives corners at ±1, ±2 and ±3.
    const engine::Vector3 h = trigger->size * 0.5f;
    engine::Gizmos::SetColor(kTriggerColour);
    for (int i = 0; i < 8; ++i) {
        for (int bit : {1, 2, 4}) {
            // Bits 1, 2 and 4 of a corner's index choose the sign of x, y and z. An edge joins two
            // corners that differ in one bit and is drawn from the one with the bit clear: corner
            // 0 starts three edges, corner 7 none, 12 in all.
            if ((i & bit) != 0) continue;
            const auto corner = [&](int c) {
                return engine::Vector3(
                    at * engine::Vector4((c & 1) ? h.x : -h.x, (c & 2) ? h.y : -h.y, (c & 4) ? h.z : -h.z, 1));
            };
            engine::Gizmos::DrawLine(corner(i), corner(i | bit));
        }
    }
}

}  // namespace game
