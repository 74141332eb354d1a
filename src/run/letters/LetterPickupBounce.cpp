/*
 * Turns a letter towards one shared camera each frame and plays two curves on its first child, one
 * for height and one for roll. OnCreated looks up the child and the two labels, OnStarted finds
 * the camera, and OnFrame does nothing until there is one. Missing children or labels are skipped.
 */
#include "run/letters/LetterPickupBounce.h"

#include <string>

#include "core/scene/Transform_FindInChildren.h"
#include "engine/math/Quaternions.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldStatic.h"
#include "engine/time/Time.h"
#include "engine/widgets/Label.h"
#include "run/camera/CameraController.h"

namespace game {

DESCRIBE(LetterPickupBounce, engine::Component) {
    FIELD(m_YBounce);
    FIELD(m_YBounceScale);
    FIELD(m_ZRotate);
    FIELD(m_ZRotateScale);
}

namespace {
engine::Label* FindLabel(const engine::Transform& root, std::string_view name) {
    engine::Transform* found = Transform_FindInChildren::FindInChildren(root, name);
    return found ? found->GetSceneObject().FindComponent<engine::Label>() : nullptr;
}
}  // namespace

engine::Ref<engine::Transform>& LetterPickupBounce::SharedCamera() {
    static engine::WorldStatic<engine::Ref<engine::Transform>> camera;
    return *camera;
}

void LetterPickupBounce::OnCreated() {
    m_Transform = &GetTransform();
    if (GetTransform().GetChildCount() > 0) m_TransformChild = &GetTransform().GetChild(0);
    m_foreground = FindLabel(GetTransform(), "Foreground");
    m_background = FindLabel(GetTransform(), "Background");
}

void LetterPickupBounce::OnStarted() {
    // The first letter to find a camera fills the shared reference and later ones reuse it.
    if (SharedCamera()) return;
    if (const CameraController* cameras = CameraController::Instance().Get()) {
        SharedCamera() = cameras->mainCameraTransform;
    }
    // Without the rig the scene's main camera is the one the letters face.
    if (!SharedCamera()) {
        if (engine::Camera* camera = engine::Camera::GetMain()) SharedCamera() = &camera->GetTransform();
    }
}

void LetterPickupBounce::OnEnabled() {
    m_Time = 0;
}

void LetterPickupBounce::OnFrame() {
    engine::Transform* camera = SharedCamera().Get();
    if (!camera) return;
    engine::Transform& transform = GetTransform();
    // The direction runs from the camera to the letter, so the letter looks away from the camera.
    transform.SetRotation(engine::Quaternions::LookRotation(transform.GetPosition() - camera->GetPosition()));
    if (engine::Transform* child = m_TransformChild.Get()) {
        // The motion goes on the child, which leaves the facing set on the parent undisturbed. At
        // the default scales a curve value of 0.5 gives 2.5 degrees of roll and 0.1 metres of
        // height.
        child->SetLocalRotation(engine::Quaternions::Euler(0, 0, m_ZRotate.Evaluate(m_Time) * m_ZRotateScale));
        glm::vec3 position = child->GetLocalPosition();
        position.y = m_YBounce.Evaluate(m_Time) * m_YBounceScale;
        child->SetLocalPosition(position);
    }
    // Advanced last, so the first frame after enabling samples both curves at 0.
    m_Time += engine::Time::Delta();
}

void LetterPickupBounce::SetLetter(char c) {
    const std::string text(1, c);
    if (engine::Label* label = m_foreground.Get()) label->SetText(text);
    if (engine::Label* label = m_background.Get()) label->SetText(text);
}

}  // namespace game
