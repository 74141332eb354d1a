#pragma once
#include <string>
#include <string_view>

#include "engine/math/MathTypes.h"

namespace game {

class JSONBuilder;

/// A place on a laid track, as the sequencer's track-data dump writes it.
class TrackPositionJSON {
public:
    std::string layer;
    std::string config;
    std::string track;
    std::string lane;
    /// Position along the lane spline in tf.
    float laneTf = 0;
    glm::vec3 laneOffset{0.0f};

    /// Writes the six values into the open object of `json`.
    void CreateJSON(JSONBuilder& json) const;
    static void CreateJSON(JSONBuilder& json, std::string_view layer, std::string_view config, std::string_view track,
                           std::string_view lane, float laneTf, const glm::vec3& laneOffset);
};

}  // namespace game
