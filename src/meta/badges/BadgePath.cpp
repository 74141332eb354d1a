/*
 * Follows a laid path from its first step to the press that ends it. `AddPath` only collects
 * steps; `FinalizePath` ties their references to the shared ones and registers the path, and both
 * need the path to be held by a `shared_ptr` by then. After that `PanelEnabled` attaches badges,
 * `RefreshBadgeVisibility` shows or hides those last found, and a press on the end button comes
 * back through `OnClear` to `PathCleared`, which has the path removed.
 */
#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Widget.h"
#include "meta/badges/BadgeComponent.h"
#include "meta/badges/BadgePath.h"

namespace game {

using BadgePath = BadgeManager::BadgePath;
using Reference = BadgeManager::ScreenButtonReference;
using Step = BadgeManager::ScreenButtonReferenceWithCallback;

namespace {

// The widget that carries a component's badge: its own, else the first among its children.
engine::Widget* CarrierOf(BadgeComponent& component) {
    if (engine::Widget* own = component.GetSceneObject().GetComponent<engine::Widget>().Get()) return own;
    std::vector<engine::Widget*> widgets;
    component.GetSceneObject().GetComponentsInChildren(widgets, true);
    // Null when there is no widget at all; `PanelEnabled` then attaches nothing for that
    // component.
    return widgets.empty() ? nullptr : widgets.front();
}

}  // namespace

BadgePath& BadgePath::AddPath(std::string_view screenName, std::string_view buttonName,
                              BadgeManager::IsBadgeVisible isActive) {
    // The new step is not yet merged with other paths. `FinalizePath` merges just the steps
    // present when it runs, so lay them all before it.
    Path.push_back(Step::CreateScreenReference(screenName, buttonName, std::move(isActive)));
    return *this;
}

void BadgePath::FinalizePath() {
    BadgeManager* manager = BadgeManager::Instance().Get();
    // This test comes before merging, so that a duplicate path adds nothing to the shared
    // references.
    if (!manager || manager->HasMatchingPath(*this)) return;
    const std::shared_ptr<BadgePath> self = shared_from_this();
    for (Step& step : Path) step.MergeScreenReference(self);
    manager->StorePath(self);
}

bool BadgePath::Equals(const BadgePath& other) const {
    if (Path.size() != other.Path.size()) return false;
    for (size_t i = 0; i < Path.size(); ++i) {
        if (!Path[i].Equals(other.Path[i])) return false;
    }
    return true;
}

bool BadgePath::IsActive(const Reference& reference) const {
    // Matches by address, not by names, which works because merging gives all paths through a
    // button the same object.
    auto step = std::ranges::find_if(Path, [&reference](const Step& s) { return s.ScreenRef.get() == &reference; });
    if (step == Path.end()) return true;
    // `std::next` takes in the step itself: with steps A, B, C and B asked for, the tests of A and
    // B run and that of C does not.
    for (auto at = Path.begin(); at != std::next(step); ++at) {
        if (at->IsActiveCallback && !at->IsActiveCallback(*at->ScreenRef)) return false;
    }
    return true;
}

void BadgePath::PanelEnabled(engine::Panel& panel) {
    bool blocked = false;
    const std::string& panelName = panel.GetSceneObject().GetName();
    // A step's reference and components stay alive while it is worked on, even if a press clears this path.
    const std::shared_ptr<BadgePath> self = shared_from_this();
    for (size_t i = 0; i < Path.size(); ++i) {
        const std::shared_ptr<Reference> reference = Path[i].ScreenRef;
        if (reference->ScreenName != panelName) continue;
        const std::vector<engine::Ref<BadgeComponent>> components = reference->m_BadgeComponent();
        if (!components.empty()) {
            // `blocked` stays set for later steps on this panel: if B of A, B, C is inactive, A
            // shows while B and C are hidden.
            blocked |= !reference->IsActive();
            for (const engine::Ref<BadgeComponent>& component : components) {
                if (!component) continue;
                if (engine::Widget* carrier = CarrierOf(*component)) {
                    component->AttachBadge(*carrier, BadgeType, reference, !blocked);
                }
            }
        }
        if (i + 1 != Path.size()) continue;
        _endOfPath = components;
        // The callback holds the path weakly, so a component does not keep a removed path alive.
        const std::weak_ptr<BadgePath> weak = self;
        for (const engine::Ref<BadgeComponent>& component : components) {
            if (!component) continue;
            component->OnClear = [weak](BadgeComponent& cleared) {
                if (std::shared_ptr<BadgePath> path = weak.lock()) path->PathCleared(cleared);
            };
        }
    }
}

void BadgePath::PathCleared(BadgeComponent& component) {
    const bool ours = std::ranges::any_of(
        _endOfPath, [&component](const engine::Ref<BadgeComponent>& end) { return end.Get() == &component; });
    if (!ours) return;
    const std::shared_ptr<BadgePath> self = shared_from_this();  // removal may drop the last other holder
    if (BadgeManager* manager = BadgeManager::Instance().Get()) {
        manager->RemoveBadgePath(self);
    } else {
        RemoveAllBadges();
    }
    _endOfPath.clear();
}

void BadgePath::RemoveAllBadges() {
    for (const Step& step : Path) {
        const std::shared_ptr<Reference> reference = step.ScreenRef;
        // Goes first, so that the count below no longer includes this path and a badge shared with
        // others stays.
        reference->RemoveRef(this);
        if (reference->RefCount() != 0) continue;
        for (const engine::Ref<BadgeComponent>& component : reference->LastFound()) {
            if (component && component->GetSceneObject().GetName() == reference->ButtonName) component->RemoveBadge();
        }
    }
}

void BadgePath::RefreshBadgeVisibility() {
    bool blocked = false;
    for (const Step& step : Path) {
        const std::shared_ptr<Reference> reference = step.ScreenRef;
        const bool active = reference->IsActive();
        for (const engine::Ref<BadgeComponent>& component : reference->LastFound()) {
            if (component) component->MakeActive(active && !blocked && reference->IsActive());
        }
        // Unlike in `PanelEnabled`, an inactive step here hides the later steps on other panels
        // too.
        blocked |= !active;
    }
}

}  // namespace game
