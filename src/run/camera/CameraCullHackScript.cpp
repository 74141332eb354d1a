/*
 * Looks up the cull controller above it once, at creation, and calls its RestoreView whenever this
 * object is about to be drawn.
 */
#include "run/camera/CameraCullHackScript.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "run/camera/CameraCullController.h"

namespace game {

DESCRIBE(CameraCullHackScript, engine::Component) {}

void CameraCullHackScript::OnCreated() {
    parentController = GetSceneObject().GetComponentInParent<CameraCullController>(true);
}

void CameraCullHackScript::OnWillRenderObject() {
    if (parentController) parentController->RestoreView();
}

}  // namespace game
