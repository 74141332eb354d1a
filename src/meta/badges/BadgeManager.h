#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldStatic.h"

namespace engine {
class Panel;
class SceneObject;
}  // namespace engine

namespace game {

class BadgeComponent;
class BadgePath;

/// The "new" markers that lead the player through nested menus to something new. A feature lays a badge path:
/// the chain of (panel, button) steps from the outermost menu to the button of the new thing. Whenever a panel
/// shows, every path puts badges on its buttons that lie on the path; paths through one button share its badge,
/// which counts them. Pressing the last button of a path clears that path.
class BadgeManager final : public SingletonComponent<BadgeManager> {
    DESCRIBED(BadgeManager);

public:
    using BadgePath = ::game::BadgePath;

    enum class EBadgeType { BasicBadge = 0 };

    /// One step of a path: the shared reference of its button, and a test of whether the badge may show.
    class ScreenButtonReferenceWithCallback {
    public:
        /// One button that badges point at, shared by every path through it.
        class ScreenButtonReference {
        public:
            ScreenButtonReference(std::string screenName, std::string buttonName)
                : ScreenName(std::move(screenName)), ButtonName(std::move(buttonName)) {}

            /// Whether any path through here is active at this step.
            bool IsActive() const;
            /// Finds the badge components of the button on its panel, keeps them, and shows or hides their
            /// badges by `IsActive`.
            const std::vector<engine::Ref<BadgeComponent>>& m_BadgeComponent();
            /// The paths through here, less one when any of them is not active here.
            int RefCount() const;
            void AddRef(const std::shared_ptr<BadgePath>& path);
            /// A reference left without paths leaves the shared list.
            void RemoveRef(const BadgePath* path);
            /// The shared reference of that screen and button, given the path; `reference` joins the list when
            /// there is none yet.
            static std::shared_ptr<ScreenButtonReference> MergeScreenReference(
                std::shared_ptr<ScreenButtonReference> reference, const std::shared_ptr<BadgePath>& path);
            /// Every reference in use.
            static std::vector<std::shared_ptr<ScreenButtonReference>>& ActiveReferences() {
                return *m_activeReferences;
            }

            /// The components last found; reading this has no side effects.
            const std::vector<engine::Ref<BadgeComponent>>& LastFound() const { return _badgeComponent; }

            std::string ScreenName;
            std::string ButtonName;

        private:
            std::vector<engine::Ref<BadgeComponent>> _badgeComponent;
            std::vector<std::weak_ptr<BadgePath>> _refCountList;
            static inline engine::WorldStatic<std::vector<std::shared_ptr<ScreenButtonReference>>> m_activeReferences;
        };

        using IsBadgeVisible = std::function<bool(const ScreenButtonReference&)>;

        static ScreenButtonReferenceWithCallback CreateScreenReference(std::string_view screen, std::string_view button,
                                                                       IsBadgeVisible test);
        /// No test, or the test passes.
        bool IsActiveSelf() const;
        void MergeScreenReference(const std::shared_ptr<BadgePath>& path);
        /// Same screen and button; tests are not compared.
        bool Equals(const ScreenButtonReferenceWithCallback& other) const;

        std::shared_ptr<ScreenButtonReference> ScreenRef;
        IsBadgeVisible IsActiveCallback;
    };

    using ScreenButtonReference = ScreenButtonReferenceWithCallback::ScreenButtonReference;
    using IsBadgeVisible = ScreenButtonReferenceWithCallback::IsBadgeVisible;

    using BadgePathPtr = std::shared_ptr<BadgePath>;

    void OnStarted() override;
    void OnDestroyed() override;

    /// A new path with its first step; not yet registered.
    BadgePathPtr AddPath(std::string_view screenName, std::string_view buttonName, EBadgeType type = {},
                         IsBadgeVisible isActive = {});
    void RefreshBadgesForScreen(engine::Panel* panel);
    /// Re-shows or hides every badge by its path's tests.
    void RefreshBadgeVisibility();
    void RemoveBadgePath(const BadgePathPtr& path);
    /// Registers the path unless an equal one is registered.
    void StorePath(const BadgePathPtr& path);
    bool HasMatchingPath(const BadgePath& path) const;
    const std::vector<BadgePathPtr>& Paths() const { return _paths; }

    /// The badge template; every badge is made from it.
    engine::Ref<engine::SceneObject> basicBadge;

private:
    std::vector<BadgePathPtr> _paths;
    uint64_t m_PanelHandler = 0;
};

}  // namespace game
