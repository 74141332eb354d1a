/*
 * Widens the camera's field of view before culling and puts the saved one back in RestoreView,
 * just before drawing.
 */
#include "run/camera/CameraCullController.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"

namespace game {

DESCRIBE(CameraCullController, engine::Component) {
    FIELD(preCullFOV);
    FIELD(m_EnableOverdraw);
}

void CameraCullController::OnStarted() {
    m_MainCamera = GetSceneObject().GetComponent<engine::Camera>();
}

void CameraCullController::OnPreCull() {
    engine::Camera* camera = m_MainCamera.Get();
    if (!m_EnableOverdraw || !camera) return;
    // Saved anew at each cull, since the camera's field of view can change from frame to frame, as
    // in a blend.
    _fovCache = camera->GetFieldOfView();
    camera->SetFieldOfView(preCullFOV);
}

void CameraCullController::RestoreView() {
    engine::Camera* camera = m_MainCamera.Get();
    if (!m_EnableOverdraw || !camera) return;
    camera->SetFieldOfView(_fovCache);
    camera->ResetWorldToCameraMatrix();
    camera->ResetProjectionMatrix();
}

}  // namespace game
