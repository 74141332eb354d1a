#pragma once
#include <memory>

#include "spline/kit/SplineTBase.h"

namespace game {

class IBakedSpline;
class TrackRefBase;

/// A lane or alignment spline of a piece's reference geometry; its owner is the reference that holds it.
class TrackRefSpline : public SplineTBase<TrackRefBase> {
    DESCRIBED(TrackRefSpline);

public:
    /// The baked copy that the piece owning this spline's reference caches, or null when no built piece owns it.
    std::shared_ptr<IBakedSpline> GetCachedFromTrack();
};

}  // namespace game
