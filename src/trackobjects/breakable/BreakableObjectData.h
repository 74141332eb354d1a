#pragma once
#include "trackobjects/base/TrackObjectData.h"

namespace game {

/// An obstacle that shatters on contact. It adds nothing to the placement; it only insists on its templates.
class BreakableObjectData : public TrackObjectData {
    DESCRIBED(BreakableObjectData);

public:
    void MirrorAboutSpline() override { TrackObjectData::MirrorAboutSpline(); }
    /// Needs both a model and a collision path.
    void RunValidation() override;
};

}  // namespace game
