#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class TrackBuilder;

/// Development aid placed by hand in a test scene: drives a builder's streaming from its own position, with the
/// builder's ranges set from two radii, and never culls.
class TrackBuilderRangeTester : public engine::Component {
    DESCRIBED(TrackBuilderRangeTester);

public:
    engine::Ref<TrackBuilder> target;
    float objectRadius = 0;  // metres
    float assetRadius = 0;   // metres; clamped to the object radius

    void OnFrame() override;
    /// The tester, the nearest lane point and the two radii around it.
    void DrawGizmos() const;
};

}  // namespace game
