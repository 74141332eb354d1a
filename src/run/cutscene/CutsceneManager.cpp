/*
 * Plays a cutscene looked up by name and, on stop, puts the props and cutscene cameras back to
 * rest. The current cutscene is held as a pointer into m_CutsceneList; pausing, resuming and
 * setting the time act through it and do nothing while it is null. Apart from that, a stored
 * centre point is turned into an off-centre projection, which is rebuilt when the point is set or
 * a cutscene stops and is handed to the camera at the end of the frame. OnStarted must fetch the
 * camera before it calls StopCutscene, because that call also builds the first matrix.
 */
#include "run/cutscene/CutsceneManager.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Quaternions.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequencer/Cutscene.h"

namespace game {

DESCRIBE_NAMED(CutsceneManager::CutsceneItem, void, "CutsceneManager.CutsceneItem") {
    FIELD(m_Name);
    FIELD(m_Cutscene);
}

DESCRIBE(CutsceneManager, engine::Component) {
    FIELD(m_CutsceneObjects);
    FIELD(m_CutsceneCameraObject);
    FIELD(m_SubCutsceneCameraObject);
    FIELD(m_CutsceneList);
    FIELD(m_CutsceneSequences);
    FIELD(m_SubCutsceneCamera);
    METHOD(StopCutscene);
    METHOD(PauseCutscene);
    METHOD(ResumeCutscene);
    METHOD(RestartCutscene);
}

namespace {
/// The cutscene camera draws under the main one and clears only depth.
constexpr float kCutsceneCameraDepth = -2;
constexpr float kDegreesToRadians = 0.017453292f;
/// UI units to a horizontal shift at the near plane, and the UI height that a vertical shift is measured by.
constexpr float kShiftXPerUnit = 0.000218f;
constexpr float kShiftYHeight = 800;
}  // namespace

void CutsceneManager::OnStarted() {
    if (engine::SceneObject* object = m_CutsceneCameraObject.Get()) {
        // The camera is not among the described fields, so it is taken from its object here; the
        // sub camera is described and needs no such step.
        m_CutsceneCamera = object->GetComponent<engine::Camera>();
    }
    StopCutscene();
}

void CutsceneManager::OnFrameEnd() {
    // The stored matrix is applied again without being recomputed, so a change of aspect, field of
    // view or clip planes shows up only after the next UpdateCameraProjection.
    if (engine::Camera* camera = m_CutsceneCamera.Get()) camera->SetProjectionMatrix(m_PrjectionMatrix);
}

void CutsceneManager::PlayCutscene(std::string_view name, bool useCamera) {
    const CutsceneItem* found = nullptr;
    for (const CutsceneItem& item : m_CutsceneList) {
        // With duplicate names the first entry in the list wins.
        if (item.m_Name == name) {
            found = &item;
            break;
        }
    }
    // Returning before the stop below means that an unknown name leaves a running cutscene
    // untouched.
    if (!found) {
        engine::Log::Error("Cut-Scene {} not found!", name);
        return;
    }
    // This has to come before the camera is switched on, since StopCutscene switches the camera
    // object off and resets its transform.
    if (m_CurrentCutscene) StopCutscene();
    if (useCamera) {
        if (engine::Camera* camera = m_CutsceneCamera.Get()) {
            camera->SetDepth(kCutsceneCameraDepth);
            camera->SetClearFlags(engine::CameraClearFlags::Depth);
        }
        CutsceneCameraObject(true);
    }
    // This points into the vector, so m_CutsceneList must not grow or be reordered while a
    // cutscene is current. An entry whose sequence handle is empty still becomes current, and
    // IsPlaying then returns true.
    m_CurrentCutscene = found;
    if (engine::Cutscene* sequence = found->m_Cutscene.Get()) {
        sequence->GetSceneObject().SetActive(true);
        sequence->Stop();
        sequence->Play();
    }
}

void CutsceneManager::StopCutscene() {
    if (m_CurrentCutscene) {
        if (engine::Cutscene* sequence = m_CurrentCutscene->m_Cutscene.Get()) {
            sequence->Stop();
            sequence->GetSceneObject().SetActive(false);
        }
        m_CurrentCutscene = nullptr;
    }
    // The reset from here on runs even when nothing was current, which is how OnStarted brings the
    // scene to rest. The props' direct children are switched off, not the props object itself.
    if (engine::Transform* props = m_CutsceneObjects.Get()) {
        for (size_t i = 0; i < props->GetSceneObject().GetChildCount(); ++i) {
            props->GetSceneObject().GetChild(i).SetActive(false);
        }
    }
    if (engine::Camera* camera = m_CutsceneCamera.Get()) {
        camera->GetTransform().SetLocalRotation(engine::Quaternions::kIdentity);
        camera->GetTransform().SetLocalPosition(glm::vec3(0));
        camera->SetClearFlags(engine::CameraClearFlags::Depth);
        camera->SetTargetTexture(nullptr);
        camera->SetDepth(kCutsceneCameraDepth);
    }
    CutsceneCameraObject(false);
    if (engine::Camera* sub = m_SubCutsceneCamera.Get()) sub->SetTargetTexture(nullptr);
    SubCutsceneCameraObject(false);
    // A zero point gives zero shifts, so the rebuilt frustum is symmetric again.
    m_CenterFlocalPosition = glm::vec2(0);
    UpdateCameraProjection();
}

void CutsceneManager::PauseCutscene() {
    if (!m_CurrentCutscene) return;
    if (engine::Cutscene* sequence = m_CurrentCutscene->m_Cutscene.Get()) sequence->Pause();
}

void CutsceneManager::ResumeCutscene() {
    if (!m_CurrentCutscene) return;
    // Play without the Stop that PlayCutscene puts before it, which is what sets resuming apart
    // from starting over.
    if (engine::Cutscene* sequence = m_CurrentCutscene->m_Cutscene.Get()) sequence->Play();
}

void CutsceneManager::SetCutsceneTime(float time) {
    if (!m_CurrentCutscene) return;
    if (engine::Cutscene* sequence = m_CurrentCutscene->m_Cutscene.Get()) sequence->SetTime(time);
}

engine::Camera* CutsceneManager::CutsceneCamera() const {
    return m_CutsceneCamera.Get();
}

engine::Camera* CutsceneManager::SubCutsceneCamera() const {
    return m_SubCutsceneCamera.Get();
}

bool CutsceneManager::CutsceneCameraObject() const {
    const engine::SceneObject* object = m_CutsceneCameraObject.Get();
    // False also when a parent of the camera object is off, even after CutsceneCameraObject(true).
    return object && object->IsActiveInHierarchy();
}

void CutsceneManager::CutsceneCameraObject(bool active) {
    if (engine::SceneObject* object = m_CutsceneCameraObject.Get()) object->SetActive(active);
}

void CutsceneManager::SubCutsceneCameraObject(bool active) {
    if (engine::SceneObject* object = m_SubCutsceneCameraObject.Get()) object->SetActive(active);
}

void CutsceneManager::CameraCenterFlocalPosition(const glm::vec2& point) {
    m_CenterFlocalPosition = point;
    UpdateCameraProjection();
}

void CutsceneManager::UpdateCameraProjection() {
    const engine::Camera* camera = m_CutsceneCamera.Get();
    if (!camera) return;
    const float n = camera->GetNearClipPlane();
    const float f = camera->GetFarClipPlane();
    const float aspect = camera->GetAspect();
    // Half the height of the near plane. With a near distance of 0.3 and a field of view of 60
    // degrees it is 0.3 * tan(30°), about 0.173.
    const float h = n * std::tan(camera->GetFieldOfView() * 0.5f * kDegreesToRadians);
    const float shiftX = m_CenterFlocalPosition.x * kShiftXPerUnit;
    // A y of 400 gives 2h / 800 * 400 = h, so the vertical bounds become -2h and 0 and the view's
    // centre lands on the top edge.
    const float shiftY = (2 * h / kShiftYHeight) * m_CenterFlocalPosition.y;
    m_PrjectionMatrix = PerspectiveOffCenter(-h * aspect - shiftX, h * aspect - shiftX, -h - shiftY, h - shiftY, n, f);
}

// The bounds are measured on the near plane. Left and right, bottom and top, and near and far must
// differ pairwise, as their differences are divisors.
glm::mat4 CutsceneManager::PerspectiveOffCenter(float left, float right, float bottom, float top, float near,
                                                float far) {
    // glm is column-major: m[column][row].
    glm::mat4 m(1);
    m[0][0] = 2 * near / (right - left);
    m[1][1] = 2 * near / (top - bottom);
    m[2][0] = (left + right) / (right - left);
    m[2][1] = (bottom + top) / (top - bottom);
    m[2][2] = -(far + near) / (far - near);
    m[3][2] = -(2 * far * near) / (far - near);
    // Puts -z into w, so that the perspective divide shrinks things with distance; together with
    // the two depth terms it maps the near plane to -1 and the far plane to 1.
    m[2][3] = -1;
    m[3][3] = 0;
    return m;
}

}  // namespace game
