#pragma once
#include <cstdint>
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/scene/SceneObject.h"
#include "trackobjects/base/TrackObjectData.h"

namespace game {

/// An invisible box on the track that the player reacts to by its tag and name: a tutorial zone, a warning that a
/// rail needs a skateboard, a knocker, a tunnel entrance or exit.
class TriggerObjectData : public TrackObjectData {
    DESCRIBED(TriggerObjectData);

public:
    static inline const engine::Vector3 kDefaultTriggerSize{20, 50, 0.1f};
    static constexpr int32_t kTriggersLayer = 14;
    static constexpr int32_t kRespawnZonesLayer = 17;

    /// Width, height and length, centred on the placement point.
    engine::Vector3 size = kDefaultTriggerSize;
    /// Physics layer of the view.
    int32_t layer = 0;
    /// The view's name; the player reads it (a knocker's side, a tunnel's end).
    std::string triggerName;
    std::string tag;

    bool destroyOnBoostEnd() const override { return false; }
    /// The base's mirroring, and a "Left" in the name becomes "Right".
    void MirrorAboutSpline() override;

    // Authoring presets: each makes a new object with the data.
    static TriggerObjectData& CreateDefault();
    static TriggerObjectData& CreateTutorialZone();
    static TriggerObjectData& CreateSkateboardWarning();
    static TriggerObjectData& CreateKnocker(bool moveLeft);
    static TriggerObjectData& CreateTunnelEnterExit(bool isEntrance);

protected:
    template <class T>
    static T& CreatePreset(std::string_view objectName, int32_t physicsLayer, std::string_view presetTag) {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(objectName);
        T& data = *object->template AddComponent<T>();
        data.layer = physicsLayer;
        data.tag = presetTag;
        return data;
    }
};

}  // namespace game
