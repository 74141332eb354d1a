#pragma once
#include "trackobjects/authoring/TrackObjectLayerView.h"

namespace game {

/// The authoring view of a grind rail: its name warns when the rail belongs to no contiguous group.
class GrindObjectLayerView final : public TrackObjectLayerView {
    DESCRIBED(GrindObjectLayerView);

public:
    std::string GetTrackObjectTypeName() const override;
    std::string_view GetExpectedModelType() const override { return "GrindObjectModel"; }
    std::string_view GetExpectedCollisionType() const override { return "GrindObjectCollision"; }
};

}  // namespace game
