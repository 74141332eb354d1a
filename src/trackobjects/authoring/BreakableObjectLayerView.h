#pragma once
#include <cstdint>

#include "trackobjects/authoring/TrackObjectLayerView.h"

namespace game {

/// The authoring view of a breakable: previews the model's intact or broken part.
class BreakableObjectLayerView final : public TrackObjectLayerView {
    DESCRIBED(BreakableObjectLayerView);

public:
    enum class VisualisationState : int32_t { Original = 0, Broken = 1 };

    /// Which part every breakable previews.
    static VisualisationState& visualiseState();

    std::string GetTrackObjectTypeName() const override { return "Break"; }
    std::string_view GetExpectedModelType() const override { return "BreakableObjectModel"; }
    std::string_view GetExpectedCollisionType() const override { return "BreakableObjectCollision"; }
    PathAttrib GetModelTemplatePathAttrib() const override { return {"Templates/Obstacles", ".template"}; }
    void BuildVisualisation() override;
};

}  // namespace game
