/*
 * Dresses a window in a frame borrowed from BKWindowManager and slides it between a start and an
 * end position. Enabling borrows and fits the frame, and disabling hands it back. OpenWindow and
 * CloseWindow only set the direction and the time left; OnFrameEnd then moves and fades the window
 * until FinishSlide settles it. m_AnimateState is the slide under way, while m_CurrentAnimateState
 * is the end last reached.
 */
#include "ui/components/BKWindow.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/widgets/BoxCollider2D.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/UIRoot.h"
#include "ui/components/BKWindowManager.h"
#include "ui/manager/UI.h"

namespace game {

namespace {
// The decal's offsets are whole steps of 1/1024 of its texture.
constexpr int kDecalSteps = 1024;

// A frame without a layer of this name is left alone. The button is what lets a click on the
// background act, so it follows the exit setting and not the visibility.
void ShowBackgroundLayer(engine::Transform& background, std::string_view name, bool shown, bool exits) {
    engine::SceneObject* layer = background.GetSceneObject().FindChild(name);
    if (!layer) return;
    layer->SetActive(shown);
    if (auto* button = layer->FindComponent<engine::Button>()) button->SetEnabled(exits);
}
}  // namespace

DESCRIBE_ENUM(BKWindow::eAnimationState, None, In, Out);

DESCRIBE(BKWindow, engine::Component) {
    FIELD(m_Fullscreen);
    FIELD(m_Width);
    FIELD(m_Height);
    FIELD(m_TintBackground);
    FIELD(m_BlurBackground);
    FIELD(m_BackgroundExit);
    FIELD(m_Depth);
    FIELD(m_Animate);
    FIELD(m_Manual);
    FIELD(m_Time);
    FIELD(m_StartPosition);
    METHOD(OpenWindow);
    METHOD(CloseWindow);
}

void BKWindow::OnEnabled() {
    BKWindowManager* manager = BKWindowManager::Instance().Get();
    engine::Transform* frame = manager ? manager->PopWindow(GetTransform()) : nullptr;
    m_WindowRootTransform = engine::Ref<engine::Transform>(frame);
    // Without a frame (every one is lent) the window shows bare, but still slides.
    if (frame) {
        if (auto* panel = frame->GetSceneObject().FindComponent<engine::Panel>()) panel->SetDepth(m_Depth);
        engine::Transform* background = frame->Find("Background");
        m_Widget = engine::Ref<engine::Widget>(background ? background->GetSceneObject().FindComponent<engine::Widget>()
                                                          : nullptr);
        if (background) {
            ShowBackgroundLayer(*background, "FadeBackground", m_TintBackground, m_BackgroundExit);
            ShowBackgroundLayer(*background, "BlurredBackground", m_BlurBackground, m_BackgroundExit);
        }
        m_WindowTransform = engine::Ref<engine::Transform>(frame->Find("Texture Frame"));
        UpdateWindow();
        RepositionDecal();
    }

    m_AnimateState = eAnimationState::None;
    if (m_Animate) {
        // Also marks the window as closed; without that OpenWindow could take it for open already
        // and return. A manual window then waits at its start position.
        ResetToStart();
        if (!m_Manual) OpenWindow();
    } else if (engine::Widget* widget = m_Widget.Get()) {
        // A frame may come back from an earlier window faded to 0 by its closing slide.
        widget->SetAlpha(1);
    }
    // Shown last, after the frame has been sized and placed.
    if (frame) frame->GetSceneObject().SetActive(true);
    // From here on ResetToStart keeps the recorded end position.
    m_FirstRun = true;
}

void BKWindow::OnDisabled() {
    if (BKWindowManager* manager = BKWindowManager::Instance().Get()) manager->PushWindow(m_WindowRootTransform.Get());
    // The frame may be lent to another window next, so the references are dropped and later
    // updates here cannot move it.
    m_WindowRootTransform = {};
    m_WindowTransform = {};
    m_Widget = {};
}

// Fits the frame to this window's position, rotation and size. It does nothing without a frame, so
// it may be called at any time.
void BKWindow::UpdateWindow() {
    engine::Transform* frame = m_WindowRootTransform.Get();
    if (!frame) return;
    frame->SetPosition(glm::vec3(0));
    engine::Transform* window = m_WindowTransform.Get();
    if (!window) return;
    window->SetPositionAndRotation(GetTransform().GetPosition(), GetTransform().GetRotation());
    if (m_Fullscreen) {
        const engine::UIRoot* root = engine::UIRoot::Find(GetTransform());
        // Without a root a 1280 by 720 screen is assumed. In fullscreen the results overwrite
        // m_Width and m_Height, including values given through the setters.
        const glm::vec2 screen = root ? root->GetScreenSize() : glm::vec2(1280, 720);
        m_Width = static_cast<int32_t>(screen.x) + kFullscreenMargin;
        m_Height = static_cast<int32_t>(screen.y) + kFullscreenMargin;
    }
    if (auto* sprite = window->GetSceneObject().FindComponent<engine::Sprite>()) {
        sprite->SetDimensions(m_Width, m_Height);
        // Comes after the resize, since the collider takes its size from the sprite.
        if (auto* collider = window->GetSceneObject().FindComponent<engine::BoxCollider2D>()) collider->FitTo(*sprite);
    }
    RepositionDecal();
}

// Picks a random offset, so each call shifts the decal, including those made through the size
// setters.
void BKWindow::RepositionDecal() {
    engine::Transform* window = m_WindowTransform.Get();
    engine::Transform* decalObject = window ? window->Find("Texture Decal") : nullptr;
    auto* decal = decalObject ? decalObject->GetSceneObject().FindComponent<engine::TextureWidget>() : nullptr;
    if (!decal || !decal->GetImage()) return;
    const engine::Image& image = *decal->GetImage();
    engine::Random& random = engine::Random::Global();
    const float x = static_cast<float>(random.Range(0, kDecalSteps)) / kDecalSteps;
    const float y = static_cast<float>(random.Range(0, kDecalSteps)) / kDecalSteps;
    // Window size over image size keeps the decal's scale: a 512 wide window with a 256 wide image
    // gets a UV width of 2. The floor of 1 avoids dividing by zero.
    decal->SetUvRect({x, y, static_cast<float>(m_Width) / static_cast<float>(std::max(image.Width(), 1)),
                      static_cast<float>(m_Height) / static_cast<float>(std::max(image.Height(), 1))});
}

void BKWindow::Width(int32_t width) {
    m_Width = width;
    UpdateWindow();
}

void BKWindow::Height(int32_t height) {
    m_Height = height;
    UpdateWindow();
}

void BKWindow::ResetToStart() {
    if (!m_Animate) return;
    // The place where the window stands is taken as the end of the slide, so this must come before
    // the move to the start. On later resets the window may already be at the start, and recording
    // that would leave it no distance to slide.
    if (!m_FirstRun) m_AnimateEndPosition = GetTransform().GetLocalPosition();
    GetTransform().SetLocalPosition(m_StartPosition);
    m_CurrentAnimateState = eAnimationState::Out;
    m_FirstRun = true;
}

// Reversing a running slide turns it round where it stands; a slide already going the asked way runs on, or
// asking twice would snap the window back to where the slide began.
void BKWindow::OpenWindow() {
    if (IsAnimating() && m_AnimateState == eAnimationState::In) return;
    if (IsAnimating()) {
        // The time already run becomes the time left. With m_Time 0.5 and 0.3 left of a closing
        // slide, 0.2 remains: t goes from 0.4 to 0.6, and alpha is 0.6 on both sides of the turn.
        m_AnimateTime = m_Time - m_AnimateTime;
    } else if (m_CurrentAnimateState == eAnimationState::In) {
        // Already open, so neither slide nor sound starts.
        return;
    } else {
        m_AnimateTime = m_Time;
    }
    m_AnimateState = eAnimationState::In;
    if (BKWindowManager* manager = BKWindowManager::Instance().Get()) manager->PlayWindowSound(true);
}

void BKWindow::CloseWindow(std::string_view panel) {
    // Stored before the early returns, so a second call during a closing slide changes which panel
    // is shown at its end.
    m_ClosePanel = panel;
    if (IsAnimating() && m_AnimateState == eAnimationState::Out) return;
    if (IsAnimating()) {
        m_AnimateTime = m_Time - m_AnimateTime;
    } else if (m_CurrentAnimateState == eAnimationState::Out) {
        return;
    } else {
        m_AnimateTime = m_Time;
    }
    m_AnimateState = eAnimationState::Out;
    if (BKWindowManager* manager = BKWindowManager::Instance().Get()) manager->PlayWindowSound(false);
}

void BKWindow::OnFrameEnd() {
    if (IsAnimating() && m_AnimateState != eAnimationState::None) {
        // Unscaled time keeps the slide running when game time is slowed or stopped.
        m_AnimateTime -= engine::Time::UnscaledDelta();
        const bool in = m_AnimateState == eAnimationState::In;
        // Runs from 0 to 1 in either direction; a zero m_Time counts as finished instead of
        // dividing by zero.
        const float t = m_Time > 0 ? 1 - m_AnimateTime / m_Time : 1;
        // The fade is linear, while the movement follows the manager's curve, or t itself without
        // a manager.
        if (engine::Widget* widget = m_Widget.Get()) widget->SetAlpha(std::clamp(in ? t : 1 - t, 0.0f, 1.0f));
        BKWindowManager* manager = BKWindowManager::Instance().Get();
        float progress = std::clamp(t, 0.0f, 1.0f);
        if (manager) {
            progress =
                std::clamp((in ? manager->m_WindowMovemnt_In : manager->m_WindowMovemnt_Out).Evaluate(t), 0.0f, 1.0f);
        }
        const glm::vec3 from = in ? m_StartPosition : m_AnimateEndPosition;
        const glm::vec3 to = in ? m_AnimateEndPosition : m_StartPosition;
        GetTransform().SetLocalPosition(from + (to - from) * progress);
        if (m_AnimateTime <= 0) FinishSlide();
    }
    // Runs at rest too, so the frame follows when other code moves the window.
    if (engine::Transform* window = m_WindowTransform.Get()) window->SetPosition(GetTransform().GetPosition());
}

void BKWindow::FinishSlide() {
    const bool in = m_AnimateState == eAnimationState::In;
    m_AnimateTime = 0;
    // Sets the exact end, since the last step can overshoot and the curve need not finish at 1.
    GetTransform().SetLocalPosition(in ? m_AnimateEndPosition : m_StartPosition);
    m_CurrentAnimateState = m_AnimateState;
    m_AnimateState = eAnimationState::None;
    engine::Widget* widget = m_Widget.Get();
    if (in) {
        if (widget) widget->SetAlpha(1);
        return;
    }
    // The next panel is asked for only once the closing slide is over; an empty name asks for
    // none.
    if (!m_ClosePanel.empty()) {
        if (UI* ui = UI::Instance().Get()) ui->DisplayPanel(m_ClosePanel, false);
    }
    if (widget) widget->SetAlpha(0);
}

// Null while the window is disabled or when no frame could be borrowed.
engine::Transform* BKWindow::Frame() const {
    return m_WindowRootTransform.Get();
}

}  // namespace game
