#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace game {

/// Authoring aid beside a kit spline: draws its baked copy (a line when it is straight) over it, and checks that
/// the kit's distance and tf conversions undo each other.
class BakedSplineTests final : public engine::Component {
    DESCRIBED(BakedSplineTests);

public:
    void OnFrame() override;
    /// Debug lines of the baked copy and, with `nearestTest`, of the nearest points to it.
    void DrawGizmos() const;

    bool ShowGizmos = true;
    bool UseStraightLineOptimisations = true;
    engine::Ref<engine::Transform> nearestTest;
    float t = 0;

    // Shown in the inspector.
    float distanceToT = 0;
    float distanceFromT = 0;
    bool isStraight = false;
};

}  // namespace game
