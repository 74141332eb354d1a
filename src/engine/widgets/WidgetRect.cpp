#include "engine/widgets/WidgetRect.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"

namespace engine {

DESCRIBE(AnchorPoint, void) {
    FIELD(target);
    FIELD(relative);
    FIELD(absolute);
}

DESCRIBE(WidgetRect, Component) {
    FIELD(m_LeftAnchor);
    FIELD(m_RightAnchor);
    FIELD(m_BottomAnchor);
    FIELD(m_TopAnchor);
    FIELD(m_UpdateAnchors);
}

namespace {
glm::vec3 Midpoint(const glm::vec3& a, const glm::vec3& b) {
    return (a + b) * 0.5f;
}

Corners SidesOf(const Corners& corners) {
    return {Midpoint(corners[0], corners[1]), Midpoint(corners[1], corners[2]), Midpoint(corners[2], corners[3]),
            Midpoint(corners[3], corners[0])};
}

Corners ToSpace(Corners points, const Transform* relativeTo) {
    if (relativeTo) {
        for (glm::vec3& point : points) point = relativeTo->InverseTransformPoint(point);
    }
    return points;
}

// The widget's own sides in its parent's space as though it were unscaled. A side that no anchor sets keeps the
// widget's size; taken with a scale (a pressed button's, a pulse's), every update would shrink or grow it again.
Corners UnscaledSidesInParent(const WidgetRect& rect) {
    const Transform& transform = rect.GetTransform();
    Corners corners = rect.GetLocalCorners();
    for (glm::vec3& corner : corners) corner = transform.GetLocalPosition() + transform.GetLocalRotation() * corner;
    return SidesOf(corners);
}

// The sides of whatever an anchor points at, in the space of `parent`: a rectangle, the screen, or a point.
Corners TargetSides(const Transform& target, const Transform* parent) {
    const SceneObject& object = target.GetSceneObject();
    if (const auto* rect = object.FindComponent<WidgetRect>()) return rect->GetSides(parent);
    if (const auto* root = object.FindComponent<UIRoot>()) {
        Corners corners = root->GetLocalCorners();
        for (glm::vec3& corner : corners) corner = target.TransformPoint(corner);
        return SidesOf(ToSpace(corners, parent));
    }
    const glm::vec3 point = parent ? parent->InverseTransformPoint(target.GetPosition()) : target.GetPosition();
    return {point, point, point, point};
}
}  // namespace

Corners WidgetRect::GetWorldCorners() const {
    Corners corners = GetLocalCorners();
    const Transform& transform = GetTransform();
    for (glm::vec3& corner : corners) corner = transform.TransformPoint(corner);
    return corners;
}

Corners WidgetRect::GetSides(const Transform* relativeTo) const {
    return SidesOf(ToSpace(GetWorldCorners(), relativeTo));
}

float WidgetRect::GetFinalAlpha() const {
    return GetAlpha() * ParentFinalAlpha();
}

float WidgetRect::ParentFinalAlpha() const {
    // Asked for every widget of a panel that is built again, up the whole tree each time: the components are told
    // apart by their described types, a few pointer comparisons each, rather than by a dynamic_cast.
    for (const SceneObject* above = GetSceneObject().GetParent(); above; above = above->GetParent()) {
        for (const auto& component : above->GetComponents()) {
            if (component->GetType().IsA<WidgetRect>()) {
                return static_cast<const WidgetRect*>(component.get())->GetFinalAlpha();
            }
        }
    }
    return 1.0f;
}

bool WidgetRect::IsAnchored() const {
    return m_LeftAnchor.target || m_RightAnchor.target || m_BottomAnchor.target || m_TopAnchor.target;
}

void WidgetRect::SetAnchorUpdate(AnchorUpdate when) {
    m_UpdateAnchors = when;
    Register(IsActiveAndEnabled());
}

void WidgetRect::SetAnchor(Ref<Transform> target, int left, int bottom, int right, int top) {
    SetAnchor(target, 0, left, 0, bottom, 1, right, 1, top);
}

void WidgetRect::SetAnchor(Ref<Transform> target, float leftRelative, int left, float bottomRelative, int bottom,
                           float rightRelative, int right, float topRelative, int top) {
    for (AnchorPoint* anchor : {&m_LeftAnchor, &m_BottomAnchor, &m_RightAnchor, &m_TopAnchor}) anchor->target = target;
    m_LeftAnchor.Set(leftRelative, left);
    m_BottomAnchor.Set(bottomRelative, bottom);
    m_RightAnchor.Set(rightRelative, right);
    m_TopAnchor.Set(topRelative, top);
    Register(IsActiveAndEnabled());
    UpdateAnchors();
}

void WidgetRect::ResetAnchors() {
    for (AnchorPoint* anchor : {&m_LeftAnchor, &m_BottomAnchor, &m_RightAnchor, &m_TopAnchor}) anchor->target.Reset();
    Register(false);
}

float WidgetRect::SideOf(const AnchorPoint& anchor, bool horizontal, const Transform* parent) const {
    const Corners sides = TargetSides(*anchor.target, parent);
    const float low = horizontal ? sides[0].x : sides[3].y;
    const float high = horizontal ? sides[2].x : sides[1].y;
    return low + (high - low) * anchor.relative + static_cast<float>(anchor.absolute);
}

void WidgetRect::UpdateAnchors() {
    if (!IsAnchored()) return;
    const Transform* parent = GetTransform().GetParent();
    const Corners own = UnscaledSidesInParent(*this);
    const float left = m_LeftAnchor.target ? SideOf(m_LeftAnchor, true, parent) : own[0].x;
    const float right = m_RightAnchor.target ? SideOf(m_RightAnchor, true, parent) : own[2].x;
    const float bottom = m_BottomAnchor.target ? SideOf(m_BottomAnchor, false, parent) : own[3].y;
    const float top = m_TopAnchor.target ? SideOf(m_TopAnchor, false, parent) : own[1].y;
    ApplyAnchors(left, bottom, right, top);
}

void WidgetRect::Register(bool add) {
    const bool wanted = add && IsAnchored() && m_UpdateAnchors == AnchorUpdate::OnUpdate;
    if (wanted == m_Registered) return;
    m_Registered = wanted;
    if (wanted) {
        UISystem::Get().AddAnchored(*this);
    } else if (World* world = World::Current()) {
        if (auto* system = world->GetSystem<UISystem>()) system->RemoveAnchored(*this);
    }
}

void WidgetRect::OnEnabled() {
    if (m_UpdateAnchors != AnchorUpdate::OnStart) UpdateAnchors();
    Register(true);
}

void WidgetRect::OnDisabled() {
    Register(false);
}

void WidgetRect::OnStarted() {
    if (m_UpdateAnchors == AnchorUpdate::OnStart) UpdateAnchors();
}

}  // namespace engine
