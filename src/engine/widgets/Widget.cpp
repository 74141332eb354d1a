/*
 * Holds a widget's size, depth, colour and pivot, and keeps its cached quads and its panel in step
 * with them. The setters for these four return early when nothing changes; otherwise they mark the
 * geometry dirty or ask the panel to sort, and GetGeometry refills the quads at the next request.
 * Enabling attaches the widget to the panel found from its transform; disabling or destroying
 * detaches it. The static functions at the end measure the widgets under an object and place one
 * object over another.
 */
#include "engine/widgets/Widget.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/BoxCollider2D.h"
#include "engine/widgets/Panel.h"

namespace engine {

DESCRIBE(Widget, WidgetRect) {
    FIELD(m_Width);
    FIELD(m_Height);
    FIELD(m_Depth);
    FIELD(m_Colour);
    FIELD(m_Pivot);
    FIELD(m_AutoResizeBoxCollider);
}

namespace {
// Below this a widget counts as invisible and is not drawn.
constexpr float kInvisibleAlpha = 0.001f;
}  // namespace

// The minimum is applied before the comparison, so with the default minimum of 2, asking for 0 by
// 50 on a 2 by 50 widget changes nothing. Both fields are stored before OnDimensionsChanged runs,
// so an override reads the new size.
void Widget::SetDimensions(int width, int height) {
    width = std::max(width, MinWidth());
    height = std::max(height, MinHeight());
    if (width == m_Width && height == m_Height) return;
    m_Width = width;
    m_Height = height;
    OnDimensionsChanged();
    MarkAsChanged();
    if (m_AutoResizeBoxCollider) ResizeCollider();
}

void Widget::SetDepth(int depth) {
    if (depth == m_Depth) return;
    m_Depth = depth;
    // Depth is not part of the quads, so the cached geometry stays and only the panel's order is
    // renewed.
    if (Panel* panel = GetPanel()) {
        panel->m_SortNeeded = true;
        panel->SetDirty();
    }
}

void Widget::SetColour(const glm::vec4& colour) {
    if (colour == m_Colour) return;
    const bool alphaChanged = colour.w != m_Colour.w;
    m_Colour = colour;
    MarkAsChanged();
    // Every widget below takes this alpha too.
    if (alphaChanged && GetPanel()) GetPanel()->SetDirty();
}

void Widget::SetAlpha(float alpha) {
    SetColour({m_Colour.x, m_Colour.y, m_Colour.z, std::clamp(alpha, 0.0f, 1.0f)});
}

void Widget::SetPivot(Pivot pivot) {
    if (pivot == m_Pivot) return;
    // Corner 0 is the bottom left. On an unscaled widget 100 wide, going from Center to Left moves
    // that corner from -50 to 0 in local x, so the position shifts by -50 and the rectangle stays
    // put.
    const Corners before = GetWorldCorners();
    m_Pivot = pivot;
    const Corners after = GetWorldCorners();
    Transform& transform = GetTransform();
    transform.SetPosition(transform.GetPosition() + (before[0] - after[0]));
    MarkAsChanged();
}

// The order is bottom-left, top-left, top-right, bottom-right. SetPivot relies on corner 0, and
// GetDrawingDimensions on corners 0 and 2 being opposite.
Corners Widget::GetLocalCorners() const {
    const glm::vec2 offset = GetPivotOffset();
    const float x0 = -offset.x * static_cast<float>(m_Width);
    const float y0 = -offset.y * static_cast<float>(m_Height);
    const float x1 = x0 + static_cast<float>(m_Width);
    const float y1 = y0 + static_cast<float>(m_Height);
    return {glm::vec3(x0, y0, 0), glm::vec3(x0, y1, 0), glm::vec3(x1, y1, 0), glm::vec3(x1, y0, 0)};
}

glm::vec4 Widget::GetDrawingDimensions() const {
    const Corners corners = GetLocalCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

Panel* Widget::GetPanel() const {
    return m_Panel.Get();
}

bool Widget::IsVisible() const {
    return IsActiveAndEnabled() && GetPanel() && GetFinalAlpha() > kInvisibleAlpha;
}

void Widget::MarkAsChanged() {
    m_GeometryDirty = true;
    if (Panel* panel = GetPanel()) panel->SetDirty();
}

void Widget::SetAutoResizeCollider(bool resize) {
    m_AutoResizeBoxCollider = resize;
    if (resize) ResizeCollider();
}

void Widget::ResizeCollider() {
    if (auto* collider = GetSceneObject().FindComponent<BoxCollider2D>()) collider->FitTo(*this);
}

const WidgetGeometry& Widget::GetGeometry() {
    if (m_GeometryDirty) {
        // Clean before the fill: a fill that changes what it draws from (a font's atlas that starts over to make
        // room for this very text) marks the widget again, and it fills anew before the frame is drawn.
        m_GeometryDirty = false;
        m_Geometry.Clear();
        OnFill(m_Geometry);
    }
    return m_Geometry;
}

void Widget::ReleaseGeometry() {
    m_Geometry.Release();
    // The quads are gone, so without this flag GetGeometry would hand out the emptied storage.
    m_GeometryDirty = true;
    if (Panel* panel = GetPanel()) panel->SetDirty();
}

void Widget::ApplyAnchors(float left, float bottom, float right, float top) {
    const int width = Mathf::RoundToInt(right - left);
    const int height = Mathf::RoundToInt(top - bottom);
    const glm::vec2 offset = GetPivotOffset();
    Transform& transform = GetTransform();
    const glm::vec3 old = transform.GetLocalPosition();
    // Position and size are rounded separately: edges at 10 and 110.4 with a centred pivot give x
    // 60 (from 60.2) and width 100. The local z is kept.
    const glm::vec3 position(static_cast<float>(Mathf::RoundToInt(left + (right - left) * offset.x)),
                             static_cast<float>(Mathf::RoundToInt(bottom + (top - bottom) * offset.y)), old.z);
    if (position != old) transform.SetLocalPosition(position);
    SetDimensions(width, height);
}

void Widget::AttachToPanel() {
    Panel* panel = Panel::Find(GetTransform());
    // Finding no panel falls through to the detach, so a link to a former panel is dropped.
    if (panel == GetPanel() && panel) return;
    DetachFromPanel();
    if (panel) panel->AddWidget(*this);
}

void Widget::DetachFromPanel() {
    // Must come before the reset, since GetPanel reads m_Panel.
    if (Panel* panel = GetPanel()) panel->RemoveWidget(*this);
    m_Panel.Reset();
    m_HasToPanel = false;
}

void Widget::OnEnabled() {
    WidgetRect::OnEnabled();
    m_GeometryDirty = true;
    AttachToPanel();
    if (m_AutoResizeBoxCollider) ResizeCollider();
}

void Widget::OnDisabled() {
    DetachFromPanel();
    WidgetRect::OnDisabled();
}

void Widget::OnDestroyed() {
    DetachFromPanel();
}

WidgetBounds Widget::CalculateRelativeBounds(const Transform& relativeTo, const Transform& content,
                                             bool includeInactive) {
    std::vector<Widget*> widgets;
    content.GetSceneObject().GetComponentsInChildren(widgets, includeInactive);
    // With no widget to measure, the result keeps valid false and both corners at zero.
    WidgetBounds bounds;
    for (const Widget* widget : widgets) {
        if (!includeInactive && !widget->IsEnabled()) continue;
        for (const glm::vec3& corner : widget->GetWorldCorners()) {
            bounds.Encapsulate(relativeTo.InverseTransformPoint(corner));
        }
    }
    return bounds;
}

WidgetBounds Widget::CalculateAbsoluteBounds(const Transform& content, bool includeInactive) {
    std::vector<Widget*> widgets;
    content.GetSceneObject().GetComponentsInChildren(widgets, includeInactive);
    WidgetBounds bounds;
    for (const Widget* widget : widgets) {
        if (!includeInactive && !widget->IsEnabled()) continue;
        for (const glm::vec3& corner : widget->GetWorldCorners()) bounds.Encapsulate(corner);
    }
    return bounds;
}

void Widget::OverlayPosition(Transform& overlay, const glm::vec3& targetWorld, const glm::mat4& targetToScreen,
                             const glm::mat4& overlayToScreen) {
    const glm::vec4 target = targetToScreen * glm::vec4(targetWorld, 1);
    // A w this close to zero cannot be divided by, so the overlay stays where it is.
    if (std::abs(target.w) < 1e-12f) return;
    const glm::vec4 own = overlayToScreen * glm::vec4(overlay.GetPosition(), 1);
    // The overlay's own normalised depth is put back with the target's x and y, so the inverse
    // matrix returns a point at the overlay's depth, not the target's.
    const float ownDepth = std::abs(own.w) < 1e-12f ? 0 : own.z / own.w;
    const glm::vec4 screen(target.x / target.w, target.y / target.w, ownDepth, 1);
    const glm::vec4 world = glm::inverse(overlayToScreen) * screen;
    if (std::abs(world.w) < 1e-12f) return;
    overlay.SetPosition(glm::vec3(world) / world.w);
}

void Widget::OverlayPosition(Transform& overlay, const Transform& target) {
    const glm::vec3 position = target.GetPosition();
    overlay.SetPosition({position.x, position.y, overlay.GetPosition().z});
}

}  // namespace engine
