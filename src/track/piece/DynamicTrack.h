#pragma once
#include "engine/scene/Ref.h"
#include "engine/splines/KitSpline.h"
#include "track/piece/TrackBase.h"

namespace game {

/// A piece whose instance is bent along its own path spline; the path's length is the piece's length.
class DynamicTrack : public TrackBase {
    DESCRIBED(DynamicTrack);

public:
    /// The path the instance is bent along.
    engine::Ref<engine::KitSpline> dynamicPath;

    /// The path's length, 0 without a path.
    float GetPathLength() const;
};

}  // namespace game
