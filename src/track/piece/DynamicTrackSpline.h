#pragma once
#include "spline/kit/SplineTBase.h"

namespace engine {
class KitSpline;
}

namespace game {

class DynamicTrack;

/// The path of a dynamic piece. It is sampled when the piece builds its instance, never on start.
class DynamicTrackSpline : public SplineTBase<DynamicTrack> {
    DESCRIBED(DynamicTrackSpline);

public:
    void OnStarted() override {}

    /// A new object "DynamicTrackSpline" carrying the component.
    static DynamicTrackSpline& Create();
    /// The same with the settings of `takeOptionsFrom`, when there is one.
    static DynamicTrackSpline& Create(const engine::KitSpline* takeOptionsFrom);
    /// Open, oriented by its control points, from (0, 0, 0) to (0, 0, 10).
    static DynamicTrackSpline& CreateDefault();
};

}  // namespace game
