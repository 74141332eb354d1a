/*
 * Keeps the registered badge paths and passes panel and visibility refreshes on to them. Paths
 * that cross the same button of the same screen share one reference, found or registered by
 * MergeScreenReference. A reference points to its paths weakly, while the list of active
 * references holds it strongly until RemoveRef takes out its last entry. Whether a button shows a
 * badge, and with what number, is worked out from those entries on each request.
 */
#include "meta/badges/BadgeManager.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Panel.h"
#include "meta/badges/BadgeComponent.h"
#include "meta/badges/BadgePath.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE(BadgeManager, engine::Component) {
    FIELD(basicBadge);
}

using Reference = BadgeManager::ScreenButtonReference;
using Step = BadgeManager::ScreenButtonReferenceWithCallback;

void BadgeManager::OnStarted() {
    if (UI* ui = UI::Instance().Get()) {
        // The handler holds a Ref and checks it on each call, so a panel event that arrives after
        // the manager is gone does nothing.
        const engine::Ref<BadgeManager> self(this);
        m_PanelHandler = ui->OnPanelEnabled.Add([self](engine::Panel* panel) {
            if (BadgeManager* manager = self.Get()) manager->RefreshBadgesForScreen(panel);
        });
    }
}

void BadgeManager::OnDestroyed() {
    if (UI* ui = UI::Instance().Get()) ui->OnPanelEnabled.Remove(m_PanelHandler);
}

// The new path is not put into `_paths` here; StorePath does that.
BadgeManager::BadgePathPtr BadgeManager::AddPath(std::string_view screenName, std::string_view buttonName,
                                                 EBadgeType type, IsBadgeVisible isActive) {
    auto path = std::make_shared<BadgePath>();
    path->BadgeType = type;
    path->AddPath(screenName, buttonName, std::move(isActive));
    return path;
}

void BadgeManager::RefreshBadgesForScreen(engine::Panel* panel) {
    if (!panel) return;
    // A press may clear a path while the panel is being badged: walk a copy.
    const std::vector<BadgePathPtr> paths = _paths;
    // The copy also shares ownership, so a path removed during the walk stays valid and still gets
    // its call.
    for (const BadgePathPtr& path : paths) path->PanelEnabled(*panel);
}

void BadgeManager::RefreshBadgeVisibility() {
    const std::vector<BadgePathPtr> paths = _paths;
    for (const BadgePathPtr& path : paths) path->RefreshBadgeVisibility();
}

void BadgeManager::RemoveBadgePath(const BadgePathPtr& path) {
    if (!path) return;
    // The caller's handle may be the registered one, which the erase ends; the check cannot see that.
    const BadgePathPtr keep = path;  // NOLINT(performance-unnecessary-copy-initialization)
    // Compares pointers, not contents: an equal path held in another object stays registered. A
    // path that was never stored still has its badges removed below.
    std::erase(_paths, keep);
    keep->RemoveAllBadges();
}

// Duplicates are judged by Equals, so a second path with equal contents is silently left out and
// gets no refreshes from the manager.
void BadgeManager::StorePath(const BadgePathPtr& path) {
    if (path && !HasMatchingPath(*path)) _paths.push_back(path);
}

bool BadgeManager::HasMatchingPath(const BadgePath& path) const {
    return std::ranges::any_of(_paths, [&path](const BadgePathPtr& known) { return known->Equals(path); });
}

// One step.

Step Step::CreateScreenReference(std::string_view screen, std::string_view button, IsBadgeVisible test) {
    Step step;
    step.ScreenRef = std::make_shared<Reference>(std::string(screen), std::string(button));
    step.IsActiveCallback = std::move(test);
    return step;
}

// A step without a test counts as active. `ScreenRef` must be set, as CreateScreenReference does.
bool Step::IsActiveSelf() const {
    return !IsActiveCallback || IsActiveCallback(*ScreenRef);
}

// May swap in another reference object, but one with the same screen and button, so Equals gives
// the same answer before and after.
void Step::MergeScreenReference(const std::shared_ptr<BadgePath>& path) {
    ScreenRef = Reference::MergeScreenReference(ScreenRef, path);
}

// The visibility test is not compared: two steps on one button are equal even when their callbacks
// differ.
bool Step::Equals(const Step& other) const {
    return ScreenRef->ButtonName == other.ScreenRef->ButtonName && ScreenRef->ScreenName == other.ScreenRef->ScreenName;
}

// One shared button.

bool Reference::IsActive() const {
    for (const std::weak_ptr<BadgePath>& entry : _refCountList) {
        if (std::shared_ptr<BadgePath> path = entry.lock(); path && path->IsActive(*this)) return true;
    }
    return false;
}

// Searches the panel anew on each call and also switches the found components on or off. The
// result refers to a member that the next call overwrites, so copy it to keep it. An unknown panel
// gives an empty list.
const std::vector<engine::Ref<BadgeComponent>>& Reference::m_BadgeComponent() {
    _badgeComponent.clear();
    UI* ui = UI::Instance().Get();
    engine::Panel* panel = ui ? ui->GetPanel(ScreenName) : nullptr;
    if (!panel) return _badgeComponent;
    std::vector<BadgeComponent*> found;
    panel->GetSceneObject().GetComponentsInChildren(found, true);
    for (BadgeComponent* component : found) {
        if (component->BadgeIdentifier == ButtonName) _badgeComponent.emplace_back(component);
    }
    const bool active = IsActive();
    for (const engine::Ref<BadgeComponent>& component : _badgeComponent) component->MakeActive(active);
    return _badgeComponent;
}

// Counts the paths still alive and takes off one in total if some are inactive: a single inactive
// path gives 1 - 1 = 0, which makes BadgeComponent drop its badge.
int Reference::RefCount() const {
    int count = 0;
    bool anyInactive = false;
    for (const std::weak_ptr<BadgePath>& entry : _refCountList) {
        std::shared_ptr<BadgePath> path = entry.lock();
        if (!path) continue;
        ++count;
        if (!path->IsActive(*this)) anyInactive = true;
    }
    return anyInactive ? count - 1 : count;
}

void Reference::AddRef(const std::shared_ptr<BadgePath>& path) {
    _refCountList.push_back(path);
}

void Reference::RemoveRef(const BadgePath* path) {
    // Entries of dead paths are swept out along with the given one, so they cannot keep the
    // reference registered.
    std::erase_if(_refCountList, [path](const std::weak_ptr<BadgePath>& entry) {
        std::shared_ptr<BadgePath> known = entry.lock();
        return !known || known.get() == path;
    });
    if (!_refCountList.empty()) return;
    // This may release the last owner of the reference, so no member may be touched afterwards.
    // The lambda only compares the pointer.
    std::erase_if(ActiveReferences(), [this](const std::shared_ptr<Reference>& known) { return known.get() == this; });
}

// If paths A and B both pass through one button, A's reference is registered with one entry. B
// then gets A's reference back, now with two entries, and must use it in place of the one it
// passed in.
std::shared_ptr<Reference> Reference::MergeScreenReference(std::shared_ptr<Reference> reference,
                                                           const std::shared_ptr<BadgePath>& path) {
    std::vector<std::shared_ptr<Reference>>& active = ActiveReferences();
    auto known = std::ranges::find_if(active, [&reference](const std::shared_ptr<Reference>& entry) {
        return entry->ScreenName == reference->ScreenName && entry->ButtonName == reference->ButtonName;
    });
    if (known == active.end()) {
        active.push_back(reference);
        reference->AddRef(path);
        return reference;
    }
    // A copy of the pointer, not the iterator, is used from here on: IsActive runs path code, and
    // a change to the list would invalidate the iterator.
    std::shared_ptr<Reference> shared = *known;
    shared->AddRef(path);
    const bool shown = shared->IsActive();
    // Reaches only the components found by the last m_BadgeComponent call; no new search is made.
    // Components destroyed since then are skipped.
    for (const engine::Ref<BadgeComponent>& component : shared->_badgeComponent) {
        if (component) component->MakeActive(shown);
    }
    return shared;
}

}  // namespace game
