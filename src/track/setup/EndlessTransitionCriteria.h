#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "spline/theme/ThemeEnum.h"
#include "track/queue/EndlessTrackCriteriaData.h"

namespace game {

/// How the track passes from one theme to the next: intro tracks, optional zone tracks, outro tracks.
class EndlessTransitionCriteria : public engine::Component {
    DESCRIBED(EndlessTransitionCriteria);

public:
    /// One step of a transition.
    class TrackData {
        DESCRIBED_RECORD(TrackData);

    public:
        std::string debugName;
        /// When set, the queue's theme context switches to this theme before the track, and stays switched.
        ThemeEnum theme = ThemeEnum::None;
        EndlessTrackCriteriaData trackCriteria;
    };

    std::vector<TrackData> intro;
    bool useZoneTracks = false;
    TrackData zone;
    std::vector<TrackData> outro;
    /// The theme after the transition; None keeps the current one.
    ThemeEnum exitTheme = ThemeEnum::None;
};

}  // namespace game
