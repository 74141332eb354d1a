#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

/// Plays sounds at its object. It keeps time by the engine's clock (the unscaled frame time, also the clock of
/// PlayScheduled), so a sound ends on time with or without a sound device. A scheduled sound counts as playing, a
/// paused one does not.
class AudioSource : public Component {
    DESCRIBED(AudioSource);

public:
    void OnEnabled() override;
    void OnDisabled() override;

    const std::shared_ptr<AudioClip>& GetClip() const { return m_Clip; }
    /// Changing the clip stops what it played.
    void SetClip(std::shared_ptr<AudioClip> clip);
    /// 0 to 1.
    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);
    /// Playback rate: 2 is an octave up and twice as fast. 0 to 3.
    float GetPitch() const { return m_Pitch; }
    void SetPitch(float pitch);
    bool GetLoop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    bool GetMute() const { return m_Mute; }
    void SetMute(bool mute) { m_Mute = mute; }
    /// 0 plays the same wherever the source is; 1 fully by its place relative to the listener.
    float GetSpatialBlend() const { return m_SpatialBlend; }
    void SetSpatialBlend(float blend);
    /// Metres: full volume within the minimum, falling as the inverse of distance out to the maximum.
    float GetMinDistance() const { return m_MinDistance; }
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetDistances(float minDistance, float maxDistance);
    /// Whether the listener's volume leaves this source alone (music that sounds with effects off).
    bool GetIgnoreListenerVolume() const { return m_IgnoreListenerVolume; }
    void SetIgnoreListenerVolume(bool ignore) { m_IgnoreListenerVolume = ignore; }
    /// Plays the clip each time the source is enabled.
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }

    /// Plays the clip from the start (or from the time set while stopped); after a pause, resumes.
    void Play();
    /// Plays the clip after `seconds`.
    void PlayDelayed(float seconds);
    /// Plays the clip when the audio clock (`ClockTime`) reaches `clockTime`.
    void PlayScheduled(double clockTime);
    /// Plays another clip once over whatever plays, at `volumeScale` times the volume; it keeps the source
    /// playing until it ends.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    /// Holds the clip and the one-shots where they are.
    void Pause();
    void UnPause();
    /// Stops the clip and every one-shot and rewinds.
    void Stop();

    /// Whether the clip or a one-shot plays or is scheduled to.
    bool IsPlaying() const;
    bool IsPaused() const { return m_Main.state == VoiceState::Paused; }
    /// Seconds into the clip.
    float GetTime() const;
    void SetTime(float seconds);

    /// The audio clock: seconds of unscaled frame time since the world began, as of this frame.
    static double ClockTime();

private:
    friend class AudioMixer;

    enum class VoiceState : uint8_t { Stopped, Playing, Paused };
    /// One sound of the source: the clip, or a one-shot. While the clock is before `baseClock` it is scheduled.
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        VoiceState state = VoiceState::Stopped;
        double baseClock = 0;     // clock time at which the voice stood at `baseTime` (and from which it runs)
        double baseTime = 0;      // seconds into the clip, not wrapped
        uint32_t generation = 0;  // changes at every start, seek, pause and stop, so the mixer follows
        // Kept by the mixer.
        uint32_t deviceSource = 0;
        uint32_t syncedGeneration = 0;
        bool deviceStarted = false;
    };

    double RawTime(const Voice& voice, double now) const;
    bool Sounds(const Voice& voice, double now, bool loop) const;
    float ClipTime(const Voice& voice, double now, bool loop) const;
    void Start(Voice& voice, double clockTime, double clipTime);
    void Rebase(Voice& voice, double now);
    /// Drops one-shots that have ended, and stops the clip when it has.
    void Settle(double now);

    std::shared_ptr<AudioClip> m_Clip;
    float m_Volume = 1;
    float m_Pitch = 1;
    bool m_Loop = false;
    bool m_Mute = false;
    float m_SpatialBlend = 0;
    float m_MinDistance = 1;
    float m_MaxDistance = 500;
    bool m_IgnoreListenerVolume = false;
    bool m_PlayOnAwake = true;

    Voice m_Main;
    std::vector<Voice> m_OneShots;
    float m_StartOffset = 0;  // seconds into the clip where the next Play begins
};

}  // namespace engine
