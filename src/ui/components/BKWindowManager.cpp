/*
 * Keeps a pool of window frames as a stack of references. Start-up pushes the child frames,
 * `PopWindow` hands out the one pushed last, and `PushWindow` takes it back. A lent frame is not
 * tracked here, so it returns only when its borrower pushes it.
 */
#include "ui/components/BKWindowManager.h"

#include "core/scene/Generic.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/UISystem.h"
#include "ui/screens/UIScreen.h"

namespace game {

DESCRIBE(BKWindowManager, engine::Component) {
    FIELD(m_WindowMovemnt_In);
    FIELD(m_WindowMovemnt_Out);
    FIELD(m_WindowAudioIn);
    FIELD(m_WindowAudioOut);
    METHOD(BackgroundExitCallback);
}

void BKWindowManager::OnCreated() {
    SingletonComponent::OnCreated();
    m_WindowsTransformStack.clear();
    // Copied first: deactivating a frame must not disturb the walk over the children.
    const std::vector<engine::SceneObject*> frames = GetSceneObject().GetChildren();
    for (engine::SceneObject* frame : frames) PushWindow(&frame->GetTransform());
}

// Only the layer is changed here: the frame is neither activated nor moved under `parent`, which
// is left to the caller.
engine::Transform* BKWindowManager::PopWindow(engine::Transform& parent) {
    while (!m_WindowsTransformStack.empty()) {
        engine::Transform* frame = m_WindowsTransformStack.back().Get();
        m_WindowsTransformStack.pop_back();
        if (!frame) continue;  // a frame destroyed while pooled
        Generic::ForceLayer(frame->GetSceneObject(), parent.GetSceneObject().GetLayer());
        return frame;
    }
    return nullptr;
}

// Each loan is to be returned once, since the stack does not look for duplicates; null is ignored.
void BKWindowManager::PushWindow(engine::Transform* window) {
    if (!window) return;
    m_WindowsTransformStack.emplace_back(window);
    window->GetSceneObject().SetActive(false);
}

void BKWindowManager::BackgroundExitCallback() {
    if (UIScreen* top = UIScreen::TopScreen()) top->HideMenu();
}

void BKWindowManager::PlayWindowSound(bool slideIn) const {
    const std::shared_ptr<engine::AudioClip>& clip = slideIn ? m_WindowAudioIn : m_WindowAudioOut;
    if (clip) engine::UISystem::Get().PlaySound(clip->Path(), 1, 1);
}

}  // namespace game
