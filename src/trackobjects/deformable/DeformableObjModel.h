#pragma once
#include "trackobjects/base/TrackObjectModel.h"

namespace game {

/// A deformable's model template.
class DeformableObjModel : public TrackObjectModel {
    DESCRIBED(DeformableObjModel);

public:
    /// Bending along a curve is not supported, so there is nothing to change.
    void ChangeMesh() {}
};

}  // namespace game
