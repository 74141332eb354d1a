/*
 * Passes a tap to the CenterOnChild on the direct parent, with this object as the target; if there
 * is none, nothing happens.
 */
#include "engine/widgets/CenterOnClick.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/CenterOnChild.h"

namespace engine {

DESCRIBE(CenterOnClick, Component) {
    METHOD(OnPointerClick);
}

void CenterOnClick::OnPointerClick() {
    SceneObject* parent = GetSceneObject().GetParent();
    CenterOnChild* centre = parent ? parent->FindComponent<CenterOnChild>() : nullptr;
    if (centre) centre->CenterOn(GetTransform());
}

}  // namespace engine
