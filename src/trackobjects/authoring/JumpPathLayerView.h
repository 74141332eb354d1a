#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/containers/OrderedMap.h"
#include "trackobjects/authoring/TrackObjectLayerView.h"

namespace game {

class JumpPathData;

/// The authoring view of a jump arc: previews the pickups along the arc jumped at a chosen speed, and draws the
/// arcs of the slowest and fastest runs beside it.
class JumpPathLayerView final : public TrackObjectLayerView {
    DESCRIBED(JumpPathLayerView);

public:
    /// Where between the slowest and fastest speed the preview is jumped.
    static float& viewVelocityPercentage();
    /// The coin jump's upgrade level whose pickups the preview shows.
    static int32_t& viewCoinJumpUpgradeLevel();

    JumpPathData* jumpData();

    std::string GetTrackObjectTypeName() const override;
    void BuildVisualisation() override;
    void DestroyVisualisation() override;
    void DrawVisualisation() override;
    void DrawGizmos(bool selected) override;

    /// The speed the preview is jumped at, metres per second.
    float PreviewSpeed();
    /// The arc at `speed` on the data's spline, in the layer's space.
    void CalcArc(float speed, std::vector<engine::Vector3>& positions, std::vector<engine::Quaternion>& rotations);

    /// The special-pickup candidates shown at a coin jump's end.
    MeshVisualiser placeholderPickupVisualiser;
    /// A preview per pickup model of the coin jump.
    engine::OrderedMap<std::string, std::unique_ptr<MeshVisualiser>> pickupVisualisers;

private:
    void DrawPreview(const glm::vec4* gizmoColour);
};

}  // namespace game
