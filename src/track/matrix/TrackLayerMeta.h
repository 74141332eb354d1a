#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/containers/OrderedMap.h"
#include "engine/math/Random.h"
#include "track/layer/DecorationLevel.h"
#include "track/layer/TrackCategory.h"
#include "track/matrix/SkippedReason.h"
#include "track/matrix/TrackLayerCache.h"

namespace game {

class ITrackObjectData;
class TrackBase;
class TrackLayer;

/// One layer of a matrix: its run-time copy, its fits on the pieces, its configuration order and pool needs.
class TrackLayerMeta {
public:
    /// The objects of one configuration at the meta's level, in layer order.
    struct ConfigCache {
        int32_t configIdx = 0;
        uint32_t configFlag = 1;
        std::vector<ITrackObjectData*> orderedTrackObjectData;
        engine::OrderedMap<std::string, std::vector<int32_t>> contiguousGroupIdxs;

        /// Indices into `orderedTrackObjectData` of the group's objects, or null.
        const std::vector<int32_t>* GetDataIndexesForGroup(std::string_view groupName) const {
            return contiguousGroupIdxs.Find(groupName);
        }
    };

    std::string layerPath;
    TrackLayer* layerTemplate = nullptr;
    DecorationLevel decorationLevel = DecorationLevel::Fastest;
    int32_t maxLayerRepetition = 0;
    engine::OrderedMap<std::string, std::unique_ptr<TrackLayerCache>> trackLayerCaches;
    engine::OrderedMap<std::string, SkippedReason> rejectedTrackReasons;
    std::vector<ConfigCache> configCaches;
    std::vector<int32_t> configOrder;
    int32_t configOrderPos = 0;
    engine::Random random;
    engine::OrderedMap<std::string, int32_t> assetCounts;
    engine::OrderedMap<std::string, int32_t> objectCounts;

    void Initialise(std::string path, TrackLayer& layer, DecorationLevel level, engine::Random generator);
    void ShuffleConfigOrder();
    /// The entry at the position, then the position advances; -1 for an empty order.
    int32_t DequeueConfigIdx();
    /// The next configuration in order that serves `speed`, or -1 with an error logged.
    int32_t DequeueConfigIdx(float speed);

    TrackLayerCache& AddTrack(const std::string& trackPath, TrackBase* trackTemplate, TrackBase& trackInstance);
    void AddRejectedTrack(const std::string& trackPath, SkippedReason reasons);
    bool HasCacheForTrack(std::string_view trackPath) const { return trackLayerCaches.Contains(trackPath); }
    bool HasTracks() const { return !trackLayerCaches.empty(); }
    /// Some fitted piece has a category of `trackCatsRequire` (or that mask is empty) and none of `trackCatsExclude`.
    bool HasTracks(TrackCategory trackCatsRequire, TrackCategory trackCatsExclude) const;
    bool TryGetTrackLayerCache(std::string_view trackPath, TrackLayerCache*& fit, SkippedReason& reasons) const;
    /// An index outside the caches throws `std::out_of_range`.
    const ConfigCache& GetConfigCache(int32_t index) const { return configCaches.at(static_cast<size_t>(index)); }
    std::vector<TrackLayerCache*> Fits() const;
    void ConstructAssetCounts(DecorationLevel level, float viewableDistance);
    void ConstructObjectCounts(DecorationLevel level, float objectDistance);
    void ResetCounts();
};

}  // namespace game
