/*
 * Sets up the social buttons each time the component is enabled: it passes the login state on for
 * its own children, then switches four named sprites.
 */
#include "core/platform/SocialAPITest.h"

#include "core/scene/Generic.h"
#include "engine/widgets/Sprite.h"
#include "meta/achievements/BKAchievementManager.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE(SocialAPITest, engine::Component) {}

namespace {
bool IsLoggedIn() {
    const BKAchievementManager* achievements = BKAchievementManager::Instance().Get();
    // Without an achievement manager the player counts as logged out.
    return achievements && achievements->LoggedIn();
}

void SetSpriteActive(UI& ui, std::string_view name, bool active) {
    // A name that the UI does not find is skipped silently.
    if (engine::Sprite* sprite = ui.GetSprite(name)) sprite->GetSceneObject().SetActive(active);
}
}  // namespace

void SocialAPITest::OnEnabled() {
    Generic::HideChildren(&GetTransform(), IsLoggedIn());
    UI* ui = UI::Instance().Get();
    // The children are already handled by now, so a missing UI leaves just the sprites unchanged.
    // The switches below do not depend on the login state.
    if (!ui) return;
    SetSpriteActive(*ui, "ManagedSprite GPGLeaderobard", true);
    SetSpriteActive(*ui, "ManagedSprite GPGAchievement", true);
    SetSpriteActive(*ui, "ManagedSprite DefaultLeaderboard", false);
    SetSpriteActive(*ui, "ManagedSprite DefaultAchievement", false);
}

}  // namespace game
