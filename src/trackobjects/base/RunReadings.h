#pragma once

namespace game {

/// What the track objects read of the player and the sequencer, in one place so that the views stay free of the
/// run's wiring. Without a player, distances are 0 and the tuning values are the player's authored defaults.
namespace RunReadings {

/// The run distance, which the start boost multiplies.
float RunDistance();
/// The distance travelled along the track.
float RunDistanceUnscaled();
/// The sequencer's target speed at a run distance, metres per second.
float SpeedAtDistance(float runDistance);
/// Height of the rocket's sky coins above the track, metres.
float SkyCoinsHeight();
/// Height of pickups above the floor, metres.
float PickupYOffset();
/// The rocket's forward speed and the duration of its sky-coin arc.
float RocketBoostSpeed();
float SkyCoinsJumpDuration();
/// The player's slowest and fastest running speeds, metres per second.
float MinVelocity();
float MaxVelocity();
/// The distance the player drove this frame, run metres.
float DrivingVelocityDelta();

}  // namespace RunReadings

}  // namespace game
