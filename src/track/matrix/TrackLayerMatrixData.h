#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/containers/OrderedMap.h"
#include "engine/scene/Component.h"

namespace game {

/// An authored table of track sets against layers, with one enabled flag per cell.
class TrackLayerMatrixData : public engine::Component {
    DESCRIBED(TrackLayerMatrixData);

public:
    /// A named list of track piece template paths.
    struct TrackSetEntry {
        DESCRIBED_RECORD(TrackSetEntry);

    public:
        std::string name;
        std::vector<std::string> tracks;
    };
    /// One layer and the sets it may be laid on.
    struct LayerEntry {
        DESCRIBED_RECORD(LayerEntry);

    public:
        std::string trackLayerPath;
        bool ignoreLayer = false;
        std::vector<bool> enabled;
    };

    std::vector<TrackSetEntry> trackSets;
    std::vector<LayerEntry> layers;

    void AddTrackSet(const TrackSetEntry& track);
    /// Inserts the set, and a false flag at the same index in every layer entry.
    void InsertTrackSet(int32_t index, const TrackSetEntry& track);
    void RemoveTrackSet(int32_t index);
    void SwapTrackSet(int32_t indexA, int32_t indexB);
    /// Appends an entry with one false flag per track set.
    void AddLayer(std::string_view trackLayerPath);
    void RemoveLayer(const LayerEntry& entry);
    /// The entry of a layer path, or null. The lookup is made on first use and not remade for later additions.
    const LayerEntry* FindLayerEntry(std::string_view trackLayerPath) const;
    /// The track paths of every set enabled for the layer, set by set, repeats kept; none for an ignored layer.
    std::vector<std::string> GetTracksForLayer(std::string_view layerPath) const;
    engine::OrderedMap<std::string, std::vector<std::string>> GetTracksForAllLayers() const;

    /// Every layer entry has one flag per track set; throws `ValidationException` for the first that does not.
    void ValidateEntryCount() const;
    void RunValidation() const { ValidateEntryCount(); }

private:
    /// Layer path to index into `layers`; indices stay valid when entries are appended.
    mutable std::unique_ptr<engine::OrderedMap<std::string, size_t>> layersMap;
};

}  // namespace game
