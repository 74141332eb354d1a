#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "run/audio/AudioPoolClip.h"

namespace engine {
class AudioClip;
class AudioListener;
class AudioSource;
}  // namespace engine

namespace game {

/// The fixed pool of sources on which every one-off sound plays. It follows the player, so the sounds are heard
/// where the player is; nothing is created during play, and a sound that finds every source busy is dropped.
class AudioPoolManager final : public SingletonComponent<AudioPoolManager> {
    DESCRIBED(AudioPoolManager);

public:
    /// A slot waiting to play.
    struct AudioPoolClipTimed {
        AudioPoolClip m_AudioPoolClip;
        float m_Time = 0;  // seconds left
    };

    void OnStarted() override;
    void OnFrame() override;

    /// Plays on the first idle source, in pool order; none when all are busy.
    engine::AudioSource* PlayClip(std::shared_ptr<engine::AudioClip> clip, float volume, bool loop, float pitch);
    /// Plays a slot with its clip, volume and loop.
    engine::AudioSource* PlayClip(const AudioPoolClip& poolClip, float pitch);
    /// Plays a slot at pitch 1 after `time` seconds of game time.
    void PlayClipTimed(const AudioPoolClip& poolClip, float time);

    const std::vector<engine::Ref<engine::AudioSource>>& Sources() const { return m_AudiosSourceStack; }

    int32_t m_PreLoatCount = 16;

private:
    /// The pool stands where the player model is, on the ground unless the player flies a boost.
    void FollowPlayer();

    std::vector<engine::Ref<engine::AudioSource>> m_AudiosSourceStack;
    std::vector<AudioPoolClipTimed> m_TimedAudio;
    engine::Ref<engine::AudioListener> m_Listener;
    engine::Ref<engine::AudioListener> m_DummyListener;
};

}  // namespace game
