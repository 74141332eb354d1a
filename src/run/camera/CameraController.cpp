/*
 * At the end of a frame the current behaviour works out a pose, and while a blend runs the last
 * one does too; a weight mixes the two onto the main camera, and the keep-out may then push it off
 * obstacles. OnStarted collects the behaviours by name. BeginUse swaps current and last and sets
 * the weight that OnFrameEnd advances from 0 to 1. The fog methods stand apart and move values
 * between a TransitionList and the world bend controller.
 */
#include "run/camera/CameraController.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "run/camera/CameraBehaviour.h"
#include "run/camera/CameraKeepOut.h"
#include "run/player/VrokController.h"
#include "spline/effects/TransitionList.h"
#include "spline/effects/VrokWorldBendController.h"

namespace game {

DESCRIBE(CameraController, engine::Component) {
    FIELD(focusTransform);
    FIELD(defaultBehaviour);
    FIELD(mainCamera);
    FIELD(mainCameraTransform);
    FIELD(mainCameraSkyQuad);
    FIELD(m_TransitionWeight);
    FIELD(m_TransitionTime);
    METHOD(ClearCameraBehaviour);
}

namespace {
constexpr float kStartAspectScale = 1.5f;

glm::vec4 ToVector(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}
engine::Color ToColor(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}
}  // namespace

void CameraController::OnStarted() {
    if (mainCameraSkyQuad) mainCameraSkyQuad->GetSceneObject().SetActive(true);
    // Registration has to precede the lookup below, since GetBehaviour returns null until it is
    // done. An unknown default name leaves no current behaviour, and OnFrameEnd then leaves the
    // camera alone.
    RegisterBehaviours();
    BeginUse(GetBehaviour(defaultBehaviour), false);
    m_AspectScale = kStartAspectScale;
}

void CameraController::RegisterBehaviours() {
    std::vector<CameraBehaviour*> found;
    GetSceneObject().GetComponentsInChildren(found);
    m_CameraBehaviours.clear();
    m_WorldBendController = GetSceneObject().GetComponent<VrokWorldBendController>();
    m_KeepOut = GetSceneObject().GetComponent<CameraKeepOut>();
    for (CameraBehaviour* behaviour : found) {
        const std::string& name = behaviour->GetSceneObject().GetName();
        const size_t first = name.find('_');
        if (first == std::string::npos) {
            engine::Log::Warning("[CameraController] behaviour object {} has no key after an underscore", name);
        } else {
            const size_t second = name.find('_', first + 1);
            // The key is the piece between the first two underscores: "Cam_Run_Far" has them at 3
            // and 7, so substr(4, 3) gives "Run". Without a second underscore the count becomes
            // huge and substr stops at the end of the name. Of two equal keys, the later behaviour
            // replaces the earlier.
            m_CameraBehaviours[name.substr(first + 1, second - first - 1)] = engine::Ref<CameraBehaviour>(behaviour);
        }
        behaviour->controller(this);
        behaviour->Reset();
    }
    m_BehavioursRegistered = true;
}

void CameraController::BeginUse(CameraBehaviour* behaviour, bool transition) {
    if (!behaviour || behaviour == m_CurrentBehaviour.Get()) return;
    // A switch in mid-blend drops the old last behaviour from the pair, so it is ended here. This
    // comes before the new one begins: on a switch back from B to A while A is still fading out, A
    // ends and then begins again.
    if (m_InTransition && m_LastBehaviour) m_LastBehaviour->EndUse();
    behaviour->BeginUse();
    behaviour->InternalUpdate();
    const bool hadCurrent = static_cast<bool>(m_CurrentBehaviour);
    m_LastBehaviour = m_CurrentBehaviour;
    m_CurrentBehaviour = engine::Ref<CameraBehaviour>(behaviour);
    m_TransitionTime = behaviour->transitionTime;
    if (transition) {
        m_InTransition = hadCurrent;
        // Weight 0 shows the last behaviour, 1 the current one. With nothing to blend from, the
        // new behaviour takes over whole.
        m_TransitionWeight = (!hadCurrent || m_TransitionTime <= 0) ? 1 : 0;
    } else {
        m_InTransition = false;
        m_TransitionWeight = 1;
    }
}

void CameraController::BeginUse(std::string_view name, bool transition) {
    BeginUse(GetBehaviour(name), transition);
}

void CameraController::BeginUse(std::string_view name, float transitionTime) {
    BeginUse(GetBehaviour(name), true);
    // Set after BeginUse, which would overwrite it with the behaviour's own time. The weight is
    // left alone, so a blend at 0.5 with a new time of 2 seconds needs one more second.
    m_TransitionTime = transitionTime;
}

void CameraController::EndUse(CameraBehaviour* behaviour) {
    if (behaviour) behaviour->EndUse();
}

CameraBehaviour* CameraController::GetBehaviour(std::string_view name) const {
    if (!m_BehavioursRegistered) return nullptr;
    const auto found = m_CameraBehaviours.find(name);
    return found == m_CameraBehaviours.end() ? nullptr : found->second.Get();
}

void CameraController::ClearCameraBehaviour() {
    // Neither behaviour gets an EndUse. The next BeginUse finds no current one and so starts at
    // weight 1 without a blend.
    m_CurrentBehaviour = {};
    m_LastBehaviour = {};
}

bool CameraController::CurveWorld() const {
    return m_WorldBendController && m_WorldBendController->IsBendDisabled();
}

void CameraController::CurveWorld(bool disabled) {
    if (m_WorldBendController) m_WorldBendController->SetBendDisabled(disabled);
}

VrokWorldBendController* CameraController::WorldBendController() const {
    return m_WorldBendController.Get();
}

CameraBehaviour* CameraController::CurrentBehaviour() const {
    return m_CurrentBehaviour.Get();
}

CameraBehaviour* CameraController::LastBehaviour() const {
    return m_LastBehaviour.Get();
}

void CameraController::OnFrameEnd() {
    // Refreshed before the behaviours update, so they read this frame's player. The old view is
    // the fallback, which keeps a pose set through PlayerView while there is no player.
    m_PlayerView = CameraPlayerView::Read(m_PlayerView);
    CameraBehaviour* current = m_CurrentBehaviour.Get();
    if (!current) return;
    VrokWorldBendController* bend = m_WorldBendController.Get();
    if (bend) {
        // The bend starts from zero because the behaviours add their shares to it; without this
        // the sway would pile up from frame to frame.
        bend->SetBendX(0);
        bend->SetBendY(0);
    }
    current->InternalUpdate();
    current->InterpolateUpdateResults();
    if (bend) current->UpdateWorldBend(*bend, m_TransitionWeight);

    CameraBehaviour* last = m_LastBehaviour.Get();
    if (m_InTransition && last) {
        last->InternalUpdate();
        last->InterpolateUpdateResults();
        if (bend) last->UpdateWorldBend(*bend, 1 - m_TransitionWeight);
        // A transition time of 0 or less ends the blend now rather than dividing by it.
        m_TransitionWeight = m_TransitionTime > 0 ? m_TransitionWeight + engine::Time::Delta() / m_TransitionTime : 1;
        // With a time of 0.5 s and frames of 0.02 s the weight grows by 0.04 a frame, so a blend
        // takes about 25 frames. Ending it before PlaceCamera lets the closing frame take the
        // current pose exactly.
        if (m_TransitionWeight >= 1) {
            m_InTransition = false;
            m_TransitionWeight = 1;
            last->EndUse();
        }
    } else {
        m_InTransition = false;
    }
    PlaceCamera();
    KeepOutOfObstacles();
}

void CameraController::PlaceCamera() {
    // The current behaviour must exist; OnFrameEnd returns early without one. Local poses are
    // copied to a local pose, so the camera has to share the behaviours' parent frame.
    CameraBehaviour* current = m_CurrentBehaviour.Get();
    CameraBehaviour* last = m_LastBehaviour.Get();
    engine::Transform* camera = mainCameraTransform.Get();
    const engine::Transform& to = current->GetTransform();
    if (m_InTransition && last) {
        const float weight = engine::Mathf::Clamp01(m_TransitionWeight);
        const engine::Transform& from = last->GetTransform();
        if (camera) {
            camera->SetLocalPosition(engine::Vectors::Lerp(from.GetLocalPosition(), to.GetLocalPosition(), weight));
            camera->SetLocalRotation(engine::Quaternions::Lerp(from.GetLocalRotation(), to.GetLocalRotation(), weight));
        }
        if (mainCamera) {
            // From 60 to 80 degrees at weight 0.25 this gives 60 * 0.75 + 80 * 0.25 = 65.
            mainCamera->SetFieldOfView(last->fieldOfView * (1 - m_TransitionWeight) +
                                       current->fieldOfView * m_TransitionWeight);
        }
        return;
    }
    if (camera) {
        camera->SetLocalPosition(to.GetLocalPosition());
        camera->SetLocalRotation(to.GetLocalRotation());
    }
    if (mainCamera) mainCamera->SetFieldOfView(current->fieldOfView);
}

void CameraController::KeepOutOfObstacles() {
    CameraKeepOut* keepOut = m_KeepOut.Get();
    engine::Transform* camera = mainCameraTransform.Get();
    if (!keepOut || !camera) return;
    const VrokController* player = VrokController::Instance().Get();
    if (!player || !player->GameRunning()) {
        keepOut->Reset();
        return;
    }
    // Corrects the world position that PlaceCamera has just set. PlaceCamera writes the pose anew
    // each frame, so pushes do not build up in the transform.
    camera->SetPosition(keepOut->Apply(camera->GetPosition(), engine::Time::Delta()));
}

void CameraController::LerpFog(const TransitionList& old, const TransitionList& next, float t) {
    VrokWorldBendController* bend = m_WorldBendController.Get();
    if (!bend) return;
    const float a = engine::Mathf::Clamp01(t);
    const auto mix = [a](float from, float to) { return engine::Mathf::Lerp(from, to, a); };
    // On or off cannot be mixed, so the next zone's flag holds from the first call, even at t = 0.
    // The numbers are mixed: a start of 20 going to 60 gives 30 at t = 0.25.
    bend->SetFogActive(next.fogActive);
    bend->SetFogColor(ToVector(engine::Color::Lerp(old.fogColor, next.fogColor, a)));
    bend->SetFogDensity(mix(old.fogDensity, next.fogDensity));
    bend->SetFogStart(mix(old.fogStart, next.fogStart));
    bend->SetFogEnd(mix(old.fogEnd, next.fogEnd));
    bend->_Fog_2_Color_GLOBAL = engine::Color::Lerp(old.fog2Color, next.fog2Color, a);
    bend->_Fog_2_Density_GLOBAL = mix(old.fog2Density, next.fog2Density);
    bend->_Fog_2_Start_GLOBAL = mix(old.fog2Start, next.fog2Start);
    bend->_Fog_2_End_GLOBAL = mix(old.fog2End, next.fog2End);
    bend->UpdateVars();
}

void CameraController::SaveFog(TransitionList& target) const {
    const VrokWorldBendController* bend = m_WorldBendController.Get();
    // Without a world bend the target keeps its values. A list filled here can serve as `old` in
    // LerpFog, to blend from the fog now showing.
    if (!bend) return;
    target.fogActive = bend->IsFogActive();
    target.fogColor = ToColor(bend->GetFogColor());
    target.fogDensity = bend->GetFogDensity();
    target.fogStart = bend->GetFogStart();
    target.fogEnd = bend->GetFogEnd();
    target.fog2Color = bend->_Fog_2_Color_GLOBAL;
    target.fog2Density = bend->_Fog_2_Density_GLOBAL;
    target.fog2Start = bend->_Fog_2_Start_GLOBAL;
    target.fog2End = bend->_Fog_2_End_GLOBAL;
}

}  // namespace game
