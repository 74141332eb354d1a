#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "core/random/ShuffleBag.h"
#include "core/singleton/SingletonComponent.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class Animation;
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

/// The villain: after a stumble she comes up from behind, keeps pace with a bob, then falls back. Her chase
/// progress runs from 0 (far behind, gone) to 1 (close behind) and an authored curve turns it into metres behind
/// the player along the follow trail.
class Morgwen final : public SingletonComponent<Morgwen> {
    DESCRIBED(Morgwen);

public:
    static constexpr std::string_view kRunClip = "OnFoot_Cycle";

    void OnCreated() override;
    void OnStarted() override;
    void OnFrameEnd() override;

    bool BossFollowPlayer() const { return m_BossFollowPlayer; }
    /// True starts or continues a chase; false makes her fall back until her progress reaches 0.
    void BossFollowPlayer(bool follow);
    /// The run's opening chase starts close behind.
    void MorgwenStartChase();
    /// Ends the chase at once and hides her.
    void MorgwenEnd();
    void ResetMorgwen();

    bool MorgwenActive() const { return m_MorgwenActive; }
    float ChaseProgress() const { return m_Distance; }

    // Authored.
    engine::Ref<engine::Transform> m_Morgwen;
    engine::Ref<engine::Transform> m_MorgwenSub;
    engine::Ref<engine::Transform> m_AnimationRoot;
    engine::AnimationCurve m_MorgwenDistanceCurve;  ///< chase progress to metres behind
    engine::AnimationCurve m_MorgwenBob;            ///< the bob wave over seconds
    engine::Ref<engine::Animation> m_Animation;
    float m_StartDistance = 0.8f;
    engine::Ref<engine::AudioSource> m_EngineSound;
    engine::Ref<engine::AudioSource> m_HornSound;
    std::vector<std::shared_ptr<engine::AudioClip>> m_HornClips;
    float m_EngineVolume = 1;
    float m_HornVolume = 1;
    float m_ChaseDistanceTime = 1;  ///< seconds to close in from progress 0 to 1

private:
    void Approach(float delta);
    void FallBack(float delta);
    void Horn(float delta);
    void Place(float followDistance);

    float m_MorgwenDistance = 2;  // metres
    bool m_MorgwenActive = false;
    float m_MorgwenTimer = 0;  // seconds
    float m_Distance = 0;
    bool m_BossFollowPlayer = false;
    bool m_DoChase = false;
    float m_HornTime = 0;  // seconds
    std::optional<ShuffleBag<std::shared_ptr<engine::AudioClip>>> m_AudioShuffle;
};

}  // namespace game
