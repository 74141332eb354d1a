/*
 * Sets one object's active state to the opposite of whether any watched object is active in the
 * hierarchy.
 */
#include "engine/scene/ActiveUnless.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {

DESCRIBE(ActiveUnless, Component) {
    FIELD(m_Target);
    FIELD(m_HiddenWhile);
    METHOD(Apply);
}

void ActiveUnless::Apply() {
    SceneObject* target = m_Target.Get();
    if (!target) return;
    const bool hidden = std::any_of(m_HiddenWhile.begin(), m_HiddenWhile.end(), [](const Ref<SceneObject>& each) {
        const SceneObject* object = each.Get();
        return object && object->IsActiveInHierarchy();
    });
    // SetActive runs only when the state differs, so a settled frame changes nothing.
    if (target->IsActiveSelf() == hidden) target->SetActive(!hidden);
}

}  // namespace engine
