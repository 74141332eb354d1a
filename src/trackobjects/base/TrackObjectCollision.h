#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/validation/ValidationUtility.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

/// The crash cut-scene an obstacle plays when it stops the player.
enum class eCollisionCutsceneType : int32_t { None = 0, Wall = 1, Car = 2, Train = 3, Hurdle = 4 };

/// Which crash cut-scene a collision plays and where it is anchored.
struct CollisionCutsceneInfo {
    DESCRIBED_RECORD(CollisionCutsceneInfo);

public:
    eCollisionCutsceneType type = eCollisionCutsceneType::None;
    /// Inside the collision template.
    engine::Ref<engine::Transform> marker;
};

/// The root of a pooled collision template. Its colliders are renamed after the object's contiguous group on every
/// take, which is how the player tells one chain of grind rails from the next.
class TrackObjectCollision : public engine::Component, public ValidationUtility::IValidatable {
    DESCRIBED(TrackObjectCollision);

public:
    static constexpr std::string_view kGrindGroupPrefix = "Grind:";
    static constexpr std::string_view kPreserveColliderNamesToolTip =
        "This assumes the object won't be grindable as it stops the grind groups working on this object, so you "
        "won't build up your grind multiplier. But is useful for some special colliders";

    CollisionCutsceneInfo cutsceneInfo;
    /// Reported to analytics when this collision kills the player.
    std::string metricDeathName;
    /// The streaming never renames these colliders.
    bool preserveColliderNames = false;

    /// Every collider of the template, inactive ones included, as the component was created or first renamed.
    const std::vector<engine::Ref<engine::Collider>>& colliders() const { return m_Colliders; }
    const std::vector<std::string>& defaultColliderNames() const { return m_DefaultColliderNames; }

    void OnCreated() override;
    /// Names every collider "Grind:" + `name`; an empty name restores the authored names.
    void SetGrindGroup(std::string_view name);
    /// The authored names back, unless they are preserved.
    void ResetColliderNames();
    /// The group a collider was named after, or none when it is not a grind collider.
    static std::optional<std::string> FindGrindGroup(const engine::Collider& collider);

    void RunValidation() override;

private:
    void CollectColliders();

    std::vector<engine::Ref<engine::Collider>> m_Colliders;
    std::vector<std::string> m_DefaultColliderNames;
    bool m_CollidersCollected = false;
};

}  // namespace game
