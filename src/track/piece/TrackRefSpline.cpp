/*
 * Builds the splines of a piece's reference geometry and finds the way back from a spline to its
 * piece. The plain Create sets the defaults, and the other two factories start from it. The
 * getters follow the owner links from spline to reference to piece.
 */
#include "track/piece/TrackRefSpline.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/kit/KitSpline_CopyProperties.h"
#include "track/piece/TrackBase.h"
#include "track/piece/TrackRefBase.h"

namespace game {

DESCRIBE(TrackRefSpline, engine::KitSpline) {
    FIELD(owner);
}

namespace {

constexpr int kRefSplineGranularity = 3;

}  // namespace

TrackRefSpline& TrackRefSpline::Create() {
    TrackRefSpline& spline = *engine::SceneObject::Create("TrackRefSpline")->AddComponent<TrackRefSpline>();
    spline.SetClosed(false);
    spline.SetOrientation(engine::KitSplineOrientation::ControlPoints);
    spline.SetGranularity(kRefSplineGranularity);
    return spline;
}

TrackRefSpline& TrackRefSpline::Create(const engine::KitSpline* takeOptionsFrom) {
    TrackRefSpline& spline = Create();
    // Runs after the defaults are set, so a setting it copies replaces the default; a null source
    // leaves the defaults standing.
    if (takeOptionsFrom != nullptr) KitSpline_CopyProperties::CopyPropertiesFrom(spline, *takeOptionsFrom, true);
    return spline;
}

TrackRefSpline& TrackRefSpline::CreateDefault() {
    TrackRefSpline& spline = Create();
    for (float z : {0.0f, 10.0f}) {
        engine::Ref<engine::SceneObject> cp =
            engine::SceneObject::Create("CP", engine::Ref<engine::SceneObject>(&spline.GetSceneObject()));
        cp->AddComponent<engine::KitSplineControlPoint>();
        cp->GetTransform().SetLocalPosition(engine::Vector3(0, 0, z));
    }
    return spline;
}

TrackRefBase* TrackRefSpline::GetTrackReference() const {
    return owner.Get();
}

// Follows two links and gives null when either is unset. Unlike GetCachedFromTrack, it does not
// ask whether the piece has an instance.
TrackBase* TrackRefSpline::GetTrackInstance() const {
    const TrackRefBase* reference = owner.Get();
    return reference != nullptr ? reference->owner.Get() : nullptr;
}

std::shared_ptr<IBakedSpline> TrackRefSpline::GetCachedFromTrack() {
    TrackRefBase* reference = owner.Get();
    TrackBase* piece = reference != nullptr ? reference->owner.Get() : nullptr;
    // A piece that is linked but has no instance is treated like no piece at all, so callers must
    // handle null.
    if (piece == nullptr || !piece->HasInstance()) return nullptr;
    return piece->GetCachedSpline(*this);
}

}  // namespace game
