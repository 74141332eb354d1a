#include "trackobjects/base/RunReadings.h"

#include "run/flow/GameController.h"
#include "run/pickups/PickupManager.h"
#include "track/endless/EndlessTrackController.h"

namespace game {

namespace {

const EndlessTrackController* Endless() {
    const GameController* controller = GameController::Instance().Get();
    return controller != nullptr ? controller->endlessController.Get() : nullptr;
}

// TODO(player): VrokController's m_SkyCoins_Height, m_RocketBoostSpeed, m_SkyCoinsJumpDuration and its minimum
// and maximum velocity, once the player controller exists. These are its authored defaults.
constexpr float kSkyCoinsHeight = 12;
constexpr float kRocketBoostSpeed = 40;
constexpr float kSkyCoinsJumpDuration = 2;
constexpr float kMinVelocity = 16;
constexpr float kMaxVelocity = 30;

}  // namespace

float RunReadings::RunDistance() {
    // The sequencer holds what it read of the player this frame.
    const EndlessTrackController* endless = Endless();
    return endless != nullptr ? endless->runner.m_Distance : 0;
}

float RunReadings::RunDistanceUnscaled() {
    const EndlessTrackController* endless = Endless();
    return endless != nullptr ? endless->runner.m_DistanceUnscaled : 0;
}

float RunReadings::SpeedAtDistance(float runDistance) {
    const EndlessTrackController* endless = Endless();
    return endless != nullptr ? endless->EvaluateSpeedAtDistance(runDistance) : 0;
}

float RunReadings::SkyCoinsHeight() {
    return kSkyCoinsHeight;
}

float RunReadings::PickupYOffset() {
    const PickupManager* pickups = PickupManager::Instance().Get();
    return pickups != nullptr ? pickups->m_PickupYOffset : 0.75f;
}

float RunReadings::RocketBoostSpeed() {
    return kRocketBoostSpeed;
}

float RunReadings::SkyCoinsJumpDuration() {
    return kSkyCoinsJumpDuration;
}

float RunReadings::MinVelocity() {
    return kMinVelocity;
}

float RunReadings::MaxVelocity() {
    return kMaxVelocity;
}

}  // namespace game
