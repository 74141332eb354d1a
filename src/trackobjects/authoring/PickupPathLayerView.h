#pragma once
#include <vector>

#include "trackobjects/authoring/TrackObjectLayerView.h"

namespace game {

class PickupPathData;

/// The authoring view of a pickup path: previews every pickup of the line and the line itself on the layer's
/// reference track.
class PickupPathLayerView final : public TrackObjectLayerView {
    DESCRIBED(PickupPathLayerView);

public:
    PickupPathData* pathData();

    std::string GetTrackObjectTypeName() const override;
    std::string_view GetExpectedModelType() const override { return {}; }
    std::string_view GetExpectedCollisionType() const override { return {}; }
    void RefreshData() override;
    void GetObjectPosition(engine::Vector3& pos, engine::Quaternion& rot, engine::Vector3& scale) override;
    void DrawVisualisation() override;
    void DrawGizmos(bool selected) override;

    /// Preview pose of each pickup, in the layer's space.
    std::vector<engine::Vector3> targetLayerPos;
    std::vector<engine::Quaternion> targetLayerRot;

private:
    /// The line through the pickups (`withOffsets`) or along the bare spline, in world space.
    std::vector<engine::Vector3> SampleLine(bool withOffsets, int32_t samplesPerMetre);
};

}  // namespace game
