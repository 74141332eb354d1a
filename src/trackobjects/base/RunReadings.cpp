/*
 * Answers each reading from the live run objects at the moment of the call and keeps no copy. Two
 * helpers find the player and the sequencer, while the pickup height comes from the pickup
 * manager. When the source is absent a reading falls back to a constant or to 0, so callers need
 * no null checks of their own.
 */
#include "trackobjects/base/RunReadings.h"

#include "run/flow/GameController.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"
#include "track/endless/EndlessTrackController.h"

namespace game {

namespace {

// The player controller's authored values, for views used where no player exists (authoring, tools).
constexpr float kSkyCoinsHeight = 16;
constexpr float kRocketBoostSpeed = 30;
constexpr float kSkyCoinsJumpDuration = 2;
constexpr float kMinVelocity = 16;
constexpr float kMaxVelocity = 30;
// Used when there is no PickupManager, whether or not a player exists.
constexpr float kPickupYOffset = 0.75f;

const VrokController* Player() {
    // The player fallbacks below apply only when this is null, that is when neither an instance
    // nor a template is found.
    return VrokController::GetInstanceOrTemplate().Get();
}

const EndlessTrackController* Endless() {
    const GameController* controller = GameController::Instance().Get();
    // Null both when there is no controller and when the controller has no sequencer.
    return controller != nullptr ? controller->endlessController.Get() : nullptr;
}

}  // namespace

float RunReadings::RunDistance() {
    const VrokController* player = Player();
    return player != nullptr ? player->m_Distance : 0;
}

float RunReadings::RunDistanceUnscaled() {
    const VrokController* player = Player();
    return player != nullptr ? player->m_DistanceUnscaled : 0;
}

float RunReadings::SpeedAtDistance(float runDistance) {
    const EndlessTrackController* endless = Endless();
    // Zero is a possible answer, so a caller that divides by the speed has to allow for it.
    return endless != nullptr ? endless->EvaluateSpeedAtDistance(runDistance) : 0;
}

float RunReadings::SkyCoinsHeight() {
    const VrokController* player = Player();
    return player != nullptr ? player->m_SkyCoins_Height : kSkyCoinsHeight;
}

float RunReadings::PickupYOffset() {
    const PickupManager* pickups = PickupManager::Instance().Get();
    return pickups != nullptr ? pickups->m_PickupYOffset : kPickupYOffset;
}

float RunReadings::RocketBoostSpeed() {
    const VrokController* player = Player();
    return player != nullptr ? player->m_RocketBoostSpeed : kRocketBoostSpeed;
}

float RunReadings::SkyCoinsJumpDuration() {
    const VrokController* player = Player();
    return player != nullptr ? player->m_SkyCoinsJumpDuration : kSkyCoinsJumpDuration;
}

float RunReadings::MinVelocity() {
    const VrokController* player = Player();
    return player != nullptr ? player->m_MinVelocity : kMinVelocity;
}

float RunReadings::MaxVelocity() {
    const VrokController* player = Player();
    return player != nullptr ? player->m_MaxVelocity : kMaxVelocity;
}

float RunReadings::DrivingVelocityDelta() {
    const VrokController* player = Player();
    // Zero without a player, so anything advanced by this amount stands still.
    return player != nullptr ? player->DrivingVelocityDelta() : 0;
}

}  // namespace game
