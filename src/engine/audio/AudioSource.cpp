/*
 * Works out where each sound stands from the world's clock alone, without asking the sound device.
 * A voice keeps an anchor, baseClock and baseTime, and its position follows from that anchor, the
 * time passed since and the pitch. Methods that start, stop or move a voice change its state or
 * anchor and bump its generation, which the mixer compares at the end of the frame to bring the
 * device into line. Settle marks voices that have run out as stopped. The main voice plays the set
 * clip and may loop; one-shots play beside it and do not.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/World.h"

namespace engine {

DESCRIBE(AudioSource, Component) {
    FIELD(m_Clip);
    FIELD(m_Volume);
    FIELD(m_Pitch);
    FIELD(m_Loop);
    FIELD(m_Mute);
    FIELD(m_SpatialBlend);
    FIELD(m_MinDistance);
    FIELD(m_MaxDistance);
    FIELD(m_IgnoreListenerVolume);
    FIELD(m_PlayOnAwake);
    METHOD(Play);
    METHOD(Stop);
    METHOD(Pause);
    METHOD(UnPause);
}

namespace {

constexpr float kMostPitch = 3;

// NaN and infinity both give the low bound, so an infinite volume becomes 0, not 1.
float Clamped(float value, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : low;
}

AudioMixer* Mixer() {
    World* world = World::Current();
    return world ? world->GetSystem<AudioMixer>() : nullptr;
}

}  // namespace

double AudioSource::ClockTime() {
    World* world = World::Current();
    return world ? static_cast<double>(world->UnscaledNow()) : 0.0;
}

void AudioSource::OnEnabled() {
    if (AudioMixer* mixer = Mixer()) mixer->Add(*this);
    if (m_PlayOnAwake && m_Clip) Play();
}

void AudioSource::OnDisabled() {
    // Stopping first lets the mixer's Remove erase the one-shots, since it drops just the stopped
    // ones.
    Stop();
    if (AudioMixer* mixer = Mixer()) mixer->Remove(*this);
}

// Setting the same clip again leaves it playing. A new one stops the main voice but not the
// one-shots, and clears the start offset, which was meant for the old clip.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_Clip) return;
    if (m_Main.state != VoiceState::Stopped) {
        m_Main.state = VoiceState::Stopped;
        ++m_Main.generation;
    }
    m_Clip = std::move(clip);
    m_StartOffset = 0;
}

void AudioSource::SetVolume(float volume) {
    m_Volume = Clamped(volume, 0, 1);
}

void AudioSource::SetPitch(float pitch) {
    const double now = ClockTime();
    // The time so far must be banked at the old pitch. After 4 s at pitch 1, one more second at
    // pitch 2 gives 4 + 2 = 6 s; without this the whole 5 s would count double, giving 10. The
    // generation stays, as the device needs no restart for a new pitch.
    Rebase(m_Main, now);
    for (Voice& voice : m_OneShots) Rebase(voice, now);
    m_Pitch = Clamped(pitch, 0, kMostPitch);
}

void AudioSource::SetSpatialBlend(float blend) {
    m_SpatialBlend = Clamped(blend, 0, 1);
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    // The mixer divides by a distance clamped between these two, so the minimum stays above zero
    // and the maximum never falls below it.
    m_MinDistance = std::max(Clamped(minDistance, 0, INFINITY), 1e-3f);
    m_MaxDistance = std::max(Clamped(maxDistance, 0, INFINITY), m_MinDistance);
}

void AudioSource::Play() {
    if (m_Main.state == VoiceState::Paused) {
        // Resumes paused one-shots as well as the main voice.
        UnPause();
        return;
    }
    PlayScheduled(ClockTime());
}

void AudioSource::PlayDelayed(float seconds) {
    PlayScheduled(ClockTime() + Clamped(seconds, 0, INFINITY));
}

void AudioSource::PlayScheduled(double clockTime) {
    if (!m_Clip) return;
    m_Main.clip = m_Clip;
    m_Main.volumeScale = 1;
    // A time in the past or not finite means now. The start offset serves one start: SetTime(3) on
    // a stopped source makes the next Play begin at 3 s, and the one after at 0.
    Start(m_Main, std::isfinite(clockTime) ? std::max(clockTime, ClockTime()) : ClockTime(), m_StartOffset);
    m_StartOffset = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    const double now = ClockTime();
    Settle(now);
    // Stopped voices that still own a device source are kept, because the mixer has yet to release
    // it.
    std::erase_if(m_OneShots,
                  [](const Voice& voice) { return voice.state == VoiceState::Stopped && voice.deviceSource == 0; });
    Voice& voice = m_OneShots.emplace_back();
    voice.clip = std::move(clip);
    voice.volumeScale = Clamped(volumeScale, 0, 1);
    Start(voice, now, 0);
}

void AudioSource::Start(Voice& voice, double clockTime, double clipTime) {
    voice.state = VoiceState::Playing;
    voice.baseClock = clockTime;
    voice.baseTime = clipTime;
    ++voice.generation;
}

void AudioSource::Rebase(Voice& voice, double now) {
    // A scheduled voice has not begun, and its baseClock is its start time, so it must not move.
    if (voice.state != VoiceState::Playing || now < voice.baseClock) return;
    voice.baseTime = RawTime(voice, now);
    voice.baseClock = now;
}

void AudioSource::Pause() {
    const double now = ClockTime();
    // Without this, a sound that has already run out would be held as paused past its end.
    Settle(now);
    auto hold = [&](Voice& voice) {
        if (voice.state != VoiceState::Playing) return;
        // Read while the state is still Playing, as RawTime stands still otherwise. A voice still
        // waiting for its scheduled time keeps its start position, and UnPause then begins it at
        // once.
        voice.baseTime = RawTime(voice, now);
        voice.state = VoiceState::Paused;
        ++voice.generation;
    };
    hold(m_Main);
    for (Voice& voice : m_OneShots) hold(voice);
}

void AudioSource::UnPause() {
    const double now = ClockTime();
    auto resume = [&](Voice& voice) {
        if (voice.state != VoiceState::Paused) return;
        voice.state = VoiceState::Playing;
        voice.baseClock = now;
        ++voice.generation;
    };
    resume(m_Main);
    for (Voice& voice : m_OneShots) resume(voice);
}

void AudioSource::Stop() {
    auto stop = [](Voice& voice) {
        if (voice.state == VoiceState::Stopped) return;
        voice.state = VoiceState::Stopped;
        ++voice.generation;
    };
    stop(m_Main);
    for (Voice& voice : m_OneShots) stop(voice);
    m_StartOffset = 0;
}

// Not wrapped or limited to the clip's length. With baseTime 2, baseClock 10 and pitch 1.5, the
// result at clock 13 is 2 + 3 x 1.5 = 6.5.
double AudioSource::RawTime(const Voice& voice, double now) const {
    if (voice.state != VoiceState::Playing) return voice.baseTime;
    return voice.baseTime + std::max(now - voice.baseClock, 0.0) * m_Pitch;
}

bool AudioSource::Sounds(const Voice& voice, double now, bool loop) const {
    if (voice.state != VoiceState::Playing || !voice.clip) return false;
    if (now < voice.baseClock) return true;  // scheduled
    const double length = voice.clip->GetLength();
    // An empty clip never sounds, even looped, which also keeps a loop of no length from playing
    // forever.
    return length > 0 && (loop || RawTime(voice, now) < length);
}

float AudioSource::ClipTime(const Voice& voice, double now, bool loop) const {
    if (!voice.clip || voice.state == VoiceState::Stopped) return 0;
    const double length = voice.clip->GetLength();
    const double raw = RawTime(voice, now);
    if (length <= 0) return 0;
    // A looped 4 s clip at raw time 10 is 2 s in.
    if (loop) return static_cast<float>(std::fmod(raw, length));
    if (voice.state == VoiceState::Playing && raw >= length) return 0;  // ended
    return static_cast<float>(raw);
}

void AudioSource::Settle(double now) {
    auto settle = [&](Voice& voice, bool loop) {
        if (voice.state == VoiceState::Playing && !Sounds(voice, now, loop)) {
            voice.state = VoiceState::Stopped;
            ++voice.generation;
        }
    };
    settle(m_Main, m_Loop);
    for (Voice& voice : m_OneShots) settle(voice, false);
}

// Judged by the clock rather than the stored state, so a sound that ended since the last Settle
// already counts as over. A scheduled voice counts as playing, a paused one does not.
bool AudioSource::IsPlaying() const {
    const double now = ClockTime();
    if (Sounds(m_Main, now, m_Loop)) return true;
    return std::any_of(m_OneShots.begin(), m_OneShots.end(),
                       [&](const Voice& voice) { return Sounds(voice, now, false); });
}

float AudioSource::GetTime() const {
    if (m_Main.state == VoiceState::Stopped) return m_StartOffset;
    return ClipTime(m_Main, ClockTime(), m_Loop);
}

void AudioSource::SetTime(float seconds) {
    const float length = m_Clip ? m_Clip->GetLength() : 0.0f;
    const float time = Clamped(seconds, 0, length);
    const double now = ClockTime();
    switch (m_Main.state) {
        case VoiceState::Stopped:
            m_StartOffset = time;
            return;
        case VoiceState::Playing:
            // The new position counts from now; a voice still waiting keeps its start time and
            // just begins elsewhere in the clip.
            if (now >= m_Main.baseClock) m_Main.baseClock = now;
            break;
        case VoiceState::Paused:
            break;
    }
    m_Main.baseTime = time;
    ++m_Main.generation;
}

}  // namespace engine
