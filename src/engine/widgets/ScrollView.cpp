/*
 * Slides content by moving this object's transform and shifting the panel's clip offset the
 * opposite way, so the visible window stays put while the content passes under it. Press fixes a
 * drag plane, Drag turns pointer rays on it into moves and momentum, and OnFrameEnd coasts on
 * momentum and stored wheel input until both fade and any spring has ended. m_ShouldMove gates
 * dragging and coasting, and is cleared once everything rests. Scroll bars are written from the
 * content's position and read back through OnScrollBar, with m_IgnoreCallbacks breaking the loop
 * between the two.
 */
#include "engine/widgets/ScrollView.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/SpringMath.h"
#include "engine/widgets/SpringPanel.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"
#include "engine/widgets/Widget.h"

namespace engine {

DESCRIBE_ENUM(ScrollMovement, Horizontal, Vertical, Unrestricted, Custom);
DESCRIBE_ENUM(DragEffect, None, Momentum, MomentumAndSpring);
DESCRIBE_ENUM(ShowCondition, Always, OnlyIfNeeded, WhenDragging);

DESCRIBE(ScrollView, Component) {
    FIELD(m_Movement);
    FIELD(m_DragEffect);
    FIELD(m_RestrictWithinPanel);
    FIELD(m_DisableDragIfFits);
    FIELD(m_SmoothDragStart);
    FIELD(m_IosDragEmulation);
    FIELD(m_ScrollWheelFactor);
    FIELD(m_MomentumAmount);
    FIELD(m_DampenStrength);
    FIELD(m_RecentreOnRelease);
    FIELD(m_HorizontalScrollBar);
    FIELD(m_VerticalScrollBar);
    FIELD(m_ShowScrollBars);
    FIELD(m_CustomMovement);
    FIELD(m_ContentPivot);
    FIELD(m_CenterOnChild);
    METHOD(ResetPosition);
    METHOD(UpdatePosition);
    METHOD(OnScrollBar);
    METHOD(DisableSpring);
}

namespace {
// Compared with a squared length, so an overshoot of up to about 0.32 units is left alone.
constexpr float kRestrictEpsilon = 0.1f;  // squared units: closer counts as inside
constexpr float kMomentumEpsilon = 0.0001f;
constexpr float kWheelToMomentum = 0.05f;
constexpr float kWheelEasing = 20;
constexpr float kDragSmoothing = 0.67f;
constexpr float kBarFadeIn = 6;   // alpha per second
constexpr float kBarFadeOut = 3;  // alpha per second
// Far above kMomentumEpsilon, so bars shown only while dragging start to fade before the content
// has quite stopped.
constexpr float kVisibleMomentum = 0.01f;

// Zero counts as positive, so the result is never 0 and two signs can be compared directly.
float Sign(float value) {
    return value < 0 ? -1.0f : 1.0f;
}
}  // namespace

Panel* ScrollView::GetPanel() const {
    return GetSceneObject().FindComponent<Panel>();
}

// Without m_ShouldMove, OnFrameEnd would return before it used the new momentum.
void ScrollView::SetMomentum(const glm::vec3& momentum) {
    m_Momentum = momentum;
    m_ShouldMove = true;
}

bool ScrollView::CanMoveHorizontally() const {
    return m_Movement == ScrollMovement::Horizontal || m_Movement == ScrollMovement::Unrestricted ||
           (m_Movement == ScrollMovement::Custom && m_CustomMovement.x != 0);
}

bool ScrollView::CanMoveVertically() const {
    return m_Movement == ScrollMovement::Vertical || m_Movement == ScrollMovement::Unrestricted ||
           (m_Movement == ScrollMovement::Custom && m_CustomMovement.y != 0);
}

// The order matters: OnDisabled and OnEnabled work on whatever bars the fields hold, so the old
// bars must be unsubscribed before the fields change and the new ones subscribed after. A view
// that isn't active skips both and subscribes when it is enabled.
void ScrollView::SetScrollBars(Ref<ProgressBar> horizontal, Ref<ProgressBar> vertical) {
    const bool listening = IsActiveAndEnabled();
    if (listening) OnDisabled();
    m_HorizontalScrollBar = horizontal;
    m_VerticalScrollBar = vertical;
    if (listening) OnEnabled();
    UpdateScrollbars(true);
}

void ScrollView::SetCenterOnChild(Ref<CenterOnChild> centre) {
    m_CenterOnChild = centre;
}

CenterOnChild* ScrollView::GetCenterOnChild() const {
    return m_CenterOnChild.Get();
}

// The box is measured relative to the view's own transform, so scrolling the view leaves the
// cached value valid. Adding, resizing or moving widgets below it does not refresh the cache; call
// InvalidateBounds or UpdateScrollbars(true) after such a change.
const WidgetBounds& ScrollView::GetBounds() {
    if (!m_BoundsValid) {
        m_Bounds = Widget::CalculateRelativeBounds(GetTransform(), GetTransform());
        m_BoundsValid = true;
    }
    return m_Bounds;
}

bool ScrollView::ShouldMoveHorizontally() {
    const Panel* panel = GetPanel();
    if (!panel) return false;
    float size = GetBounds().Size().x;
    // Soft edges take room on both sides, so content must clear them as well as fit the region.
    if (panel->ClipsContent()) size += panel->GetClipSoftness().x * 2;
    // Rounding ignores an excess of a fraction of a unit: content of 300.4 in a region of 300
    // gives 0 and counts as fitting.
    return std::nearbyint(size - panel->GetFinalClipRegion().z) > 0;
}

bool ScrollView::ShouldMoveVertically() {
    const Panel* panel = GetPanel();
    if (!panel) return false;
    float size = GetBounds().Size().y;
    if (panel->ClipsContent()) size += panel->GetClipSoftness().y * 2;
    return std::nearbyint(size - panel->GetFinalClipRegion().w) > 0;
}

// Unlike ShouldMoveHorizontally and ShouldMoveVertically, this tests where the content lies and
// not just its size: small content that sticks out past one edge may still be dragged. Only axes
// the movement mode allows are tested.
bool ScrollView::ShouldMove() {
    if (!m_DisableDragIfFits) return true;
    const Panel* panel = GetPanel();
    if (!panel) return false;
    if (m_Movement == ScrollMovement::Custom && m_CustomMovement == glm::vec2(0)) return false;
    const glm::vec4 clip = panel->GetFinalClipRegion();
    const glm::vec2 screen = UIRoot::Find(GetTransform()) ? UIRoot::Find(GetTransform())->GetScreenSize()
                                                          : glm::vec2(1280, UIRoot::kScreenHeight);
    // A region with no extent on an axis has no edges to compare with, so the screen size stands
    // in.
    const float halfWidth = clip.z == 0 ? screen.x : clip.z * 0.5f;
    const float halfHeight = clip.w == 0 ? screen.y : clip.w * 0.5f;
    const WidgetBounds& bounds = GetBounds();
    if (CanMoveHorizontally() && (bounds.min.x < clip.x - halfWidth || bounds.max.x > clip.x + halfWidth)) return true;
    if (CanMoveVertically() && (bounds.min.y < clip.y - halfHeight || bounds.max.y > clip.y + halfHeight)) return true;
    return false;
}

bool ScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    Panel* panel = GetPanel();
    if (!panel) return false;
    const WidgetBounds& bounds = GetBounds();
    glm::vec3 min = bounds.min;
    glm::vec3 max = bounds.max;
    // Widening the box by the allowance makes it seem to reach further than the content does, so
    // the panel accepts a gap of that size at an edge before asking for a correction.
    const float allowance = BoundsAllowance();
    if (horizontal) {
        min.x -= allowance;
        max.x += allowance;
    }
    if (vertical) {
        min.y -= allowance;
        max.y += allowance;
    }
    glm::vec3 offset = panel->CalculateConstrainOffset(glm::vec2(min), glm::vec2(max));
    // An axis the caller left out must not be corrected, nor count towards the distance tested
    // below.
    if (!horizontal) offset.x = 0;
    if (!vertical) offset.y = 0;
    if (glm::dot(offset, offset) <= kRestrictEpsilon) return false;
    // Only MomentumAndSpring may ease back over several frames; the other effects jump even when
    // instant is false.
    if (instant || m_DragEffect != DragEffect::MomentumAndSpring) {
        MoveRelative(offset);
        // Momentum is dropped only on the corrected axes, so content stopped at a side edge can go
        // on sliding vertically. Otherwise it would push into the edge again on the next frame.
        if (std::abs(offset.x) > 0.01f) m_Momentum.x = 0;
        if (std::abs(offset.y) > 0.01f) m_Momentum.y = 0;
        if (std::abs(offset.z) > 0.01f) m_Momentum.z = 0;
        m_Scroll = 0;
        return true;
    }
    // The spring ends on whole units in x and y, so the content comes to rest there and not
    // between them.
    glm::vec3 target = GetTransform().GetLocalPosition() + offset;
    target.x = std::nearbyint(target.x);
    target.y = std::nearbyint(target.y);
    SpringPanel::Begin(GetSceneObject(), target, kRestrictStrength);
    return true;
}

void ScrollView::DisableSpring() {
    if (auto* spring = GetSceneObject().FindComponent<SpringPanel>()) spring->SetEnabled(false);
}

// An odd size is lowered to the even number below so that its half is whole: 301 becomes 300 and
// gives 150, or 140 with a softness of 10.
float ScrollView::HalfClip(float size, float softness, bool softClip) {
    int whole = Mathf::RoundToInt(size);
    if (whole & 1) whole -= 1;
    float half = static_cast<float>(whole) * 0.5f;
    if (softClip) half -= softness;
    return half;
}

// Passing true re-measures the content and decides again whether it may be dragged; MoveRelative
// and SpringPanel pass false because moving the view doesn't change its box. With no bars attached
// only the cached box is dropped and m_ShouldMove keeps its value.
void ScrollView::UpdateScrollbars(bool recalculateBounds) {
    Panel* panel = GetPanel();
    if (!panel) return;
    ProgressBar* horizontal = m_HorizontalScrollBar.Get();
    ProgressBar* vertical = m_VerticalScrollBar.Get();
    if (!horizontal && !vertical) {
        if (recalculateBounds) InvalidateBounds();
        return;
    }
    if (recalculateBounds) {
        InvalidateBounds();
        m_ShouldMove = ShouldMove();
    }
    const WidgetBounds bounds = GetBounds();
    const glm::vec4 clip = panel->GetFinalClipRegion();
    const glm::vec2 softness = panel->GetClipSoftness();
    const bool soft = panel->ClipsContent();
    // A box with no width is skipped, which also keeps UpdateBar from dividing by zero.
    if (horizontal && bounds.max.x > bounds.min.x) {
        const float half = HalfClip(clip.z, softness.x, soft);
        UpdateBar(*horizontal, (clip.x - half) - bounds.min.x, bounds.max.x - (clip.x + half), bounds.Size().x,
                  half * 2, false);
    }
    if (vertical && bounds.max.y > bounds.min.y) {
        const float half = HalfClip(clip.w, softness.y, soft);
        UpdateBar(*vertical, (clip.y - half) - bounds.min.y, bounds.max.y - (clip.y + half), bounds.Size().y, half * 2,
                  true);
    }
}

// contentMin and contentMax are the lengths hidden before and after the view. With content 400,
// view 200 and 50 and 150 hidden, before is 0.125 and after 0.375, so the value is 0.125 / 0.5 =
// 0.25 and the thumb covers 0.5 of the bar. An inverted bar gets 0.75, since vertical lengths are
// counted from the bottom while the bar's 0 is the top.
void ScrollView::UpdateBar(ProgressBar& bar, float contentMin, float contentMax, float contentSize, float viewSize,
                           bool inverted) {
    // The flag is restored, not cleared, because UpdatePosition gets here with it already set and
    // needs it to stay set until it finishes.
    const bool wasIgnoring = m_IgnoreCallbacks;
    m_IgnoreCallbacks = true;
    float before = 0;
    float after = 0;
    if (contentSize > viewSize) {
        before = std::clamp(contentMin / contentSize, 0.0f, 1.0f);
        after = std::clamp(contentMax / contentSize, 0.0f, 1.0f);
    } else {
        // When the content fits, both lengths are negative while it lies inside the view; the
        // signs are flipped so that they measure the free room on each side.
        before = std::clamp(-contentMin / contentSize, 0.0f, 1.0f);
        after = std::clamp(-contentMax / contentSize, 0.0f, 1.0f);
    }
    float padding = before + after;
    // With nothing hidden and no free room the division has no meaning, so the bar goes to a fixed
    // end: 1, or 0 when inverted.
    float value = padding > 0.001f ? before / padding : 1.0f;
    if (inverted) value = padding > 0.001f ? 1 - value : 0.0f;
    bar.SetValueSilently(value);
    if (auto* scrollBar = dynamic_cast<ScrollBar*>(&bar)) {
        if (contentSize <= viewSize && contentSize > 0) {
            before = std::clamp(before / contentSize, 0.0f, 1.0f);
            after = std::clamp(after / contentSize, 0.0f, 1.0f);
            padding = before + after;
        }
        scrollBar->SetBarSize(1 - padding);
    }
    m_IgnoreCallbacks = wasIgnoring;
}

void ScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    // A running spring would write its own position next frame and undo the placement.
    DisableSpring();
    Panel* panel = GetPanel();
    if (!panel) return;
    const WidgetBounds& bounds = GetBounds();
    if (bounds.min.x == bounds.max.x || bounds.min.y == bounds.max.y) return;
    const glm::vec4 clip = panel->GetFinalClipRegion();
    const float halfWidth = clip.z * 0.5f;
    const float halfHeight = clip.w * 0.5f;
    // These are the clip centres at which the view touches each edge of the content. For content
    // from 0 to 400 and a view 200 wide, left is 100 and right is 300, so x = 0.25 gives a centre
    // of 150.
    float left = bounds.min.x + halfWidth;
    float right = bounds.max.x - halfWidth;
    float bottom = bounds.min.y + halfHeight;
    float top = bounds.max.y - halfHeight;
    if (panel->ClipsContent()) {
        const glm::vec2 softness = panel->GetClipSoftness();
        // Moving the limits outwards by the softness lets the outermost content sit clear of the
        // soft edge.
        left -= softness.x;
        right += softness.x;
        bottom -= softness.y;
        top += softness.y;
    }
    const float ox = left + (right - left) * x;
    const float oy = top + (bottom - top) * y;
    // With the centre at 100 and a target of 150, the content moves by -50 here and the clip
    // centre moves by +50 below, so the window stays still. When updateScrollbars is true only the
    // clip moves, which is why ResetPosition calls twice: first to move the content, then to
    // settle the clip and refresh the bars.
    if (!updateScrollbars) {
        glm::vec3 position = GetTransform().GetLocalPosition();
        if (CanMoveHorizontally()) position.x += clip.x - ox;
        if (CanMoveVertically()) position.y += clip.y - oy;
        GetTransform().SetLocalPosition(position);
    }
    glm::vec2 centre(clip.x, clip.y);
    if (CanMoveHorizontally()) centre.x = ox;
    if (CanMoveVertically()) centre.y = oy;
    // The clip offset is counted from the base region, so the base centre has to come off the
    // wanted centre.
    const glm::vec4 base = panel->GetBaseClipRegion();
    panel->SetClipOffset(centre - glm::vec2(base.x, base.y));
    // While a touch is dragging, the cached box and m_ShouldMove are kept as they are.
    if (updateScrollbars) UpdateScrollbars(m_DragId == kNoTouch);
}

void ScrollView::ResetPosition() {
    if (!IsActiveAndEnabled()) return;
    InvalidateBounds();
    const glm::vec2 pivot = PivotOffset(m_ContentPivot);
    // The pivot's y is flipped because SetDragAmount counts y down from the top.
    SetDragAmount(pivot.x, 1 - pivot.y, false);
    SetDragAmount(pivot.x, 1 - pivot.y, true);
}

// Re-measures the content first and refreshes the bars afterwards, so it suits a change of
// content. An axis without a bar falls back to the content pivot. OnScrollBar instead trusts the
// cached box and leaves the bars unwritten, so a thumb being dragged isn't moved under the
// pointer.
void ScrollView::UpdatePosition() {
    if (m_IgnoreCallbacks) return;
    ProgressBar* horizontal = m_HorizontalScrollBar.Get();
    ProgressBar* vertical = m_VerticalScrollBar.Get();
    if (!horizontal && !vertical) return;
    m_IgnoreCallbacks = true;
    InvalidateBounds();
    const glm::vec2 pivot = PivotOffset(m_ContentPivot);
    SetDragAmount(horizontal ? horizontal->GetValue() : pivot.x, vertical ? vertical->GetValue() : 1 - pivot.y, false);
    UpdateScrollbars(true);
    m_IgnoreCallbacks = false;
}

void ScrollView::OnScrollBar() {
    if (m_IgnoreCallbacks) return;
    m_IgnoreCallbacks = true;
    const ProgressBar* horizontal = m_HorizontalScrollBar.Get();
    const ProgressBar* vertical = m_VerticalScrollBar.Get();
    SetDragAmount(horizontal ? horizontal->GetValue() : 0, vertical ? vertical->GetValue() : 0, false);
    m_IgnoreCallbacks = false;
}

// The bars come last because they are worked out from the clip region, which depends on the new
// clip offset.
void ScrollView::MoveRelative(const glm::vec3& relative) {
    Transform& transform = GetTransform();
    transform.SetLocalPosition(transform.GetLocalPosition() + relative);
    if (Panel* panel = GetPanel()) panel->SetClipOffset(panel->GetClipOffset() - glm::vec2(relative));
    UpdateScrollbars(false);
}

void ScrollView::MoveAbsolute(const glm::vec3& absolute) {
    const Transform& transform = GetTransform();
    // Subtracting the transformed origin cancels the view's position, leaving the offset with only
    // its rotation and scale converted.
    MoveRelative(transform.InverseTransformPoint(absolute) - transform.InverseTransformPoint(glm::vec3(0)));
}

void ScrollView::Press(bool pressed) {
    UISystem& ui = UISystem::Get();
    // With a smooth start the drag begins at the first Drag call, so a press that never moves
    // raises neither onDragStarted nor onDragFinished. Without it both are raised, at press and at
    // release.
    if (pressed && m_SmoothDragStart) {
        m_DragStarted = false;
        m_DragStartOffset = glm::vec2(0);
    }
    if (!IsActiveAndEnabled()) return;
    const UITouch* touch = ui.CurrentTouch();
    if (!pressed && touch && m_DragId == touch->id) m_DragId = kNoTouch;
    InvalidateBounds();
    m_ShouldMove = ShouldMove();
    if (!m_ShouldMove) return;
    m_Pressed = pressed;
    Panel* panel = GetPanel();
    if (pressed) {
        // Pressing catches moving content: leftover momentum, wheel input and a spring would all
        // pull against the finger.
        m_Momentum = glm::vec3(0);
        m_Scroll = 0;
        DisableSpring();
        m_LastPosition = ui.LastWorldPosition();
        // The plane passes through the pressed point and faces along the view's z axis. Drag meets
        // it with each pointer ray, so the content follows the pointer under a perspective camera
        // or a tilted view too.
        m_PlaneOrigin = m_LastPosition;
        m_PlaneNormal = GetTransform().GetRotation() * glm::vec3(0, 0, -1);
        if (panel) {
            const glm::vec2 offset = panel->GetClipOffset();
            panel->SetClipOffset({std::nearbyint(offset.x), std::nearbyint(offset.y)});
        }
        Transform& transform = GetTransform();
        const glm::vec3 position = transform.GetLocalPosition();
        transform.SetLocalPosition({std::nearbyint(position.x), std::nearbyint(position.y), position.z});
        if (!m_SmoothDragStart) {
            m_DragStarted = true;
            m_DragStartOffset = glm::vec2(0);
            onDragStarted();
        }
        return;
    }
    if (m_RestrictWithinPanel && panel && panel->HasClipRegion()) {
        CenterOnChild* centre = GetCenterOnChild();
        if (m_RecentreOnRelease && centre && centre->IsEnabled()) {
            centre->Recenter();
        } else {
            // The springing effects ease back from here; the other two are placed at once. Only
            // axes the view can move along are corrected.
            RestrictWithinBounds(m_DragEffect == DragEffect::None, CanMoveHorizontally(), CanMoveVertically());
        }
    }
    if (m_DragStarted) onDragFinished();
}

void ScrollView::Drag() {
    if (!IsActiveAndEnabled() || !m_ShouldMove) return;
    UISystem& ui = UISystem::Get();
    UITouch* touch = ui.CurrentTouch();
    if (!touch) return;
    // The first touch to drag is remembered until its own release; while one is held, WhenDragging
    // bars stay visible.
    if (m_DragId == kNoTouch) m_DragId = touch->id;
    touch->clickNotification = ClickNotification::BasedOnDelta;
    const float pixelsPerUnit = static_cast<float>(ui.GetScreenPixels().y) / UIRoot::kScreenHeight;
    if (m_SmoothDragStart && !m_DragStarted) {
        m_DragStarted = true;
        // The distance covered before dragging began is taken off later pointer positions, so the
        // content doesn't jump by it. It is held in units and must be scaled to pixels: on a
        // screen with twice kScreenHeight pixels, 10 units become 20 pixels.
        m_DragStartOffset = touch->totalDelta;
        onDragStarted();
    }
    const glm::vec2 pixel = m_SmoothDragStart ? touch->pixel - m_DragStartOffset * pixelsPerUnit : touch->pixel;
    const auto [origin, direction] = ui.ScreenRay(pixel);
    const float facing = glm::dot(direction, m_PlaneNormal);
    // A ray almost parallel to the plane has no usable crossing, and dividing by facing would
    // throw the content far away.
    if (std::abs(facing) < 1e-6f) return;
    const float distance = glm::dot(m_PlaneOrigin - origin, m_PlaneNormal) / facing;
    if (distance < 0) return;
    const glm::vec3 hit = origin + direction * distance;
    glm::vec3 offset = hit - m_LastPosition;
    m_LastPosition = hit;
    Transform& transform = GetTransform();
    if (offset != glm::vec3(0)) {
        // The axis limits apply in the view's own space, so the offset is turned into it,
        // filtered, and turned back for momentum and MoveAbsolute.
        glm::vec3 local = transform.InverseTransformDirection(offset);
        switch (m_Movement) {
            case ScrollMovement::Horizontal:
                local.y = 0;
                break;
            case ScrollMovement::Vertical:
                local.x = 0;
                break;
            case ScrollMovement::Unrestricted:
                break;
            case ScrollMovement::Custom:
                local.x *= m_CustomMovement.x;
                local.y *= m_CustomMovement.y;
                break;
        }
        local.z = 0;
        offset = transform.TransformDirection(local);
    }
    if (m_DragEffect == DragEffect::None) {
        m_Momentum = glm::vec3(0);
    } else {
        // With the default amount of 35, a world offset of 10 aims to add 3.5, and the smoothing
        // lets 0.67 of that through, about 2.3. Later drags build on this while OnFrameEnd dampens
        // it.
        const glm::vec3 pushed = m_Momentum + offset * (0.01f * m_MomentumAmount);
        m_Momentum = m_Momentum + (pushed - m_Momentum) * kDragSmoothing;
    }
    Panel* panel = GetPanel();
    bool halved = false;
    if (m_IosDragEmulation && m_DragEffect == DragEffect::MomentumAndSpring && panel) {
        const WidgetBounds& bounds = GetBounds();
        // Measured before the move: once content is more than a unit out of bounds, it follows at
        // half speed and loses half its momentum, which feels like resistance.
        const glm::vec3 outside = panel->CalculateConstrainOffset(glm::vec2(bounds.min), glm::vec2(bounds.max));
        if (glm::length(outside) > 1) {
            MoveAbsolute(offset * 0.5f);
            m_Momentum *= 0.5f;
            halved = true;
        }
    }
    if (!halved) MoveAbsolute(offset);
    if (m_RestrictWithinPanel && panel && panel->HasClipRegion() && m_DragEffect != DragEffect::MomentumAndSpring) {
        RestrictWithinBounds(true, CanMoveHorizontally(), CanMoveVertically());
    }
}

void ScrollView::Scroll(float delta) {
    if (!IsActiveAndEnabled() || m_ScrollWheelFactor == 0) return;
    DisableSpring();
    m_ShouldMove = m_ShouldMove || ShouldMove();
    // Turning the wheel the other way discards what is left of the old direction. With 0.5 pending
    // and the default factor, a delta of -1 leaves -0.25, not 0.25.
    if (Sign(m_Scroll) != Sign(delta)) m_Scroll = 0;
    m_Scroll += delta * m_ScrollWheelFactor;
}

void ScrollView::OnFrameEnd() {
    const float deltaTime = Time::UnscaledDelta();
    ProgressBar* horizontalBar = m_HorizontalScrollBar.Get();
    ProgressBar* verticalBar = m_VerticalScrollBar.Get();
    // Fading comes before the m_ShouldMove return so that bars can finish fading after the content
    // has stopped. A full fade in takes about a sixth of a second, a fade out a third.
    if (m_ShowScrollBars != ShowCondition::Always && (horizontalBar || verticalBar)) {
        bool horizontal = false;
        bool vertical = false;
        if (m_ShowScrollBars != ShowCondition::WhenDragging || m_DragId != kNoTouch ||
            glm::length(m_Momentum) > kVisibleMomentum) {
            horizontal = ShouldMoveHorizontally();
            vertical = ShouldMoveVertically();
        }
        for (auto [bar, wanted] : {std::pair{verticalBar, vertical}, std::pair{horizontalBar, horizontal}}) {
            if (!bar) continue;
            const float alpha =
                std::clamp(bar->GetAlpha() + (wanted ? deltaTime * kBarFadeIn : -deltaTime * kBarFadeOut), 0.0f, 1.0f);
            if (alpha != bar->GetAlpha()) bar->SetAlpha(alpha);
        }
    }
    if (!m_ShouldMove) return;
    if (m_Pressed) {
        m_Scroll = 0;
        // The returned distance is ignored because Drag moves the content while it is held.
        // Momentum still fades, so holding still before letting go releases the content with
        // little or no fling.
        SpringMath::SpringDampen(m_Momentum, m_DampenStrength, deltaTime);
        return;
    }
    if (glm::length(m_Momentum) > kMomentumEpsilon || m_Scroll != 0) {
        const float wheel = m_Scroll * kWheelToMomentum;
        glm::vec3 push(0);
        switch (m_Movement) {
            case ScrollMovement::Horizontal:
                push = {wheel, 0, 0};
                break;
            case ScrollMovement::Vertical:
                push = {0, wheel, 0};
                break;
            case ScrollMovement::Unrestricted:
                push = {wheel, wheel, 0};
                break;
            case ScrollMovement::Custom:
                push = {wheel * m_CustomMovement.x, wheel * m_CustomMovement.y, 0};
                break;
        }
        // The push is subtracted, so a positive wheel value moves content down or left and brings
        // what lies above or to the right into view.
        m_Momentum -= GetTransform().TransformDirection(push);
        m_Scroll = SpringMath::SpringLerp(m_Scroll, 0.0f, kWheelEasing, deltaTime);
        MoveAbsolute(SpringMath::SpringDampen(m_Momentum, m_DampenStrength, deltaTime));
        const Panel* panel = GetPanel();
        if (m_RestrictWithinPanel && panel && panel->HasClipRegion()) {
            CenterOnChild* centre = GetCenterOnChild();
            if (centre && centre->IsEnabled()) {
                // A centring component with a page threshold ends the coasting here; without one
                // it recentres on every coasting frame.
                if (centre->GetNextPageThreshold() != 0) {
                    m_Momentum = glm::vec3(0);
                    m_Scroll = 0;
                } else {
                    centre->Recenter();
                }
            } else {
                RestrictWithinBounds(false, CanMoveHorizontally(), CanMoveVertically());
            }
        }
        onMomentumMove();
        return;
    }
    m_Scroll = 0;
    m_Momentum = glm::vec3(0);
    // A running spring still moves the content, so onStoppedMoving waits until it disables itself.
    // Clearing m_ShouldMove afterwards makes the notification come once per movement.
    if (const auto* spring = GetSceneObject().FindComponent<SpringPanel>(); spring && spring->IsEnabled()) return;
    m_ShouldMove = false;
    onStoppedMoving();
}

void ScrollView::OnCreated() {
    if (Panel* panel = GetPanel(); panel && panel->GetClipping() == Clipping::None) {
        panel->SetClipping(Clipping::ConstrainButDontClip);
    }
}

void ScrollView::OnEnabled() {
    for (ProgressBar* bar : {m_HorizontalScrollBar.Get(), m_VerticalScrollBar.Get()}) {
        if (!bar) continue;
        bar->onValueChanged.Add(this, &ScrollView::OnScrollBar);
        const bool horizontal = bar == m_HorizontalScrollBar.Get();
        const bool needed = horizontal ? ShouldMoveHorizontally() : ShouldMoveVertically();
        // WhenDragging bars also start visible if the content overflows, and OnFrameEnd then fades
        // them out.
        bar->SetAlpha(m_ShowScrollBars == ShowCondition::Always || needed ? 1.0f : 0.0f);
    }
}

void ScrollView::OnDisabled() {
    for (ProgressBar* bar : {m_HorizontalScrollBar.Get(), m_VerticalScrollBar.Get()}) {
        if (bar) bar->onValueChanged.Remove(this, &ScrollView::OnScrollBar);
    }
}

}  // namespace engine
