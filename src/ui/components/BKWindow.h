#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Widget;
}

namespace game {

/// A window that borrows a decorated frame from `BKWindowManager` while it is enabled, sizes it to itself or to
/// the whole screen, and slides in and out along the manager's curves on unscaled time, so it also moves while
/// the game is paused.
class BKWindow final : public engine::Component {
    DESCRIBED(BKWindow);

public:
    enum class eAnimationState { None, In, Out };

    void OnEnabled() override;
    void OnDisabled() override;
    /// Runs the slide, after every frame hook.
    void OnFrameEnd() override;

    /// Slides in; reverses a slide-out where it stands; nothing when already open.
    void OpenWindow();
    /// Slides out, hiding the registered panel `panel` at the end; reverses a slide-in where it stands.
    void CloseWindow(std::string_view panel);
    /// Puts an animated window at its start, closed, remembering where it stands open the first time.
    void ResetToStart();
    /// Places and sizes the frame over the window.
    void UpdateWindow();
    /// Shows the decal from a random place, one texel a unit, so repeated frames look different.
    void RepositionDecal();

    int32_t Width() const { return m_Width; }
    void Width(int32_t width);
    int32_t Height() const { return m_Height; }
    void Height(int32_t height);
    bool IsAnimating() const { return m_AnimateTime > 0; }
    eAnimationState AnimateState() const { return m_AnimateState; }
    eAnimationState CurrentAnimateState() const { return m_CurrentAnimateState; }
    float AnimateTime() const { return m_AnimateTime; }
    /// The borrowed frame, or none.
    engine::Transform* Frame() const;

    /// Units the frame reaches past each pair of screen edges when full screen.
    static constexpr int32_t kFullscreenMargin = 64;

    // Authored.
    bool m_Fullscreen = false;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    bool m_TintBackground = false;
    bool m_BlurBackground = false;
    bool m_BackgroundExit = false;
    int32_t m_Depth = 0;
    bool m_Animate = false;
    bool m_Manual = false;
    float m_Time = 0.5f;           // seconds of one slide
    glm::vec3 m_StartPosition{0};  // local position, outside the view, where a slide in starts

private:
    void FinishSlide();

    engine::Ref<engine::Transform> m_WindowRootTransform;
    engine::Ref<engine::Transform> m_WindowTransform;
    engine::Ref<engine::Widget> m_Widget;
    bool m_FirstRun = false;
    float m_AnimateTime = 0;  // seconds left of the running slide
    glm::vec3 m_AnimateEndPosition{0};
    eAnimationState m_AnimateState = eAnimationState::None;
    eAnimationState m_CurrentAnimateState = eAnimationState::None;
    std::string m_ClosePanel;
};

}  // namespace game
