/*
 * Stores a spline's samples in the local space of each segment's control point and later writes
 * them back through that point's current transform, so they follow a moved spline without being
 * sampled again. Capture has to come first, as an empty cache restores nothing. Segments and
 * samples are matched by index alone, so the cache suits only the spline layout it was taken from.
 */
#include "spline/kit/KitSplineLocalCache.h"

#include <algorithm>

#include "engine/math/Matrices.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"

namespace game {

void KitSplineLocalCache::ControlPointCache::Capture(engine::KitSplineControlPoint& cp) {
    const engine::Matrix4 toLocal = cp.GetTransform().GetWorldToLocal();
    const auto keep = [&](std::span<const engine::Vector3> world, std::vector<engine::Vector3>& local, bool points) {
        local.resize(world.size());
        std::transform(world.begin(), world.end(), local.begin(), [&](const engine::Vector3& v) {
            // Points take the matrix's translation while directions do not: moving the object by
            // (5,0,0) shifts its points but leaves its up vectors alone.
            return points ? engine::Matrices::MultiplyPoint3x4(toLocal, v)
                          : engine::Matrices::MultiplyVector(toLocal, v);
        });
    };
    keep(cp.GetApproximation(), Approximation, true);
    keep(cp.GetApproximationUp(), ApproximationUp, false);
    keep(cp.GetApproximationT(), ApproximationT, false);
}

void KitSplineLocalCache::ControlPointCache::Restore(engine::KitSplineControlPoint& cp) const {
    const engine::Matrix4& toWorld = cp.GetTransform().GetLocalToWorld();
    const auto put = [&](const std::vector<engine::Vector3>& local, std::span<engine::Vector3> world, bool points) {
        // The shorter length bounds the loop, so samples beyond the captured ones keep their
        // present values.
        const size_t count = std::min(local.size(), world.size());
        for (size_t i = 0; i < count; ++i) {
            world[i] = points ? engine::Matrices::MultiplyPoint3x4(toWorld, local[i])
                              : engine::Matrices::MultiplyVector(toWorld, local[i]);
        }
    };
    put(Approximation, cp.GetApproximation(), true);
    put(ApproximationUp, cp.GetApproximationUp(), false);
    put(ApproximationT, cp.GetApproximationT(), false);
}

void KitSplineLocalCache::Capture(engine::KitSpline& spline) {
    // Assigning fresh entries drops those of an earlier capture, even when that one had more
    // segments.
    segments.assign(spline.GetSegmentCount(), ControlPointCache{});
    for (size_t k = 0; k < segments.size(); ++k) segments[k].Capture(*spline.GetSegment(k));
}

void KitSplineLocalCache::Restore(engine::KitSpline& spline) const {
    const size_t count = std::min(segments.size(), spline.GetSegmentCount());
    for (size_t k = 0; k < count; ++k) segments[k].Restore(*spline.GetSegment(k));
}

}  // namespace game
