#pragma once
#include <cstdint>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "run/audio/AudioPoolClip.h"

namespace engine {
class AudioSource;
}

namespace game {

/// Plays one track at a time, the music or, with music off, the zone's ambient loop: a new track fades the old
/// one out and starts half a second later; a pause fades out and holds, a resume fades back in. Runs on real
/// time, so it fades while the game is paused.
class MusicBehaviour final : public SingletonComponent<MusicBehaviour> {
    DESCRIBED(MusicBehaviour);

public:
    enum class Music : int32_t { None = -1, Menu = 0, Game = 1 };
    enum class eAmbient : int32_t {
        None = -1,
        Bridge = 0,
        RoadTransition = 1,
        VegasDay = 2,
        VegasNight = 3,
        Theatre = 4
    };
    enum class ePauseState : int32_t { FaneIn = 0, Normal = 1, FadeOut = 2 };
    enum class eMusicState : int32_t { Off = 0, Ambient = 1, Music = 2 };

    /// Seconds of lead before a queued track starts, on the audio clock.
    static constexpr double kStartDelay = 0.5;

    void OnCreated() override;
    void OnFrame() override;

    Music playing() const { return static_cast<Music>(m_CurrentMusic); }
    /// Queues `music` (None queues silence); nothing when it is already current and nothing is pending.
    void playing(Music music);
    eAmbient PlayingAmbient() const { return static_cast<eAmbient>(m_CurrentAmbient); }
    void PlayingAmbient(eAmbient ambient);
    bool OnOff() const { return m_MusicOn; }
    /// Music on or off; off plays the ambient loop instead.
    void OnOff(bool on);
    void SoundOnOff(bool on);
    /// True fades out and pauses; false resumes and fades in.
    void PauseMusic(bool pause);
    /// Sets the source's volume: the current one while music or sound is on, else 0.
    void MusicVolume();
    /// Starts the queued track of the active kind, when there is one.
    void PlayQueuedMusic();

    ePauseState PauseState() const { return m_PauseState; }
    float Volume() const { return m_Volume; }
    engine::AudioSource* Source() const;

    float m_FadeoutSpeed = 1;  // volume per second
    std::vector<AudioPoolClip> m_Music;
    std::vector<AudioPoolClip> m_Ambient;

private:
    /// The slot at `index`, or none for an index that the list lacks.
    static const AudioPoolClip* Slot(const std::vector<AudioPoolClip>& slots, int32_t index);
    void StartTrack(const AudioPoolClip& slot);
    void PrepareTracks(const std::vector<AudioPoolClip>& slots);

    engine::Ref<engine::AudioSource> m_MusicSource;
    float m_Volume = 0;
    float m_VolumeMax = 0;
    bool m_PlayOtherMusic = false;
    int32_t m_QueuedMusic = -1;
    int32_t m_CurrentMusic = -1;
    bool m_PlayOtherAmbient = false;
    int32_t m_CurrentAmbient = -1;
    int32_t m_QueuedAmbient = -1;
    bool m_MusicOn = true;
    bool m_SoundOn = true;
    ePauseState m_PauseState = ePauseState::Normal;
    eMusicState m_MusicState = eMusicState::Music;
};

}  // namespace game
