#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

/// What the camera and the effects that follow it read of the player each frame: the lane frame, the floor under
/// the feet and the model, all in world space, and the distance run along the track.
struct CameraPlayerView {
    /// The orientation of the lane the player moves along (its Euler angles give pitch and yaw).
    glm::quat laneOrientation{1, 0, 0, 0};
    glm::vec3 lanePosition{0};
    /// x is the player's lateral offset from the track's centre.
    glm::vec3 floorPosition{0};
    glm::vec3 modelPosition{0};
    float coinJumpHeight = 0;    // metres
    float distanceUnscaled = 0;  // metres travelled along the track

    /// The player's values this frame; without a player, `fallback`.
    static CameraPlayerView Read(const CameraPlayerView& fallback);
};

}  // namespace game
