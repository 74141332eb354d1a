#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "meta/badges/BadgeManager.h"

namespace engine {
class Panel;
}

namespace game {

class BadgeComponent;

/// A chain of steps; callers keep the handle to remove the path later.
class BadgePath : public std::enable_shared_from_this<BadgePath> {
public:
    /// Appends a step and returns the same path, so that steps chain.
    BadgePath& AddPath(std::string_view screenName, std::string_view buttonName,
                       BadgeManager::IsBadgeVisible isActive = {});
    /// Merges the steps' references and registers the path, unless an equal path is registered.
    void FinalizePath();
    bool Equals(const BadgePath& other) const;
    /// Whether every step from the one holding `reference` back to the first passes its test.
    bool IsActive(const BadgeManager::ScreenButtonReference& reference) const;
    /// Puts badges on the buttons of the shown panel that lie on this path.
    void PanelEnabled(engine::Panel& panel);
    /// The last button was pressed: the path is removed.
    void PathCleared(BadgeComponent& component);
    void RemoveAllBadges();
    void RefreshBadgeVisibility();

    std::vector<BadgeManager::ScreenButtonReferenceWithCallback> Path;
    BadgeManager::EBadgeType BadgeType = BadgeManager::EBadgeType::BasicBadge;

private:
    std::vector<engine::Ref<BadgeComponent>> _endOfPath;
};

}  // namespace game
