/*
 * Picks one obstacle sound at random and plays it when the player's estimated arrival time falls
 * to `targetTime`. OnCreated finds the audio source once, and the later callbacks work through
 * that cached reference. OnEnabled re-arms the trigger, OnFrame measures distance and time and
 * fires it, and `isVrokInRange` holds it shut until the object is enabled again. Past the object,
 * OnFrame lowers the volume instead.
 */
#include "run/audio/PlaySFX.h"

#include <algorithm>

#include "core/device/PerformanceDetector.h"
#include "core/validation/ValidationException.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"

namespace game {

DESCRIBE(PlaySFX, engine::Component) {
    FIELD(ObstacleSFX);
    FIELD(targetTime);
    FIELD(cutOffDistance);
    FIELD(minimumPerformance);
    METHOD(PlayObstacleSFX);
}

namespace {

struct PlayerRun {
    float modelZ = 0;           // metres
    float drivingVelocity = 0;  // metres per second
};

// Distance and speed both read as 0 when there is no player.
PlayerRun ReadPlayer() {
    const VrokController* player = VrokController::Instance().Get();
    if (!player) return {};
    const engine::Transform* model = player->m_VrokTransform.Get();
    return {model ? model->GetPosition().z : 0, player->DrivingVelocity()};
}

engine::AudioSource* FindSource(engine::SceneObject& object) {
    if (engine::AudioSource* own = object.FindComponent<engine::AudioSource>()) return own;
    return object.FindComponentInChildren<engine::AudioSource>(true);
}

}  // namespace

void PlaySFX::OnCreated() {
    const PerformanceDetector* detector = PerformanceDetector::Instance().Get();
    const auto tier =
        static_cast<int32_t>(detector ? detector->performanceLevel() : PerformanceDetector::PerformanceLevel::UNKNOWN);
    // Devices below the required tier lose the component altogether. The return leaves both cached
    // references unset.
    if (tier < minimumPerformance) {
        SetEnabled(false);
        engine::Component::Destroy(engine::Ref<engine::Component>(this));
        return;
    }
    _transform = engine::Ref<engine::Transform>(&GetTransform());
    _audioSource = engine::Ref<engine::AudioSource>(FindSource(GetSceneObject()));
    // No source and no clips means there is nothing to play, so the component just switches itself
    // off; clips without a source are reported as an error.
    if (_audioSource) return;
    if (ObstacleSFX.empty()) {
        SetEnabled(false);
        return;
    }
    engine::Log::Error("{} expected an audio source on the object to play sfx, but none were found",
                       GetSceneObject().GetName());
}

void PlaySFX::OnEnabled() {
    // Re-arms the trigger, and restores the volume that an earlier fade may have left at 0.
    isVrokInRange = false;
    if (engine::AudioSource* source = _audioSource.Get()) {
        source->Stop();
        source->SetVolume(1);
    }
}

void PlaySFX::OnFrame() {
    const GameController* game = GameController::Instance().Get();
    if (!game || game->state() != GameController::State::Endless) return;
    const PlayerRun player = ReadPlayer();
    distance = GetTransform().GetPosition().z - player.modelZ;
    // A standing player gives an infinite or undefined time, which never comes within reach.
    if (!isVrokInRange) time = distance / player.drivingVelocity;
    engine::AudioSource* source = _audioSource.Get();
    if (distance < 0 && source && cutOffDistance > 0) {
        // With a cut-off of 30, 15 m past the object gives 1 - 15/30 = 0.5, and from 30 m on the
        // volume stays 0.
        source->SetVolume(std::max(0.0f, 1 + distance / cutOffDistance));
    }
    if (time <= targetTime && !isVrokInRange) {
        PlayObstacleSFX();
        isVrokInRange = true;
    }
}

void PlaySFX::PlayObstacleSFX() {
    engine::AudioSource* source = _audioSource.Get();
    if (!source || ObstacleSFX.empty()) return;
    // The pick indexes the list with no further check, so an empty list has to be turned away
    // first.
    const int pick = engine::Random::Global().Range(0, static_cast<int>(ObstacleSFX.size()));
    source->SetClip(ObstacleSFX[static_cast<size_t>(pick)]);
    source->SetLoop(false);
    source->Play();
}

void PlaySFX::RunValidation() {
    for (const std::shared_ptr<engine::AudioClip>& clip : ObstacleSFX) {
        if (!clip)
            throw ValidationException("Expected non-null SFX in ObstaclesSFX for:" + GetSceneObject().GetName(), this);
    }
    // An object with neither clips nor a source passes.
    if (!ObstacleSFX.empty() && !FindSource(GetSceneObject())) {
        throw ValidationException(GetSceneObject().GetName() + " has sounds but no audio source on CarraigeMesh!",
                                  this);
    }
}

}  // namespace game
