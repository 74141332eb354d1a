#pragma once
#include <string>
#include <vector>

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

    /// Every layer entry has one flag per track set; throws `ValidationException` for the first that does not.
    void ValidateEntryCount() const;
    void RunValidation() const { ValidateEntryCount(); }
};

}  // namespace game
