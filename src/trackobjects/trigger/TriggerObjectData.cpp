/*
 * Builds preset trigger objects and mirrors trigger data. The presets go through CreatePreset,
 * which makes the scene object and sets its layer and tag; size and triggerName keep their
 * defaults unless a preset overwrites them afterwards.
 */
#include "trackobjects/trigger/TriggerObjectData.h"

#include "engine/scene/SceneObject.h"
#include "track/system/TrackSystemHelper.h"

namespace game {

DESCRIBE(TriggerObjectData, TrackObjectData) {
    FIELD(size);
    FIELD(layer);
    FIELD(triggerName);
    FIELD(tag);
}

TriggerObjectData& TriggerObjectData::CreateDefault() {
    return CreatePreset<TriggerObjectData>("Trigger UNNAMED", kTriggersLayer, "");
}

TriggerObjectData& TriggerObjectData::CreateTutorialZone() {
    return CreatePreset<TriggerObjectData>("Tutorial UNNAMED", kTriggersLayer, "Trigger_Tutorial");
}

TriggerObjectData& TriggerObjectData::CreateSkateboardWarning() {
    return CreatePreset<TriggerObjectData>("GrindAlert UNNAMED", kTriggersLayer, "Trigger_GrindRail");
}

TriggerObjectData& TriggerObjectData::CreateKnocker(bool moveLeft) {
    TriggerObjectData& data = CreatePreset<TriggerObjectData>("GrindAlert UNNAMED", kTriggersLayer, "Trigger_Knocker");
    data.triggerName = std::string("Knocker ") + (moveLeft ? "Left" : "Right");
    data.size = engine::Vector3(3, 50, 0.5f);
    return data;
}

TriggerObjectData& TriggerObjectData::CreateTunnelEnterExit(bool isEntrance) {
    TriggerObjectData& data = CreatePreset<TriggerObjectData>("GrindAlert UNNAMED", kTriggersLayer, "Trigger_Tunnel");
    data.triggerName = std::string("TriggerTunnel") + (isEntrance ? "Enter" : "Exit");
    data.size = isEntrance ? engine::Vector3(10, 4, 4) : engine::Vector3(10, 4, 1);
    // The box is centred on its placement point, so lifting it by half its height of 4 makes it
    // span 0 to 4 instead of -2 to 2.
    data.splineOffsetPos(engine::Vector2(0, 2));
    return data;
}

void TriggerObjectData::MirrorAboutSpline() {
    TrackObjectData::MirrorAboutSpline();
    std::string mirrored;
    // The result goes into a separate string, so when the attempt fails the name stays as it was.
    if (TrackSystemHelper::TryMirrorAssetPath(triggerName, mirrored)) triggerName = mirrored;
}

}  // namespace game
