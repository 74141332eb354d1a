#pragma once
#include "trackobjects/authoring/TrackObjectLayerView.h"

namespace game {

/// The authoring view of a deformable object.
class DeformableObjLayerView final : public TrackObjectLayerView {
    DESCRIBED(DeformableObjLayerView);

public:
    std::string GetTrackObjectTypeName() const override { return "DeformObj"; }
};

}  // namespace game
