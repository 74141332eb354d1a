/*
 * Edits and queries a grid in which `trackSets` are the columns and each `LayerEntry` is a row of
 * flags. A flag is tied to its set by index alone, so inserting, removing or swapping a set must
 * change the rows as well. Queries go from a layer path through a lazily built index to its row,
 * then from the row's flags to track paths.
 */
#include "track/matrix/TrackLayerMatrixData.h"

#include <algorithm>
#include <utility>

#include "core/validation/ValidationException.h"
#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(TrackLayerMatrixData::TrackSetEntry, void) {
    FIELD(name);
    FIELD(tracks);
}

DESCRIBE(TrackLayerMatrixData::LayerEntry, void) {
    FIELD(trackLayerPath);
    FIELD(ignoreLayer);
    FIELD(enabled);
}

DESCRIBE(TrackLayerMatrixData, engine::Component) {
    FIELD(trackSets);
    FIELD(layers);
}

void TrackLayerMatrixData::ValidateEntryCount() const {
    for (const LayerEntry& entry : layers) {
        if (entry.enabled.size() == trackSets.size()) continue;
        throw ValidationException("Track Set number(" + std::to_string(trackSets.size()) +
                                      ") does not match Layer entry information (" +
                                      std::to_string(entry.enabled.size()) +
                                      ")! Has SVN been merged? You will need to revert any merge, and re-apply your "
                                      "changes.",
                                  &GetSceneObject());
    }
}

void TrackLayerMatrixData::AddTrackSet(const TrackSetEntry& track) {
    trackSets.push_back(track);
}

// `index` is not checked here: it must lie from 0 to the set count, where the count itself
// appends.
void TrackLayerMatrixData::InsertTrackSet(int32_t index, const TrackSetEntry& track) {
    const auto at = static_cast<size_t>(index);
    trackSets.insert(trackSets.begin() + static_cast<std::ptrdiff_t>(at), track);
    for (LayerEntry& entry : layers) {
        // A row shorter than the index gets its flag at its own end, as inserting past the end is
        // undefined: a one-flag row with index 3 becomes two flags long.
        entry.enabled.insert(entry.enabled.begin() + static_cast<std::ptrdiff_t>(std::min(at, entry.enabled.size())),
                             false);
    }
}

void TrackLayerMatrixData::RemoveTrackSet(int32_t index) {
    const auto at = static_cast<size_t>(index);
    trackSets.erase(trackSets.begin() + static_cast<std::ptrdiff_t>(at));
    for (LayerEntry& entry : layers) {
        // Later flags shift down with their sets: removing set 1 turns {true, false, true} into
        // {true, true}.
        if (at < entry.enabled.size()) entry.enabled.erase(entry.enabled.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void TrackLayerMatrixData::SwapTrackSet(int32_t indexA, int32_t indexB) {
    const auto a = static_cast<size_t>(indexA);
    const auto b = static_cast<size_t>(indexB);
    std::swap(trackSets.at(a), trackSets.at(b));
    for (LayerEntry& entry : layers) {
        if (a < entry.enabled.size() && b < entry.enabled.size()) {
            // `std::vector<bool>` hands out proxies to bits, so the first flag is copied into a
            // plain bool before its bit is overwritten.
            const bool flag = entry.enabled[a];
            entry.enabled[a] = entry.enabled[b];
            entry.enabled[b] = flag;
        }
    }
}

void TrackLayerMatrixData::AddLayer(std::string_view trackLayerPath) {
    LayerEntry entry;
    entry.trackLayerPath = trackLayerPath;
    entry.enabled.assign(trackSets.size(), false);
    layers.push_back(std::move(entry));
}

void TrackLayerMatrixData::RemoveLayer(const LayerEntry& entry) {
    // Matches by address, so the argument must be an element of `layers`; an equal copy removes
    // nothing. The caller's reference no longer denotes that entry afterwards.
    const auto found = std::find_if(layers.begin(), layers.end(), [&](const LayerEntry& e) { return &e == &entry; });
    if (found == layers.end()) return;
    layers.erase(found);
    layersMap.reset();  // the indices after the removed entry moved
}

const TrackLayerMatrixData::LayerEntry* TrackLayerMatrixData::FindLayerEntry(std::string_view trackLayerPath) const {
    if (!layersMap) {
        layersMap = std::make_unique<engine::OrderedMap<std::string, size_t>>();
        for (size_t i = 0; i < layers.size(); ++i) {
            // The first of several entries with one path wins: paths a, b, a give a=0 and b=1.
            if (!layersMap->Contains(layers[i].trackLayerPath)) layersMap->Add(layers[i].trackLayerPath, i);
        }
    }
    const size_t* index = layersMap->Find(trackLayerPath);
    // The returned pointer lasts only until `layers` is next resized.
    return index != nullptr && *index < layers.size() ? &layers[*index] : nullptr;
}

std::vector<std::string> TrackLayerMatrixData::GetTracksForLayer(std::string_view layerPath) const {
    std::vector<std::string> tracks;
    const LayerEntry* entry = FindLayerEntry(layerPath);
    if (entry == nullptr || entry->ignoreLayer) return tracks;
    for (size_t set = 0; set < trackSets.size() && set < entry->enabled.size(); ++set) {
        if (!entry->enabled[set]) continue;
        // Sets {p, q} and {q}, both enabled, give p, q, q.
        tracks.insert(tracks.end(), trackSets[set].tracks.begin(), trackSets[set].tracks.end());
    }
    return tracks;
}

engine::OrderedMap<std::string, std::vector<std::string>> TrackLayerMatrixData::GetTracksForAllLayers() const {
    engine::OrderedMap<std::string, std::vector<std::string>> all;
    for (const LayerEntry& entry : layers) {
        // An ignored layer still gets a key, with an empty list. A repeated path is listed once,
        // with the tracks of its first entry.
        if (!all.Contains(entry.trackLayerPath)) all.Add(entry.trackLayerPath, GetTracksForLayer(entry.trackLayerPath));
    }
    return all;
}

}  // namespace game
