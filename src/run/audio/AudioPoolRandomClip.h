#pragma once
#include <vector>

#include "run/audio/AudioPoolClip.h"

namespace game {

/// A set of sound slots of which each play picks one at random.
class AudioPoolRandomClip {
    DESCRIBED_RECORD(AudioPoolRandomClip);

public:
    /// Plays one slot, chosen uniformly; none for an empty set or a full pool.
    engine::AudioSource* PlayClip(float pitch = 1);
    /// Plays one slot, chosen now, after `time` seconds of game time.
    void PlayClipTimed(float time);

    std::vector<AudioPoolClip> m_Clips;
    engine::Ref<engine::AudioSource> m_AudioSource;
};

}  // namespace game
