/*
 * Clones the manager's badge template under a button's widget, keeps it on its corner and destroys
 * it again. The shared reference given to AttachBadge supplies the number on the badge, and
 * OnFrame removes the badge once that number is zero. Each change to the badge ends in
 * UpdateTweenState, so the pulse follows it. A press runs the stored OnClear action, at most once
 * for each time it is set.
 */
#include "meta/badges/BadgeComponent.h"

#include "core/invoke/ExtensionMethods.h"
#include "core/scene/Generic.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/PropertyBinding.h"
#include "engine/widgets/TweenScale.h"
#include "engine/widgets/UISystem.h"
#include "engine/widgets/Widget.h"
#include "ui/counters/UIUtil.h"
#include "ui/manager/UIBase.h"

namespace game {

DESCRIBE(BadgeComponent, engine::Component) {
    FIELD(m_badgeLocation);
    FIELD(BadgeIdentifier);
    FIELD(xOffset);
    FIELD(yOffset);
    FIELD(m_scaleComponent);
    METHOD(BadgeCount);
    METHOD(OnClick);
    METHOD(UpdateTweenState_NextFrame);
}

DESCRIBE_ENUM(BadgeComponent::EBadgeLocation, None, TopLeft, TopRight, BottomLeft, BottomRight);
DESCRIBE_ENUM(BadgeManager::EBadgeType, BasicBadge);

namespace {

// Badges sit this far above their button's widgets.
constexpr int kBadgeDepthOffset = 20;

}  // namespace

// A name set beforehand wins; otherwise the scene object's own name is what badge paths must use
// as their button name.
void BadgeComponent::OnCreated() {
    if (BadgeIdentifier.empty()) BadgeIdentifier = GetSceneObject().GetName();
}

void BadgeComponent::OnEnabled() {
    UpdateBadgeAttachmentPosition();
    UpdateTweenState();
}

void BadgeComponent::OnFrame() {
    UpdateBadgeAttachmentPosition();
    // The count is polled, so nobody has to tell the component that its last path went away. A
    // single path that turns inactive also counts as zero and takes the badge down.
    if (m_badgeInstance && (!_badgeRef || _badgeRef->RefCount() == 0)) {
        UIBase::DestroyItemKit(m_badgeInstance.Get());
        m_badgeInstance = {};
        UpdateTweenState();
    }
}

// The reference can only veto: when it is active or absent, the component's own flag decides.
bool BadgeComponent::IsActive() const {
    if (_badgeRef && !_badgeRef->IsActive()) return false;
    return _isActive;
}

int BadgeComponent::BadgeCount() const {
    return _badgeRef ? _badgeRef->RefCount() : 0;
}

void BadgeComponent::AttachBadge(engine::Widget& parent, BadgeManager::EBadgeType type,
                                 std::shared_ptr<BadgeManager::ScreenButtonReference> badgeRef, bool isActive) {
    // These exits come before anything is stored, so a second call while a badge exists changes
    // neither the reference nor the active flag.
    if (m_badgeInstance || m_badgeLocation == EBadgeLocation::None) return;
    const BadgeManager* manager = BadgeManager::Instance().Get();
    if (!manager || !manager->basicBadge) return;
    _badgeRef = std::move(badgeRef);
    _isActive = isActive;
    engine::SceneObject& parentObject = parent.GetSceneObject();
    m_badgeInstance = manager->basicBadge->Clone(engine::Ref<engine::SceneObject>(&parentObject));
    Generic::ForceLayer(*m_badgeInstance, parentObject.GetLayer());
    Generic::ObjectAttach(m_badgeInstance->GetTransform(), parentObject.GetTransform());
    UpdateBadgeAttachmentPosition();
    std::vector<engine::PropertyBinding*> bindings;
    m_badgeInstance->GetComponentsInChildren(bindings, true);
    // Only the first binding found in the badge is connected. It finds BadgeCount by name, so the
    // method must stay in the description above under that name.
    if (!bindings.empty())
        bindings.front()->SetSource({.target = engine::Ref<engine::Component>(this), .name = "BadgeCount"});
    m_badgeInstance->SetActive(isActive);
    UpdateTweenState();
}

// The reference and OnClear are kept; only the badge object goes.
void BadgeComponent::RemoveBadge() {
    if (m_badgeInstance) UIBase::DestroyItemKit(m_badgeInstance.Get());
    m_badgeInstance = {};
    UpdateTweenState();
}

void BadgeComponent::MakeActive(bool active) {
    if (m_badgeInstance) m_badgeInstance->SetActive(active);
    _isActive = active;
    UpdateTweenState();
}

// The last hit is compared so that a press dragged off the button does not count. A click that
// follows the release calls OnClick again, which finds OnClear empty and does nothing.
void BadgeComponent::OnPointerPress(bool pressed) {
    if (pressed) return;
    engine::World* world = engine::World::Current();
    if (world && engine::UISystem::Of(*world).LastHit().Get() == &GetSceneObject()) OnClick();
}

void BadgeComponent::OnClick() {
    if (!OnClear || (_badgeRef && !_badgeRef->IsActive()) || !_isActive) return;
    // Clearing unregisters the path that set this; take the action out first so it runs once.
    std::function<void(BadgeComponent&)> clear = std::move(OnClear);
    // A moved-from std::function is not guaranteed to be empty, so it is emptied explicitly. This
    // happens before the call, so that the action may set a new one.
    OnClear = nullptr;
    clear(*this);
}

void BadgeComponent::UpdateBadgeAttachmentPosition() {
    engine::SceneObject* badge = m_badgeInstance.Get();
    if (!badge) return;
    engine::Widget* widget = badge->GetComponent<engine::Widget>().Get();
    if (!widget) return;
    UIUtil::SetDepthFromParent(*widget, kBadgeDepthOffset);
    // Half the width serves both directions, which makes the anchored box square. With a width of
    // 40, xOffset 5 and yOffset 3 at the top right, the edges lie at -15 and 25 across and at -23
    // and 17 up, so the centre is 5 right of the corner and 3 below it.
    const int half = widget->GetWidth() / 2;
    const bool right = m_badgeLocation == EBadgeLocation::TopRight || m_badgeLocation == EBadgeLocation::BottomRight;
    const bool top = m_badgeLocation == EBadgeLocation::TopLeft || m_badgeLocation == EBadgeLocation::TopRight;
    const float horizontal = right ? 1.0f : 0.0f;
    const float vertical = top ? 1.0f : 0.0f;
    engine::Transform* parent = badge->GetTransform().GetParent();
    widget->SetAnchor(engine::Ref<engine::Transform>(parent), horizontal, xOffset - half, vertical, -(yOffset + half),
                      horizontal, xOffset + half, vertical, half - yOffset);
    widget->UpdateAnchors();
}

// The delayed call reads HasBadge only when it runs, so a badge removed and attached again within
// one frame leaves the pulse on.
void BadgeComponent::UpdateTweenState() {
    if (!m_scaleComponent) return;
    if (!GetSceneObject().IsActiveInHierarchy()) {
        UpdateTweenState_NextFrame();
        return;
    }
    ExtensionMethods::InvokeFrameBK(*this, "UpdateTweenState_NextFrame", 1);
}

void BadgeComponent::UpdateTweenState_NextFrame() {
    if (engine::TweenScale* pulse = m_scaleComponent.Get()) pulse->SetEnabled(HasBadge());
}

}  // namespace game
