/*
 * Runs music and ambient tracks through one audio source as a small state machine. Requests only
 * record a queued index and a pending flag; `OnFrame` then fades the old track out, stops it, and
 * on a later frame lets `PlayQueuedMusic` start the new one. Music and ambient have separate
 * queues, and `m_MusicOn` decides which of them is served. Pause fades run only while no track
 * change is pending. `m_Volume` is the fade level, and `MusicVolume` copies it to the source or
 * mutes it.
 */
#include "run/audio/MusicBehaviour.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE_ENUM(MusicBehaviour::Music, None, Menu, Game);
DESCRIBE_ENUM(MusicBehaviour::eAmbient, None, Bridge, RoadTransition, VegasDay, VegasNight, Theatre);
DESCRIBE_ENUM(MusicBehaviour::ePauseState, FaneIn, Normal, FadeOut);
DESCRIBE_ENUM(MusicBehaviour::eMusicState, Off, Ambient, Music);

DESCRIBE(MusicBehaviour, engine::Component) {
    FIELD(m_FadeoutSpeed);
    // The lists are indexed by the enum values, so their order matters: VegasNight is 3 and plays
    // the fourth ambient slot.
    FIELD(m_Music);
    FIELD(m_Ambient);
}

void MusicBehaviour::OnCreated() {
    SingletonComponent::OnCreated();
    m_MusicSource = GetSceneObject().GetComponent<engine::AudioSource>();
    PrepareTracks(m_Music);
}

void MusicBehaviour::PrepareTracks(const std::vector<AudioPoolClip>& slots) {
    // A track short enough to be held whole goes to the sound device now, not in the frame that starts it (the
    // first frame of a run starts the run's music); a longer one is streamed as it plays.
    engine::World* world = engine::World::Current();
    engine::AudioMixer* mixer = world ? world->GetSystem<engine::AudioMixer>() : nullptr;
    if (!mixer) return;
    for (const AudioPoolClip& slot : slots) mixer->Prepare(slot.m_Clip);
}

engine::AudioSource* MusicBehaviour::Source() const {
    return m_MusicSource.Get();
}

void MusicBehaviour::playing(Music music) {
    const auto value = static_cast<int32_t>(music);
    // With a change pending, even the current track must be queued again, or the earlier request
    // would still replace it.
    if (value == m_CurrentMusic && !m_PlayOtherMusic) return;
    m_PlayOtherMusic = true;
    m_QueuedMusic = value;
}

void MusicBehaviour::PlayingAmbient(eAmbient ambient) {
    const auto value = static_cast<int32_t>(ambient);
    // A request made while music is on just waits in the ambient queue, as `OnFrame` then looks at
    // the music flag alone.
    if (value == m_CurrentAmbient && !m_PlayOtherAmbient) return;
    m_PlayOtherAmbient = true;
    m_QueuedAmbient = value;
}

void MusicBehaviour::OnOff(bool on) {
    m_MusicOn = on;
    PrepareTracks(on ? m_Music : m_Ambient);
    engine::AudioSource* source = m_MusicSource.Get();
    if (!source) return;
    if (on) {
        m_PlayOtherMusic = true;
        // Without a newer request the current track is queued again, because the shared source may
        // have been playing the other kind.
        if (m_QueuedMusic == -1) m_QueuedMusic = m_CurrentMusic;
        // With sound off there is nothing worth fading: the stop lets the next frame start the
        // music at once, and keeps a muted ambient loop from becoming audible now that `m_MusicOn`
        // is set.
        if (!m_SoundOn) source->Stop();
    } else {
        // With sound off too, this mutes the source immediately; with sound on, the music fades
        // into the ambient loop.
        MusicVolume();
        m_PlayOtherAmbient = true;
        if (m_QueuedAmbient == -1) m_QueuedAmbient = m_CurrentAmbient;
    }
}

void MusicBehaviour::SoundOnOff(bool on) {
    m_SoundOn = on;
    if (m_MusicOn) {
        m_MusicState = eMusicState::Music;
        return;
    }
    MusicVolume();
    m_MusicState = on ? eMusicState::Ambient : eMusicState::Off;
}

void MusicBehaviour::MusicVolume() {
    if (engine::AudioSource* source = m_MusicSource.Get()) source->SetVolume(m_MusicOn || m_SoundOn ? m_Volume : 0);
}

void MusicBehaviour::PauseMusic(bool pause) {
    engine::AudioSource* source = m_MusicSource.Get();
    if (!source) return;
    if (pause) {
        // Only starts the fade; `OnFrame` pauses the source once the volume reaches 0.
        m_PauseState = ePauseState::FadeOut;
        return;
    }
    source->UnPause();
    // Covers a source that was stopped or never started, which UnPause would not bring back.
    if (!source->IsPlaying()) source->Play();
    m_PauseState = ePauseState::FaneIn;
}

const AudioPoolClip* MusicBehaviour::Slot(const std::vector<AudioPoolClip>& slots, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= slots.size()) {
        engine::Log::Error("[MusicBehaviour] no track authored for index {}", index);
        return nullptr;
    }
    return &slots[static_cast<size_t>(index)];
}

void MusicBehaviour::StartTrack(const AudioPoolClip& slot) {
    // Not checked for null here, so callers must make sure that the source exists.
    engine::AudioSource* source = m_MusicSource.Get();
    m_PauseState = ePauseState::Normal;
    // Keeps the track audible when the effects switch sets the listener's volume to 0.
    source->SetIgnoreListenerVolume(true);
    source->SetClip(slot.m_Clip);
    source->SetLoop(slot.m_Loop);
    m_Volume = slot.m_Volume;
    // The slot's volume is also the ceiling at which a later fade-in ends.
    m_VolumeMax = slot.m_Volume;
    MusicVolume();
    source->PlayScheduled(engine::AudioSource::ClockTime() + kStartDelay);
    m_PlayOtherMusic = false;
    m_PlayOtherAmbient = false;
}

void MusicBehaviour::PlayQueuedMusic() {
    if (!m_MusicSource) return;
    if (m_MusicOn) {
        // With nothing queued the pending flag stays set, so the silence lasts until another track
        // is requested.
        if (m_QueuedMusic == -1) return;
        if (const AudioPoolClip* slot = Slot(m_Music, m_QueuedMusic)) StartTrack(*slot);
        // Cleared here as well for an index without a slot, which would otherwise be tried and
        // logged again every frame.
        m_PlayOtherMusic = false;
        m_PlayOtherAmbient = false;
        m_CurrentMusic = m_QueuedMusic;
        m_QueuedMusic = -1;
        return;
    }
    if (m_QueuedAmbient == -1) return;
    if (const AudioPoolClip* slot = Slot(m_Ambient, m_QueuedAmbient)) StartTrack(*slot);
    m_PlayOtherMusic = false;
    // Only the flags of both kinds are cleared; an index queued for music stays for when `OnOff`
    // turns music on.
    m_PlayOtherAmbient = false;
    m_CurrentAmbient = m_QueuedAmbient;
    m_QueuedAmbient = -1;
}

void MusicBehaviour::OnFrame() {
    engine::AudioSource* source = m_MusicSource.Get();
    if (!source) return;
    const float delta = engine::Time::UnscaledDelta();
    const bool pending = m_MusicOn ? m_PlayOtherMusic : m_PlayOtherAmbient;
    if (pending) {
        if (!source->IsPlaying()) {
            PlayQueuedMusic();
            return;
        }
        // At speed 1 a track at volume 0.5 takes half a second to fade out.
        m_Volume -= delta * m_FadeoutSpeed;
        if (m_Volume <= 0) {
            m_Volume = 0;
            source->Stop();
        }
        MusicVolume();
        return;
    }
    switch (m_PauseState) {
        case ePauseState::FadeOut:
            // Pause and resume fade twice as fast as a track change: 0.5 at speed 1 takes a
            // quarter of a second.
            m_Volume -= delta * 2 * m_FadeoutSpeed;
            if (m_Volume <= 0) {
                m_Volume = 0;
                source->Pause();
                m_PauseState = ePauseState::Normal;
            }
            break;
        case ePauseState::FaneIn:
            // Rises from the present level, so a resume in the middle of a fade-out turns around
            // without a jump.
            m_Volume += delta * 2 * m_FadeoutSpeed;
            if (m_Volume >= m_VolumeMax) {
                m_Volume = m_VolumeMax;
                m_PauseState = ePauseState::Normal;
            }
            break;
        case ePauseState::Normal:
            return;
    }
    MusicVolume();
}

}  // namespace game
