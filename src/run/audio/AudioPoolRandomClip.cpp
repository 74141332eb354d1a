/*
 * Picks one slot of a set at random and passes it straight to the pool, at once or delayed.
 */
#include "run/audio/AudioPoolRandomClip.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "run/audio/AudioPoolManager.h"

namespace game {

DESCRIBE(AudioPoolRandomClip, void) {
    FIELD(m_Clips);
}

engine::AudioSource* AudioPoolRandomClip::PlayClip(float pitch) {
    AudioPoolManager* pool = AudioPoolManager::Instance().Get();
    if (m_Clips.empty() || !pool) return nullptr;
    // The pick is used as an index, so this relies on Range leaving out its upper bound: three
    // slots give 0, 1 or 2.
    const int pick = engine::Random::Global().Range(0, static_cast<int>(m_Clips.size()));
    engine::AudioSource* source = pool->PlayClip(m_Clips[static_cast<size_t>(pick)], pitch);
    // The handle is kept in the set; the picked slot's own `m_AudioSource` stays as it was.
    m_AudioSource = engine::Ref<engine::AudioSource>(source);
    return source;
}

void AudioPoolRandomClip::PlayClipTimed(float time) {
    AudioPoolManager* pool = AudioPoolManager::Instance().Get();
    if (m_Clips.empty() || !pool) return;
    const int pick = engine::Random::Global().Range(0, static_cast<int>(m_Clips.size()));
    pool->PlayClipTimed(m_Clips[static_cast<size_t>(pick)], time);
}

}  // namespace game
