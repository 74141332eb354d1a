#pragma once
#include <string>
#include <vector>

#include "trackobjects/authoring/TrackObjectLayerView.h"

namespace game {

class PlaceholderPickupData;

/// The authoring view of a special-pickup slot: named after its candidates, previewed as the fallback with the
/// candidates stacked above it.
class PlaceholderPickupLayerView final : public TrackObjectLayerView {
    DESCRIBED(PlaceholderPickupLayerView);

public:
    PlaceholderPickupData* placeholderData();

    std::string GetTrackObjectTypeName() const override { return "Placeholder"; }
    std::string_view GetExpectedModelType() const override { return {}; }
    std::string_view GetExpectedCollisionType() const override { return {}; }
    void RefreshName() override;
    void BuildVisualisation() override;

    /// Collects the meshes of each path of `visPaths` loaded in the layer's theme, the i-th one unit above the
    /// origin per index.
    static void BuildPlaceholderPickupMeshVisualiser(MeshVisualiser* visualiser, TrackLayer* parentLayer,
                                                     const std::vector<std::string>& visPaths);
};

}  // namespace game
