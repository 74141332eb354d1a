// The UI manager's fade, flashes, camera moves, wait panel and panel helpers.
#include "core/wispcat/Wispcat.h"
#include "engine/animation/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/widgets/BoxCollider2D.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenAlpha.h"
#include "run/animation/ResetAnimations.h"
#include "run/camera/CameraBehaviourFollowCutscene.h"
#include "run/camera/CameraCharacterOffset.h"
#include "run/characters/CharacterManager.h"
#include "ui/hud/HUDEndlessPage.h"
#include "ui/manager/UI.h"
#include "ui/screens/BackKey.h"

namespace game {

namespace {
// A frame at least this long (scaled seconds) would skip most of a fade, so the tween waits for a shorter one.
constexpr float kLongestFadeFrame = 0.2f;
// A cover starts nearly clear, so the first frame of the tween is what the player sees.
constexpr float kCoverStartAlpha = 0.01f;
// A clearing cover lets taps through once it is this clear: the screen under it shows, and has had a frame to be
// laid out and drawn since the cover started to go.
constexpr float kTapThroughAlpha = 0.9f;
constexpr std::string_view kFadePanel = "Fade";
constexpr std::string_view kFadeSprite = "ManagedSprite Fade";
}  // namespace

void UI::FadeScreen(bool fadeIn, const engine::Color& color, UICallback callback, float delay) {
    m_FadeStateDelay = delay;
    m_FadeCallback = std::move(callback);
    if (engine::TweenAlpha* tween = m_ScreenFade.Get()) tween->SetEnabled(false);
    m_FadeState = eFadeState::Delay;
    const float alpha = fadeIn ? kCoverStartAlpha : 1.0f;
    if (engine::TweenAlpha* tween = m_ScreenFade.Get()) tween->SetValue(alpha);
    if (engine::Sprite* sprite = GetSprite(kFadeSprite)) sprite->SetColour({color.r, color.g, color.b, alpha});
    BlockTapsUnderCover(true);
    m_CoverClearing = false;
    m_NextFadeState = fadeIn ? eFadeState::FadeIn : eFadeState::FadeOut;
}

// A cover that is coming up, or still opaque, keeps taps from what it hides. Once the screen under it shows through,
// it takes taps: the player need not wait for the last of a fade.
void UI::BlockTapsUnderCover(bool block) {
    engine::Sprite* sprite = GetSprite(kFadeSprite);
    engine::BoxCollider2D* collider =
        sprite ? sprite->GetSceneObject().GetComponent<engine::BoxCollider2D>().Get() : nullptr;
    if (collider) collider->SetEnabled(block);
}

void UI::RunFadeState() {
    switch (m_FadeState) {
        case eFadeState::FadeIn:
        case eFadeState::FadeOut: {
            const bool cover = m_FadeState == eFadeState::FadeIn;
            if (!m_FadePanelObject || !m_FadePanelObject->IsActiveInHierarchy()) DisplayPanel(kFadePanel, true);
            if (engine::Time::Delta() < kLongestFadeFrame) {
                m_FadeState = eFadeState::None;
                StartFadeTween(cover);
            }
            m_DisableFadePanelOnComplete = !cover;
            break;
        }
        case eFadeState::Delay:
            m_FadeStateDelay -= engine::Time::UnscaledDelta();
            if (m_FadeStateDelay <= 0) m_FadeState = m_NextFadeState;
            break;
        case eFadeState::None:
            break;
    }
    if (m_CoverClearing) {
        const engine::Sprite* sprite = GetSprite(kFadeSprite);
        if (!sprite || sprite->GetAlpha() <= kTapThroughAlpha) {
            m_CoverClearing = false;
            BlockTapsUnderCover(false);
        }
    }
}

// The tween runs from opaque (its start) to clear (its end): covering plays it backwards, uncovering forwards.
void UI::StartFadeTween(bool cover) {
    engine::TweenAlpha* tween = m_ScreenFade.Get();
    if (!tween) return;
    const engine::TweenDirection away = cover ? engine::TweenDirection::Forward : engine::TweenDirection::Reverse;
    if (tween->GetDirection() == away) tween->Toggle();
    tween->ResetToBeginning();
    tween->Play(!cover);
    m_CoverClearing = !cover;
}

void UI::FadeCallback() {
    if (m_FadeCallback) {
        // Cleared first: the callback may start the next fade with a callback of its own.
        const UICallback callback = std::exchange(m_FadeCallback, {});
        try {
            callback();
        } catch (...) {
            // Whatever the callback left undone, a fade that stays up covers every button: unless it started the
            // next fade, the screen is uncovered before the failure goes on to be logged.
            if (m_FadeState == eFadeState::None) DisplayPanel(kFadePanel, false);
            throw;
        }
    }
    if (m_DisableFadePanelOnComplete) DisplayPanel(kFadePanel, false);
}

void UI::FlashCallback() {
    if (engine::Panel* panel = GetPanel("Flash")) panel->GetSceneObject().SetActive(false);
}

void UI::FlashDeathCallback() {
    if (engine::Panel* panel = GetPanel("FlashDeath")) panel->GetSceneObject().SetActive(false);
}

void UI::ResumeCallback() {
    DisplayPanel("Resume", false);
}

void UI::NewCameraPosition(engine::Transform* pos, float time) {
    if (!pos) return;
    const int32_t character = CharacterManager::CurrentIndex();
    glm::vec3 offset(0);
    if (const CameraCharacterOffset* offsets = pos->GetSceneObject().FindComponent<CameraCharacterOffset>()) {
        if (character >= 0 && static_cast<size_t>(character) < offsets->m_CharacterOffset.size()) {
            offset = offsets->m_CharacterOffset[static_cast<size_t>(character)];
        }
    }
    if (CameraBehaviourFollowCutscene* cutscene = m_CutsceneCameraBehaviour.Get()) {
        cutscene->NewCameraPositon(pos, offset, time);
    }
}

void UI::DisplayWaitPanelWithCancelButton(bool show) {
    ShowWaitCancelButton(DisplayPanel("Wait", show), show);
}

void UI::ShowWaitCancelButton(engine::Panel* currentWaitPanel, bool show) {
    if (currentWaitPanel) {
        if (engine::SceneObject* button = currentWaitPanel->GetSceneObject().FindChild("BackButton")) {
            button->SetActive(show);
        }
    }
    // The device back key is ignored while the cancel button shows.
    BackKey::SetEnabled(!show);
}

void UI::WaitCancelButtonCallback() {
    Wispcat::Log("Running UI.WaitCancelButtonCallback");
    if (!m_OnWaitBackButtonPressed.IsEmpty()) m_OnWaitBackButtonPressed.Raise();
    BackKey::SetEnabled(true);
}

std::vector<engine::Panel*> UI::GetAndDisableActivePanels(std::string_view ignoreMe) {
    std::vector<engine::Panel*> hidden;
    const size_t scans = m_PanelOrder.size();
    for (size_t scan = 0; scan < scans; ++scan) {
        // Hiding a panel may show another through its listeners, so the scan repeats.
        const std::vector<std::string> names = m_PanelOrder;
        for (const std::string& name : names) {
            engine::Panel* panel = GetPanel(name);
            if (!panel || name == kFadePanel) continue;
            engine::SceneObject& object = panel->GetSceneObject();
            if (object.GetName() == ignoreMe || object.CompareTag("IgnorePanel") || !object.IsActiveSelf()) continue;
            hidden.push_back(panel);
            DisplayPanel(name, false);
        }
    }
    return hidden;
}

void UI::TutorialDisplay(std::string_view name) {
    // A sign passed again, as after a crash in a lesson puts the runner back before it, starts its look over.
    if (engine::Panel* sign = GetPanel(name); sign && sign->GetSceneObject().IsActiveSelf()) {
        DisplayPanel(name, false);
    }
    DisplayPanel(name, true);
}

void UI::NearMissCallback() {
    DisplayPanel("NearMiss", true);
}

void UI::ResetPanelAnimations() {
    for (const std::string& name : m_PanelOrder) {
        engine::Panel* panel = GetPanel(name);
        if (!panel) continue;
        if (ResetAnimations* reset = panel->GetSceneObject().FindComponentInChildren<ResetAnimations>(false)) {
            reset->DoReset();
        }
    }
}

HUDEndlessPage* UI::GetHUDEndlessPage() const {
    return m_HUDEndlessPage.Get();
}

PickupBar* UI::CreatePickupBar(ePickups pickup, float time) {
    HUDEndlessPage* hud = m_HUDEndlessPage.Get();
    return hud ? hud->CreatePickupBar(pickup, time) : nullptr;
}

void UI::ResetAnimators(engine::SceneObject* object) {
    if (!object) return;
    std::vector<engine::Animation*> animations;
    object->GetComponentsInChildren(animations, true);
    for (engine::Animation* animation : animations) {
        animation->Stop();
        animation->GetTransform().SetLocalScale(glm::vec3(1));
    }
}

void UI::MainCameraGO(bool active) {
    if (engine::SceneObject* camera = m_MainCameraGO.Get()) camera->SetActive(active);
}

}  // namespace game
