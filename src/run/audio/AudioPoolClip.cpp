/*
 * Hands a sound slot to the shared pool, at once or after a delay, and remembers the source that
 * an immediate play was given.
 */
#include "run/audio/AudioPoolClip.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "run/audio/AudioPoolManager.h"

namespace game {

DESCRIBE(AudioPoolClip, void) {
    FIELD(m_Clip);
    FIELD(m_Volume);
    FIELD(m_Loop);
}

engine::AudioSource* AudioPoolClip::PlayClip(float pitch) {
    AudioPoolManager* pool = AudioPoolManager::Instance().Get();
    if (!m_Clip || !pool) return nullptr;
    engine::AudioSource* source = pool->PlayClip(*this, pitch);
    // A full pool stores null here, which replaces the handle of the earlier play.
    m_AudioSource = engine::Ref<engine::AudioSource>(source);
    return source;
}

void AudioPoolClip::PlayClipTimed(float time) {
    if (AudioPoolManager* pool = AudioPoolManager::Instance().Get()) pool->PlayClipTimed(*this, time);
}

}  // namespace game
