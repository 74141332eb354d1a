#pragma once
#include "track/layer/TrackLayer.h"
#include "trackobjects/base/ITrackView.h"

namespace game {

class ITrackObjectData;
class IThemedAssetPool;
class TrackBase;
class TrackLayerCache;

/// A run-time view that the node streaming binds to one data object on one piece while the object is near the
/// player. Distances are the player's distance past a point: negative ahead, positive behind.
class ITrackObjectTrackView : public ITrackView {
public:
    /// The bound data, or null while pooled.
    virtual ITrackObjectData* iData() const = 0;
    /// Binds the view. `distanceOffset` is added to the data's placement (repeats on a dynamic piece);
    /// `distanceMax` is always the largest float; `layerScale` stretches the layer along the piece.
    virtual void OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool, TrackLayerCache* layerCache,
                                    ITrackObjectData& data, float distanceOffset, float distanceMax,
                                    float layerScale) = 0;
    /// Returns every pooled asset and forgets the binding.
    virtual void OnRemovalFromTrackV2() = 0;
    /// Each frame while bound and active: takes or returns assets by range; moving kinds move here.
    virtual void UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead, float assetRangeBehind) = 0;
    /// Whether the object lies in the window around the player; used when lane items are cleared.
    virtual bool HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                                  TrackLayer::RangeType rangeType) = 0;
};

}  // namespace game
