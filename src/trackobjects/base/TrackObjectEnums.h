#pragma once
#include <cstdint>

namespace game {

// The numbers are stored in authored layers: never renumber.

/// Where an object stands: on the track, or in the sky where only a boost's flight shows it.
enum class eTrackObjectSkyMode : int32_t { Floor = 0, SkyComplete = 1, SkyPartial = 2 };

/// What a pickup rule does to an object.
enum class eTrackObjectBehaviour : int32_t { Hide = 0, Show = 1 };

/// The powers that pickup rules of track objects can name.
enum class eTrackObjectPickup : int32_t {
    Magnet = 0,
    DoubleJump = 1,
    CoinJump = 2,
    ScoreMultiplier = 3,
    CoinMultiplier = 4,
    BoostStart = 5,
    Rocket = 6,
    TrickGrind = 7,
};

/// The opposite rule.
constexpr eTrackObjectBehaviour Opposite(eTrackObjectBehaviour behaviour) {
    return behaviour == eTrackObjectBehaviour::Show ? eTrackObjectBehaviour::Hide : eTrackObjectBehaviour::Show;
}

}  // namespace game
