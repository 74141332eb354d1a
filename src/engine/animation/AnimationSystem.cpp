/*
 * Advances the listed animations once in each AfterFrame by the world's frame time. Add and Remove
 * share the list with that loop and may be called from within it. While m_Advancing is set, Remove
 * blanks an entry instead of erasing it, and the blanks are swept out after the loop.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/log/Log.h"
#include "engine/scene/GuardedCall.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    WorldSystem::Register([](World& world) { return std::make_unique<AnimationSystem>(world); });
    return true;
}();

}  // namespace

void AnimationSystem::Add(Animation& animation) {
    const Ref<Animation> ref(&animation);
    if (std::find(m_Animations.begin(), m_Animations.end(), ref) == m_Animations.end()) m_Animations.push_back(ref);
}

void AnimationSystem::Remove(Animation& animation) {
    const Ref<Animation> ref(&animation);
    if (!m_Advancing) {
        std::erase(m_Animations, ref);
        return;
    }
    // Erasing would move later entries down: with entry 1 gone while i is 1, the old entry 2 would
    // miss its turn.
    std::replace(m_Animations.begin(), m_Animations.end(), ref, Ref<Animation>());
}

void AnimationSystem::AfterFrame() {
    const float delta = m_World.Delta();
    // By index: a clip event may enable or disable animations while this runs.
    m_Advancing = true;
    for (size_t i = 0; i < m_Animations.size(); ++i) {
        Animation* animation = m_Animations[i].Get();
        if (!animation) continue;
        GuardedCall(*animation, "Advance", [&] { animation->Advance(delta); });
    }
    m_Advancing = false;
    std::erase_if(m_Animations, [](const Ref<Animation>& ref) { return ref.Get() == nullptr; });
}

}  // namespace engine
