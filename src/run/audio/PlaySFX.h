#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/validation/ValidationUtility.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

/// On a track object: plays one of its sounds once as the player comes within `targetTime` seconds of it, and
/// fades the sound out over `cutOffDistance` metres once the player has passed.
class PlaySFX final : public engine::Component, public ValidationUtility::IValidatable {
    DESCRIBED(PlaySFX);

public:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;
    void RunValidation() override;

    /// Plays a random clip of `ObstacleSFX` once.
    void PlayObstacleSFX();

    std::vector<std::shared_ptr<engine::AudioClip>> ObstacleSFX;
    float targetTime = 0;       // seconds of approach
    float cutOffDistance = 30;  // metres behind
    int32_t minimumPerformance = 3;

private:
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::AudioSource> _audioSource;
    bool isVrokInRange = false;
    float distance = 0;  // metres ahead of the player
    float time = 0;      // seconds until the player arrives
};

}  // namespace game
