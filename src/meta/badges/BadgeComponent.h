#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/widgets/PointerHandler.h"
#include "meta/badges/BadgeManager.h"

namespace engine {
class SceneObject;
class TweenScale;
class Widget;
}  // namespace engine

namespace game {

/// Sits on a button that can carry a "new" badge and owns the badge object: its corner, its offsets and its
/// pulse. `BadgeIdentifier` is the button name that badge paths use; pressing the button clears the path that
/// ends here.
class BadgeComponent : public engine::Component, public engine::PointerHandler {
    DESCRIBED(BadgeComponent);

public:
    enum class EBadgeLocation { None = -1, TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnPointerClick() override { OnClick(); }
    /// A release over the button counts as its press: the button's own click may take the panel away first, and a
    /// disabled component hears no click.
    void OnPointerPress(bool pressed) override;

    /// Makes the badge under `parent` unless one exists or the location is None.
    void AttachBadge(engine::Widget& parent, BadgeManager::EBadgeType type,
                     std::shared_ptr<BadgeManager::ScreenButtonReference> badgeRef, bool isActive);
    void RemoveBadge();
    void MakeActive(bool active);
    /// The button was pressed: a shown badge at the end of a path clears that path, once.
    void OnClick();
    bool HasBadge() const { return static_cast<bool>(m_badgeInstance); }
    /// Centres the badge on its corner of the parent, above the parent's widgets.
    void UpdateBadgeAttachmentPosition();
    /// Enables the pulse exactly while a badge exists: now when inactive, else next frame.
    void UpdateTweenState();
    void UpdateTweenState_NextFrame();

    /// False when the reference says no, else whether the badge is shown.
    bool IsActive() const;
    /// The paths through the button; shown by the badge template.
    int BadgeCount() const;

    EBadgeLocation m_badgeLocation = EBadgeLocation::TopRight;
    std::string BadgeIdentifier;
    int xOffset = 0;
    int yOffset = 0;  ///< downward
    engine::Ref<engine::TweenScale> m_scaleComponent;
    std::function<void(BadgeComponent&)> OnClear;

    engine::SceneObject* BadgeInstance() const { return m_badgeInstance.Get(); }

private:
    std::shared_ptr<BadgeManager::ScreenButtonReference> _badgeRef;
    engine::Ref<engine::SceneObject> m_badgeInstance;
    bool _isActive = false;
};

}  // namespace game
