/*
 * Advances the registered cutscenes once a frame. Static initialization registers the factory;
 * cutscenes then add and remove themselves as they are enabled and disabled, even from hooks run
 * by AfterFrame.
 */
#include "engine/sequencer/SequencerSystem.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/sequencer/Cutscene.h"

namespace engine {

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    WorldSystem::Register([](World& world) { return std::make_unique<SequencerSystem>(world); });
    return true;
}();

}  // namespace

void SequencerSystem::Add(Cutscene& cutscene) {
    const Ref<Cutscene> ref(&cutscene);
    if (std::find(m_Cutscenes.begin(), m_Cutscenes.end(), ref) == m_Cutscenes.end()) m_Cutscenes.push_back(ref);
}

void SequencerSystem::Remove(Cutscene& cutscene) {
    const Ref<Cutscene> ref(&cutscene);
    if (m_Running) {
        // Erasing during the walk would shift the next cutscene into this slot and skip it, so the
        // slot is emptied and swept after the loop.
        std::replace(m_Cutscenes.begin(), m_Cutscenes.end(), ref, Ref<Cutscene>());
    } else {
        std::erase(m_Cutscenes, ref);
    }
}

void SequencerSystem::AfterFrame() {
    const float delta = m_World.Delta();
    m_Running = true;
    // Indexed because Add may reallocate the vector; a cutscene added meanwhile is advanced in
    // this same pass.
    for (size_t i = 0; i < m_Cutscenes.size(); ++i) {
        if (Cutscene* cutscene = m_Cutscenes[i].Get()) cutscene->Advance(delta);
    }
    m_Running = false;
    std::erase_if(m_Cutscenes, [](const Ref<Cutscene>& ref) { return ref.Get() == nullptr; });
}

}  // namespace engine
