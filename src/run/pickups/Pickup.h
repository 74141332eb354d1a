#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/reflect/Describe.h"
#include "engine/scene/Ref.h"
#include "run/audio/AudioPoolClip.h"
#include "run/pickups/ePickups.h"
#include "trackobjects/placeholder/PlaceholderPickupMgr.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

/// One pickup definition, authored in the pickup manager's list: what collecting an object tagged `m_Name` does.
class Pickup {
    DESCRIBED_RECORD(Pickup);

public:
    enum eFlags : int32_t {
        /// The kind takes part in special-pickup rationing.
        PlaceholderPickup = 1,
        /// Collecting it has no effect.
        SkateboardPowerup = 2,
    };

    /// Whether every given bit is set.
    bool HasFlags(int32_t flags) const { return (m_Flags & flags) == flags; }

    std::string m_Name;
    ePickups m_Type = ePickups::None;
    int32_t m_Flags = 0;
    int32_t m_Value = 0;  ///< coins granted by a `Coin`
    /// A one-off: collecting sends "PickupCollect_" + kind to the player instead of starting a power.
    bool m_Collect = false;
    float m_Duration = 0;         ///< seconds; 0 means no power
    float m_UpgradeDuration = 0;  ///< seconds added per upgrade level
    float m_CoolDown = 0;         ///< seconds after the power ends during which its bit stays set
    /// Collecting again while running adds the new duration instead of restarting it.
    bool m_AddTime = false;
    /// The kind's rationing rules and model path, used with the `PlaceholderPickup` flag.
    PlaceholderPickupMgr::PickupData m_PlaceholderPickupData;
    /// The pickup sound rises in pitch for quick successive pickups.
    bool m_PitchChange = false;
    /// Played through the sound pool on collection.
    AudioPoolClip m_AudioOnPickedUp;
    /// Played for the rest of the power once the pickup sound has finished.
    AudioPoolClip m_AudioLoop;
    /// Templates with a particle system: the one-off effect, and the one that runs while the power runs.
    engine::Ref<engine::SceneObject> m_EffectOnPickedUp;
    engine::Ref<engine::SceneObject> m_EffectLooping;
};

}  // namespace game
