#include <algorithm>
#include <cmath>

#include "core/device/PerformanceDetector.h"
#include "core/invoke/ExtensionMethods.h"
#include "core/utils/BKUtils.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "run/characters/CharacterManager.h"
#include "run/characters/CharacterManagerPlayer.h"
#include "run/cutscene/CutsceneManager.h"
#include "run/flow/GameController.h"

namespace game {

namespace {
constexpr float kBoardShownScale = 0.1f;  // the wheel bone's local x scale at or above which the board shows
constexpr float kFaceScaleChange = 0.01f;
constexpr float kTwitchDelayMin = 3;  // seconds
constexpr float kTwitchDelayMax = 5;
constexpr float kWindowCameraDepth = 15;
constexpr std::string_view kIdle = "Idle";
constexpr std::string_view kTwitchInvoke = "TwitchInvoke";

bool InEndless() {
    GameController* controller = GameController::Instance().Get();
    return controller && controller->state() == GameController::State::Endless;
}

bool HighTier() {
    PerformanceDetector* detector = PerformanceDetector::Instance().Get();
    return detector && detector->performanceLevel() == PerformanceDetector::PerformanceLevel::HIGH;
}

/// The face bone's scale as a frame: round(scale x 10) - 1, within the frames there are.
int32_t FaceFrame(float scale, size_t frames) {
    const int32_t frame = static_cast<int32_t>(engine::Mathf::RoundToEven(scale * 10)) - 1;
    return std::clamp(frame, 0, std::max(static_cast<int32_t>(frames) - 1, 0));
}

float TwitchDelay() {
    return engine::Random::Global().Range(kTwitchDelayMin, kTwitchDelayMax);
}
}  // namespace

void CharacterManager::OnFrameEnd() {
    if (!m_Model) return;
    if (InEndless()) {
        DoFootsteps();
    } else {
        FollowShadow();
    }
    UpdateBoardVisibility();
    if ((!InEndless() || HighTier()) && m_FaceChangeEnabled && m_FaceBoneTransform) DetectFaceChange();
    if (m_RenderAvatar || m_StoreRenderAvatar) {
        RenderAvatar();
        if (m_StoreRenderAvatar && m_RenderTexture) {
            m_StoreRenderAvatar = false;
            m_Texture = BKUtils::RenderTextureToTexture2D(*m_RenderTexture);
        }
    }
}

void CharacterManager::FollowShadow() {
    engine::Transform* bone = m_ShadowBone.Get();
    if (!bone) return;
    const glm::vec3 position = bone->GetPosition();
    m_ShadowPos.x = position.x;
    m_ShadowPos.z = position.z;
    if (engine::Transform* floor = CharacterManagerPlayer::FloorTransform(*this)) floor->SetPosition(m_ShadowPos);
}

void CharacterManager::UpdateBoardVisibility() {
    engine::Transform* wheels = m_SkateboardWheelTransform.Get();
    if (!wheels || !m_Skateboard_WheelsGO) return;
    const bool shown = wheels->GetLocalScale().x >= kBoardShownScale;
    // m_SkateboardOn reads inverted: true means the board is still to be shown.
    if (shown == m_SkateboardOn) {
        m_SkateboardOn = !shown;
        m_Skateboard_WheelsGO->SetActive(shown);
        if (m_Skateboard_BoardGO) m_Skateboard_BoardGO->SetActive(shown);
    }
}

void CharacterManager::ShowEyeFrame(int32_t frame) {
    const size_t eyes = static_cast<size_t>(eAvatarSegments::Eyes);
    if (!m_CurrentCharacter || frame < 0 || static_cast<size_t>(frame) >= m_CurrentCharacter->m_EyeTexture.size()) {
        return;
    }
    if (eyes < m_SegmentMaterial.size() && m_SegmentMaterial[eyes]) {
        m_SegmentMaterial[eyes]->SetMainTexture(m_CurrentCharacter->m_EyeTexture[static_cast<size_t>(frame)]);
    }
    m_RenderAvatar = true;
}

void CharacterManager::ShowMouthFrame(int32_t frame) {
    const size_t mouth = static_cast<size_t>(eAvatarSegments::Mouth);
    if (!m_CurrentCharacter || frame < 0 || static_cast<size_t>(frame) >= m_CurrentCharacter->m_MouthTexture.size()) {
        return;
    }
    if (mouth < m_SegmentMaterial.size() && m_SegmentMaterial[mouth]) {
        m_SegmentMaterial[mouth]->SetMainTexture(m_CurrentCharacter->m_MouthTexture[static_cast<size_t>(frame)]);
    }
    m_RenderAvatar = true;
}

void CharacterManager::ApplyBlink() {
    m_BlinkTimer -= engine::Time::Delta();
    if (m_BlinkTimer > 0) return;
    const bool wasClosed = m_Blink;
    m_Blink = !m_Blink;
    if (wasClosed) {
        m_BlinkTimer =
            engine::Random::Global().Range(m_CurrentCharacter->m_EyesOpenMin, m_CurrentCharacter->m_EyesOpenMax);
        if (m_EyeIndex < 0) m_EyeIndex = m_OldEyeIndex;
    } else {
        m_BlinkTimer =
            engine::Random::Global().Range(m_CurrentCharacter->m_EyesBlinkMin, m_CurrentCharacter->m_EyesBlinkMax);
        ShowEyeFrame(0);
    }
}

void CharacterManager::DetectFaceChange() {
    engine::Transform* face = m_FaceBoneTransform.Get();
    if (!face || !m_CurrentCharacter) return;
    const glm::vec3 scale = face->GetLocalScale();
    ApplyBlink();

    if (std::abs(m_OldFaceBoneScale.z - scale.z) >= kFaceScaleChange) {
        m_EyeIndex = FaceFrame(scale.z, m_CurrentCharacter->m_EyeTexture.size());
    } else if (!m_Blink && m_EyeIndex >= 0) {
        ShowEyeFrame(m_EyeIndex);
        m_OldEyeIndex = m_EyeIndex;
        m_EyeIndex = -1;
        m_RenderAvatar = true;
    }

    if (std::abs(m_OldFaceBoneScale.y - scale.y) >= kFaceScaleChange) {
        m_MouthIndex = FaceFrame(scale.y, m_CurrentCharacter->m_MouthTexture.size());
    } else if (m_MouthIndex >= 0) {
        if (m_MouthIndex < static_cast<int32_t>(m_CurrentCharacter->m_MouthTexture.size())) {
            ShowMouthFrame(m_MouthIndex);
            if (m_CurrentCharacter->m_UpdatedFace == eFaceRenderType::Mesh) {
                const auto show = [this](int32_t index, bool active) {
                    if (index < 0 || index >= static_cast<int32_t>(m_HeadMeshes.size())) return;
                    if (engine::SceneObject* head = m_HeadMeshes[static_cast<size_t>(index)].Get()) {
                        head->SetActive(active);
                    }
                };
                show(m_OldMouthIndex, false);
                show(m_MouthIndex, true);
            }
        }
        m_OldMouthIndex = m_MouthIndex;
        m_MouthIndex = -1;
        m_RenderAvatar = true;
    }
    m_OldFaceBoneScale = scale;
}

void CharacterManager::ChangeFace(const glm::vec3& scale) {
    if (!m_CurrentCharacter) return;
    m_EyeIndex = FaceFrame(scale.z, m_CurrentCharacter->m_EyeTexture.size());
    m_MouthIndex = FaceFrame(scale.y, m_CurrentCharacter->m_MouthTexture.size());
    m_OldFaceBoneScale = scale;
}

void CharacterManager::ResetFace() {
    m_BlinkTimer = 1;
    m_Blink = false;
    m_EyeIndex = 1;
    m_MouthIndex = 0;
    ShowEyeFrame(1);
    ShowMouthFrame(0);
    m_RenderAvatar = true;
}

void CharacterManager::DoFootsteps() {
    engine::Transform* floor = m_Floor.Get();
    if (!m_LeftFootBoneTransform || !m_RightFootBoneTransform || !m_CurrentCharacter) return;
    const float floorHeight = floor ? floor->GetPosition().y : 0;
    const auto step = [&](engine::Transform& foot, bool& down) {
        const bool low = foot.GetPosition().y - floorHeight < m_CurrentCharacter->m_FoostepThreshold;
        if (low && !down) {
            down = true;
            // The list holds the clips' pool state; the current character is its entry at the index.
            m_CharacterList[static_cast<size_t>(m_CharacterIndex)].m_FootSound.PlayClip(1);
        } else if (!low) {
            down = false;
        }
    };
    step(*m_LeftFootBoneTransform, m_LeftFootDown);
    step(*m_RightFootBoneTransform, m_RightFootDown);
}

void CharacterManager::ResetShadow() {
    if (engine::Transform* floor = CharacterManagerPlayer::FloorTransform(*this)) {
        floor->GetSceneObject().SetActive(true);
        floor->SetRotation(engine::Quaternions::kIdentity);
    }
    m_ShadowPos = CharacterManagerPlayer::ModelParent(*this).GetPosition();
}

void CharacterManager::Begin_Twitch() {
    CharacterManagerPlayer::PlayAnimationInstant(*this, kIdle);
    ExtensionMethods::InvokeBK(*this, kTwitchInvoke, TwitchDelay());
    ResetShadow();
}

void CharacterManager::TwitchInvoke() {
    if (!CharacterManagerPlayer::IsPlaying(*this, kIdle)) {
        ExtensionMethods::InvokeBK(*this, kTwitchInvoke, TwitchDelay());
        return;
    }
    const std::string twitch = m_OutfitTwitchAnimations.Next();
    CharacterManagerPlayer::PlayAnimationInstant(*this, twitch);
    CharacterManagerPlayer::PlayAnimationQueued(*this, kIdle);
    ExtensionMethods::InvokeBK(*this, kTwitchInvoke,
                               CharacterManagerPlayer::AnimationTime(*this, twitch) + TwitchDelay());
}

void CharacterManager::End_Twitch() {
    ExtensionMethods::CancelInvokeBK(*this, kTwitchInvoke);
}

void CharacterManager::DisplayCharacterWindow(const glm::vec2& focalPosition, float size, float rotation) {
    engine::Transform& player = CharacterManagerPlayer::ModelParent(*this);
    m_OldCharacterPos = player.GetPosition();
    m_OldCharacterRot = player.GetRotation();
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) {
        cutscenes->StopCutscene();
        cutscenes->CutsceneCameraObject(true);
        if (engine::Camera* camera = cutscenes->CutsceneCamera()) camera->SetDepth(kWindowCameraDepth);
    }
    DisplayCharacterPosition(focalPosition, size, rotation);
    ResetShadow();
    m_CharacterWindowActive = true;
}

void CharacterManager::DisplayCharacterWindow(const WindowDisplayData& displayData) {
    DisplayCharacterWindow(displayData.FocalPoint(), displayData.Scale(), displayData.Rotation());
}

void CharacterManager::DisplayCharacterPosition(const glm::vec2& focalPosition, float size, float rotation) {
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) {
        cutscenes->CameraCenterFlocalPosition(focalPosition);
    }
    engine::Transform* window = m_CurrentCharacter ? m_CurrentCharacter->m_CharacterWindowPosition.Get() : nullptr;
    engine::Transform& player = CharacterManagerPlayer::ModelParent(*this);
    const glm::vec3 base = window ? window->GetPosition() : glm::vec3(0);
    player.SetPosition(base + glm::vec3(0, 0, size));
    player.SetRotation(engine::Quaternions::Euler(0, rotation, 0));
}

void CharacterManager::DisplayCharacterPosition(const WindowDisplayData& displayData) {
    DisplayCharacterPosition(displayData.FocalPoint(), displayData.Scale(), displayData.Rotation());
}

void CharacterManager::StopDisplayCharacterWindow() {
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) cutscenes->StopCutscene();
    engine::Transform& player = CharacterManagerPlayer::ModelParent(*this);
    player.SetPosition(m_OldCharacterPos);
    player.SetRotation(m_OldCharacterRot);
    ResetShadow();
    m_CharacterWindowActive = false;
}

std::shared_ptr<engine::RenderTexture> CharacterManager::OpenCharacterRenderWindow(const glm::vec2& focalPos) {
    CutsceneManager* cutscenes = CutsceneManager::Instance().Get();
    if (cutscenes) cutscenes->StopCutscene();
    m_WindowRenderTexture = MakeTierTexture("Window Render Texture");
    if (cutscenes) {
        cutscenes->CutsceneCameraObject(true);
        if (engine::Camera* camera = cutscenes->CutsceneCamera()) camera->SetTargetTexture(m_WindowRenderTexture);
        cutscenes->CameraCenterFlocalPosition(focalPos);
    }
    return m_WindowRenderTexture;
}

void CharacterManager::CloseCharacterRenderWindow() {
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) cutscenes->StopCutscene();
    if (m_WindowRenderTexture) m_WindowRenderTexture->Release();
    m_WindowRenderTexture.reset();
}

}  // namespace game
