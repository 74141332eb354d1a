#pragma once
#include <memory>

#include "engine/reflect/Describe.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

/// A sound slot: a clip with its volume and loop, played through the sound pool.
class AudioPoolClip {
    DESCRIBED_RECORD(AudioPoolClip);

public:
    /// Plays the slot at `pitch`; none without a clip or when every pooled source is busy. The source is kept
    /// in `m_AudioSource` until its next use, for stopping a loop; the pool may hand it to another sound later.
    engine::AudioSource* PlayClip(float pitch = 1);
    /// Plays the slot after `time` seconds of game time.
    void PlayClipTimed(float time);

    std::shared_ptr<engine::AudioClip> m_Clip;
    float m_Volume = 0.5f;
    bool m_Loop = false;
    engine::Ref<engine::AudioSource> m_AudioSource;
};

}  // namespace game
