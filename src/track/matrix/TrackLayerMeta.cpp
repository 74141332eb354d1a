/*
 * Holds what one layer offers at run time: object lists per configuration, a shuffled order of
 * configurations, and the pieces it fits or was rejected for. `Initialise` must run first, since
 * it sets the template pointer and clears the track tables that `AddTrack` and `AddRejectedTrack`
 * then fill. The count methods pass the collected fits back to the layer template. Both
 * `DequeueConfigIdx` overloads and the shuffle share `configOrderPos`, so a call to one affects
 * the next.
 */
#include "track/matrix/TrackLayerMeta.h"

#include <algorithm>

#include "core/random/Random_Shuffle.h"
#include "engine/log/Log.h"
#include "track/layer/TrackLayer.h"
#include "track/piece/TrackBase.h"
#include "trackobjects/ITrackObjectData.h"

namespace game {

void TrackLayerMeta::Initialise(std::string path, TrackLayer& layer, DecorationLevel level, engine::Random generator) {
    layerPath = std::move(path);
    layerTemplate = &layer;
    decorationLevel = level;
    random = generator;
    trackLayerCaches.Clear();
    rejectedTrackReasons.Clear();
    configCaches.clear();
    configOrder.clear();
    const auto sorted = layer.GetAllTrackData(true);
    for (int32_t i = 0; i < layer.configurationCount(); ++i) {
        ConfigCache cache;
        cache.configIdx = i;
        // The mask keeps the shift below 32, so configuration 33 shares flag 2 with configuration
        // 1.
        cache.configFlag = 1u << (static_cast<uint32_t>(i) & 31u);
        for (ITrackObjectData* data : sorted) {
            if (!TrackLayer::IsTrackDataActive(*data, cache.configFlag, level)) continue;
            // Group indices count positions in the filtered list, not in `sorted`: kept objects
            // with groups g, none, g give g the indices {0, 2}.
            const auto index = static_cast<int32_t>(cache.orderedTrackObjectData.size());
            cache.orderedTrackObjectData.push_back(data);
            const std::string& group = data->contiguousGroup();
            if (group.empty()) continue;
            if (auto* indices = cache.contiguousGroupIdxs.Find(group)) {
                indices->push_back(index);
            } else {
                cache.contiguousGroupIdxs.Add(group, {index});
            }
        }
        configCaches.push_back(std::move(cache));
        // Ignored configurations keep their cache, so `configCaches` can be indexed by
        // configuration number; they are just left out of the drawing order.
        if (!layer.GetConfiguration(i).ignore) configOrder.push_back(i);
    }
    // Reset before shuffling, because the shuffle reads the entry at this position.
    configOrderPos = 0;
    ShuffleConfigOrder();
}

void TrackLayerMeta::ShuffleConfigOrder() {
    if (configOrder.size() < 2) return;
    const int32_t before = configOrder[static_cast<size_t>(configOrderPos)];
    Random_Shuffle::Shuffle(configOrder, random);
    // Stepping on when the same entry lands at the position keeps a reshuffle from offering it
    // again at once. With {0, 1, 2} at position 0, a shuffle to {0, 2, 1} moves the position to 1,
    // where 2 waits.
    if (configOrder[static_cast<size_t>(configOrderPos)] == before) DequeueConfigIdx();
}

int32_t TrackLayerMeta::DequeueConfigIdx() {
    if (configOrder.empty()) return -1;
    const int32_t index = configOrder[static_cast<size_t>(configOrderPos)];
    configOrderPos = (configOrderPos + 1) % static_cast<int32_t>(configOrder.size());
    return index;
}

int32_t TrackLayerMeta::DequeueConfigIdx(float speed) {
    if (configOrder.empty()) {
        engine::Log::Error("[TrackBuilder] Expected layers to contain at least one configuration. Layer: {}",
                           layerPath);
        return -1;
    }
    const auto count = static_cast<int32_t>(configOrder.size());
    for (int32_t tried = 0; tried < count; ++tried) {
        // Advances before reading, unlike the overload without a speed, so the entry at the
        // current position is tried last: order {2, 0, 1} at position 0 tries 0, 1, 2. A failed
        // full round ends where it began.
        configOrderPos = (configOrderPos + 1) % count;
        const int32_t index = configOrder[static_cast<size_t>(configOrderPos)];
        if (layerTemplate->GetConfiguration(index).IsSpeedInRange(speed)) return index;
    }
    engine::Log::Error("[TrackBuilder] Expected layers to contain a configuration for all speeds. Speed:{} Layer: {}",
                       speed, layerPath);
    return -1;
}

TrackLayerCache& TrackLayerMeta::AddTrack(const std::string& trackPath, TrackBase* trackTemplate,
                                          TrackBase& trackInstance) {
    auto& fit = trackLayerCaches.Add(trackPath, std::make_unique<TrackLayerCache>(layerPath, *layerTemplate, trackPath,
                                                                                  trackTemplate, trackInstance));
    maxLayerRepetition = std::max(maxLayerRepetition, fit->iterations);
    return *fit;
}

void TrackLayerMeta::AddRejectedTrack(const std::string& trackPath, SkippedReason reasons) {
    // Reasons accumulate as flags, so a piece rejected twice reports both causes.
    if (auto* existing = rejectedTrackReasons.Find(trackPath)) {
        *existing = *existing | reasons;
    } else {
        rejectedTrackReasons.Add(trackPath, reasons);
    }
}

bool TrackLayerMeta::TryGetTrackLayerCache(std::string_view trackPath, TrackLayerCache*& fit,
                                           SkippedReason& reasons) const {
    if (const auto* found = trackLayerCaches.Find(trackPath)) {
        fit = found->get();
        reasons = SkippedReason::None;
        return true;
    }
    fit = nullptr;
    const auto* recorded = rejectedTrackReasons.Find(trackPath);
    // `Unknown` means the path was recorded in neither table; a fit takes precedence over a
    // recorded rejection.
    reasons = recorded != nullptr ? *recorded : SkippedReason::Unknown;
    return false;
}

std::vector<TrackLayerCache*> TrackLayerMeta::Fits() const {
    std::vector<TrackLayerCache*> fits;
    fits.reserve(trackLayerCaches.size());
    for (const auto& [path, fit] : trackLayerCaches) fits.push_back(fit.get());
    return fits;
}

void TrackLayerMeta::ConstructAssetCounts(DecorationLevel level, float viewableDistance) {
    assetCounts = layerTemplate->ConstructAssetCounts(level, Fits(), viewableDistance);
}

void TrackLayerMeta::ConstructObjectCounts(DecorationLevel level, float objectDistance) {
    objectCounts = layerTemplate->ConstructObjectCounts(level, Fits(), objectDistance);
}

void TrackLayerMeta::ResetCounts() {
    assetCounts.Clear();
    objectCounts.Clear();
}

bool TrackLayerMeta::HasTracks(TrackCategory trackCatsRequire, TrackCategory trackCatsExclude) const {
    const auto require = static_cast<uint32_t>(trackCatsRequire);
    const auto exclude = static_cast<uint32_t>(trackCatsExclude);
    for (const auto& [path, fit] : trackLayerCaches) {
        const TrackBase* piece = fit->trackTemplate != nullptr ? fit->trackTemplate : fit->trackInstance;
        // A cache with neither piece counts as having no categories, so it passes only when
        // nothing is required. With categories 6, require 2 and exclude 8 match; exclude 4 does
        // not.
        const auto categories = piece != nullptr ? static_cast<uint32_t>(piece->categories) : 0u;
        if ((require == 0 || (categories & require) != 0) && (categories & exclude) == 0) return true;
    }
    return false;
}

}  // namespace game
