/*
 * Plays sounds on a set of sources made once at start and then reused. Immediate requests take an
 * idle source; delayed ones wait in `m_TimedAudio` until `OnFrame` has counted them down and sends
 * them through the same `PlayClip`. The sources are children of this object, so moving it to the
 * player moves them too. `OnStarted` must have run before a sound can find a source.
 */
#include "run/audio/AudioPoolManager.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "run/player/VrokController.h"

namespace game {

DESCRIBE(AudioPoolManager, engine::Component) {
    FIELD(m_PreLoatCount);
}

namespace {
const glm::vec3 kDummyListenerPosition{1000, -100000, 1000};
}

void AudioPoolManager::OnStarted() {
    m_Listener = GetSceneObject().GetComponentInChildren<engine::AudioListener>();
    m_AudiosSourceStack.clear();
    for (int32_t i = 0; i < m_PreLoatCount; ++i) {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("PickupAudio");
        object->SetParent(engine::Ref<engine::SceneObject>(&GetSceneObject()), false);
        object->GetTransform().ResetLocal();
        engine::Ref<engine::AudioSource> source = object->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        m_AudiosSourceStack.push_back(source);
    }
    engine::Ref<engine::SceneObject> dummy = engine::SceneObject::Create("Dummy Audio Listener");
    // The object is inactive before it gets its listener, so this second listener does not start
    // out live.
    dummy->SetActive(false);
    dummy->GetTransform().SetPosition(kDummyListenerPosition);
    m_DummyListener = dummy->AddComponent<engine::AudioListener>();
    m_TimedAudio.clear();
}

engine::AudioSource* AudioPoolManager::PlayClip(std::shared_ptr<engine::AudioClip> clip, float volume, bool loop,
                                                float pitch) {
    for (const engine::Ref<engine::AudioSource>& pooled : m_AudiosSourceStack) {
        engine::AudioSource* source = pooled.Get();
        // Skips sources that no longer exist as well as busy ones.
        if (!source || source->IsPlaying()) continue;
        // Moving the clip inside the loop is sound because this pass ends in a return.
        source->SetClip(std::move(clip));
        source->SetPitch(pitch);
        source->SetLoop(loop);
        source->SetVolume(volume);
        source->Play();
        return source;
    }
    return nullptr;
}

engine::AudioSource* AudioPoolManager::PlayClip(const AudioPoolClip& poolClip, float pitch) {
    return PlayClip(poolClip.m_Clip, poolClip.m_Volume, poolClip.m_Loop, pitch);
}

void AudioPoolManager::PlayClipTimed(const AudioPoolClip& poolClip, float time) {
    // The slot is copied, so the caller may change or destroy its own while this one waits.
    m_TimedAudio.push_back({poolClip, time});
}

void AudioPoolManager::OnFrame() {
    const float delta = engine::Time::Delta();
    // Runs backwards so that an erase shifts only entries already counted down. With frames of
    // 0.02 s, a delay of 0.05 goes to 0.03, 0.01 and -0.01, and plays in the third frame.
    for (size_t i = m_TimedAudio.size(); i-- > 0;) {
        m_TimedAudio[i].m_Time -= delta;
        if (m_TimedAudio[i].m_Time > 0) continue;
        // Copied out first, since the erase destroys the entry.
        const AudioPoolClip due = m_TimedAudio[i].m_AudioPoolClip;
        m_TimedAudio.erase(m_TimedAudio.begin() + static_cast<std::ptrdiff_t>(i));
        PlayClip(due, 1);
    }
    FollowPlayer();
}

void AudioPoolManager::FollowPlayer() {
    const VrokController* player = VrokController::Instance().Get();
    const engine::Transform* model = player ? player->m_VrokTransform.Get() : nullptr;
    if (!model) return;
    const glm::vec3 at = model->GetPosition();
    const bool boosting = player->BoostState() != VrokController::eBoostState::None;
    // A model at height 3 puts the pool at height 0, or at 3 during a boost.
    GetTransform().SetPosition({at.x, boosting ? at.y : 0, at.z});
}

}  // namespace game
