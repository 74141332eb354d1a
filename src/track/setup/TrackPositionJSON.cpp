/*
 * Writes a track position as six named JSON values. The member form hands its own fields to the
 * static one, so both give the same keys in the same order, and a changed key changes both.
 */
#include "track/setup/TrackPositionJSON.h"

#include "core/json/JSONBuilder.h"

namespace game {

void TrackPositionJSON::CreateJSON(JSONBuilder& json) const {
    CreateJSON(json, layer, config, track, lane, laneTf, laneOffset);
}

void TrackPositionJSON::CreateJSON(JSONBuilder& json, std::string_view layer, std::string_view config,
                                   std::string_view track, std::string_view lane, float laneTf,
                                   const glm::vec3& laneOffset) {
    json.AppendValue("layer", layer);
    json.AppendValue("config", config);
    json.AppendValue("track", track);
    json.AppendValue("lane", lane);
    json.AppendValue("laneTf", laneTf);
    json.AppendValue("laneOffset", laneOffset);
}

}  // namespace game
