#pragma once
#include "trackobjects/authoring/TrackObjectLayerView.h"

namespace game {

class DeformableObjData;

/// The authoring view of a deformable object.
class DeformableObjLayerView final : public TrackObjectLayerView {
    DESCRIBED(DeformableObjLayerView);

public:
    DeformableObjData* deformData();
    std::string GetTrackObjectTypeName() const override { return "DeformObj"; }
};

}  // namespace game
