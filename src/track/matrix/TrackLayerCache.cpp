/*
 * Measures a track piece once, at construction, and derives from it how often and at what scale
 * the layer repeats.
 */
#include "track/matrix/TrackLayerCache.h"

#include "spline/deform/DeformToSpline.h"
#include "track/layer/TrackLayer.h"
#include "track/piece/DynamicTrack.h"

namespace game {

TrackLayerCache::TrackLayerCache(std::string sourceLayerPath, TrackLayer& sourceLayer, std::string trackTemplatePath,
                                 TrackBase* trackTemplate, TrackBase& trackInstance)
    : sourceLayerPath(std::move(sourceLayerPath)),
      sourceLayer(&sourceLayer),
      trackTemplatePath(std::move(trackTemplatePath)),
      trackTemplate(trackTemplate),
      trackInstance(&trackInstance) {
    // Inside the body these names mean the parameters, not the members, so the address of the
    // reference is taken here. The two path parameters are already moved from.
    if (const auto* dynamic = dynamic_cast<const DynamicTrack*>(&trackInstance)) {
        trackLength = dynamic->GetPathLength();
        int iterationCount = 1;
        DeformToSpline::CalculateScaleAndIterations(static_cast<DeformToSpline::Mode>(sourceLayer.dynamicFillMode),
                                                    trackLength, static_cast<float>(sourceLayer.dynamicLength()), scale,
                                                    iterationCount);
        iterations = iterationCount;
    } else {
        // A static piece keeps the defaults of one iteration at scale 1.
        trackLength = trackInstance.localBounds().Size().z;
    }
}

}  // namespace game
