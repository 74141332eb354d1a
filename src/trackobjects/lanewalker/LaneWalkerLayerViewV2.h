#pragma once
#include "trackobjects/authoring/TrackObjectLayerView.h"

namespace game {

class LaneWalkerDataV2;

/// Authoring view of a lane walker: the preview stands at the intersection, stretched as the run stretches the
/// collision, and the gizmos show the walk, the activator and the start.
class LaneWalkerLayerViewV2 : public TrackObjectLayerView {
    DESCRIBED(LaneWalkerLayerViewV2);

public:
    static constexpr glm::vec3 kActivatorPlateSize{15, 1, 0.05f};
    static constexpr glm::vec3 kStartBlockSize{1.5f, 10, 0.05f};

    LaneWalkerDataV2* walkerData();

    std::string GetTrackObjectTypeName() const override { return "WalkerV2"; }
    std::string_view GetExpectedModelType() const override { return "LaneWalkerModel"; }
    std::string_view GetExpectedCollisionType() const override { return "TrackObjectCollision"; }
    void GetObjectPosition(engine::Vector3& pos, engine::Quaternion& rot, engine::Vector3& scale) override;
    void DrawGizmos(bool selected) override;

    /// Spline distance of the activator plate; before the start of the spline when negative.
    float ActivatorSplineDistance();
    float StartSplineDistance();
    /// A point `distance` along the layer's spline in the layer's space, carried past either end along the layer's
    /// forward axis.
    static engine::Vector3 PointAlong(const IBakedSpline& spline, float distance);
};

}  // namespace game
