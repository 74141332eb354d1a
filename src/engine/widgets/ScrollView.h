#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/widgets/PointerHandler.h"
#include "engine/widgets/WidgetBounds.h"
#include "engine/widgets/WidgetEnums.h"

namespace engine {

class Panel;
class ProgressBar;
class CenterOnChild;

/// Axes a scroll view's content may move along.
enum class ScrollMovement : uint8_t { Horizontal, Vertical, Unrestricted, Custom };
/// What a drag leaves behind when released.
enum class DragEffect : uint8_t { None, Momentum, MomentumAndSpring };
/// When scroll bars show.
enum class ShowCondition : uint8_t { Always, OnlyIfNeeded, WhenDragging };

/// Sits on a clipped panel and moves its content when the player drags it (through the view's own collider, or
/// through a DragScrollView on the items), keeps it sliding with momentum after release, springs it back inside the
/// clip region, answers the mouse wheel, drives scroll bars and reports drags and movement. Subclasses adjust the
/// model through the protected settings and hooks.
class ScrollView : public Component, public PointerHandler {
    DESCRIBED(ScrollView);

public:
    /// Spring strength of a restriction back inside the panel.
    static constexpr float kRestrictStrength = 8;

    Panel* GetPanel() const;
    bool IsPressed() const { return m_Pressed; }
    bool IsDragging() const { return m_Pressed && m_DragStarted; }
    const glm::vec3& GetMomentum() const { return m_Momentum; }
    /// Setting momentum also lets the content move.
    void SetMomentum(const glm::vec3& momentum);
    bool CanMoveHorizontally() const;
    bool CanMoveVertically() const;
    ScrollMovement GetMovement() const { return m_Movement; }
    void SetMovement(ScrollMovement movement) { m_Movement = movement; }
    void SetDragEffect(DragEffect effect) { m_DragEffect = effect; }
    void SetContentPivot(Pivot pivot) { m_ContentPivot = pivot; }
    bool GetRestrictWithinPanel() const { return m_RestrictWithinPanel; }
    void SetRestrictWithinPanel(bool restrict) { m_RestrictWithinPanel = restrict; }
    void SetScrollBars(Ref<ProgressBar> horizontal, Ref<ProgressBar> vertical);
    void SetCenterOnChild(Ref<CenterOnChild> centre);
    CenterOnChild* GetCenterOnChild() const;

    /// The box of every widget under the view, in the view's space; measured on first use until invalidated.
    const WidgetBounds& GetBounds();
    void InvalidateBounds() { m_BoundsValid = false; }
    virtual bool ShouldMoveHorizontally();
    virtual bool ShouldMoveVertically();
    /// Whether a drag may move the content (always, unless drags are ignored while the content fits).
    virtual bool ShouldMove();

    bool RestrictWithinBounds(bool instant) { return RestrictWithinBounds(instant, true, true); }
    /// Brings the content back inside the clip region on the given axes; returns whether it had to move.
    bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical);
    /// Stops a running panel spring.
    void DisableSpring();
    virtual void UpdateScrollbars(bool recalculateBounds);
    /// Places the view over the content: (0, 0) shows the top-left, (1, 1) the bottom-right.
    virtual void SetDragAmount(float x, float y, bool updateScrollbars);
    /// Shows the content's pivot corner.
    void ResetPosition();
    /// Follows the scroll bars' values.
    void UpdatePosition();
    /// A scroll bar changed: follow it.
    void OnScrollBar();
    /// Moves the content by a local offset, the clip region back the other way.
    virtual void MoveRelative(const glm::vec3& relative);
    /// The same by a world offset.
    void MoveAbsolute(const glm::vec3& absolute);

    /// Input, from the view's own collider or its items'.
    void Press(bool pressed);
    void Drag();
    void Scroll(float delta);
    void OnPointerPress(bool pressed) override { Press(pressed); }
    void OnPointerDrag(glm::vec2) override { Drag(); }
    bool OnPointerScroll(float delta) override {
        Scroll(delta);
        return true;
    }

    /// Notifications; each may be replaced.
    Callback<> onDragStarted;
    Callback<> onDragFinished;
    Callback<> onMomentumMove;
    Callback<> onStoppedMoving;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrameEnd() override;

protected:
    /// Extra room the content may rest beyond its edges before it is pushed or sprung back (units, each side).
    virtual float BoundsAllowance() const { return 0; }
    /// Half the view's size along an axis, for scroll bars.
    static float HalfClip(float size, float softness, bool softClip);

    ScrollMovement m_Movement = ScrollMovement::Horizontal;
    DragEffect m_DragEffect = DragEffect::MomentumAndSpring;
    bool m_RestrictWithinPanel = true;
    bool m_DisableDragIfFits = false;
    bool m_SmoothDragStart = true;
    bool m_IosDragEmulation = true;
    float m_ScrollWheelFactor = 0.25f;
    float m_MomentumAmount = 35;
    float m_DampenStrength = 9;
    /// On release, a centre-on-child recentres rather than the panel restricting.
    bool m_RecentreOnRelease = true;
    Ref<ProgressBar> m_HorizontalScrollBar;
    Ref<ProgressBar> m_VerticalScrollBar;
    ShowCondition m_ShowScrollBars = ShowCondition::OnlyIfNeeded;
    glm::vec2 m_CustomMovement{1, 0};
    Pivot m_ContentPivot = Pivot::TopLeft;
    Ref<CenterOnChild> m_CenterOnChild;

private:
    void UpdateBar(ProgressBar& bar, float contentMin, float contentMax, float contentSize, float viewSize,
                   bool inverted);
    glm::vec3 ConstrainLocal(const glm::vec3& offset) const;

    glm::vec3 m_LastPosition{0};
    glm::vec3 m_PlaneOrigin{0};
    glm::vec3 m_PlaneNormal{0, 0, -1};
    glm::vec3 m_Momentum{0};
    float m_Scroll = 0;
    WidgetBounds m_Bounds;
    bool m_BoundsValid = false;
    bool m_ShouldMove = false;
    bool m_Pressed = false;
    bool m_IgnoreCallbacks = false;
    int m_DragId = kNoTouch;
    glm::vec2 m_DragStartOffset{0};
    bool m_DragStarted = false;

    static constexpr int kNoTouch = -10;
};

}  // namespace engine
