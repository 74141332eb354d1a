#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "core/validation/ValidationUtility.h"
#include "engine/scene/Component.h"

namespace game {

class CoinPickup;

/// A collectable in the world. While active it is registered with the pickup manager, which collects it when the
/// player touches it and pulls it toward the player under the magnet or the double jump. The object's tag names
/// its pickup definition.
class PickupBase : public engine::Component, public ValidationUtility::IValidatable {
    DESCRIBED(PickupBase);

public:
    enum eBehaviour : int32_t {
        IgnoredByMagnet = 1,
        IgnoredByPickup = 2,
        /// Collecting leaves the object active (a ring keeps its coins).
        DontDisableOnCollect = 4,
        NoCoinRotation = 8,
    };

    /// Throws when a mesh below the object is missing.
    void RunValidation() override;
    void OnCreated() override;
    void OnDestroyed() override {}
    void OnEnabled() override;
    void OnDisabled() override;
    /// Called by the pickup manager after it has collected this object.
    virtual void OnPickup() {}

    /// Moves toward `position`, faster every frame of the pull.
    void Attract(const glm::vec3& position, float strength);

    bool InternalStatic() const { return m_InternalStatic; }
    bool HasBehaviour(int32_t flags) const { return (m_BehaviourFlags & flags) != 0; }

    int32_t m_BehaviourFlags = 0;
    bool m_Static = true;
    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<CoinPickup> m_CoinPickup;
    bool m_AttractMagnet = false;
    bool m_AttractDoubleJump = false;
    bool m_InternalStatic = true;
    float m_Velocity = 0;  // metres per second

private:
    static inline glm::vec3 m_tDirection{0};
};

}  // namespace game
