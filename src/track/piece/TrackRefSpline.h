#pragma once
#include <memory>

#include "spline/kit/SplineTBase.h"

namespace game {

class IBakedSpline;
class TrackBase;
class TrackRefBase;

/// A lane or alignment spline of a piece's reference geometry; its owner is the reference that holds it.
class TrackRefSpline : public SplineTBase<TrackRefBase> {
    DESCRIBED(TrackRefSpline);

public:
    /// A new object "TrackRefSpline": open, oriented by its control points, granularity 3.
    static TrackRefSpline& Create();
    /// The same with the settings of `takeOptionsFrom`, when there is one.
    static TrackRefSpline& Create(const engine::KitSpline* takeOptionsFrom);
    /// Straight along +z from (0, 0, 0) to (0, 0, 10).
    static TrackRefSpline& CreateDefault();

    TrackRefBase* GetTrackReference() const;
    /// The live piece whose instance holds this spline, or null.
    TrackBase* GetTrackInstance() const;
    /// The baked copy that the piece owning this spline's reference caches, or null when no built piece owns it.
    std::shared_ptr<IBakedSpline> GetCachedFromTrack();
};

}  // namespace game
