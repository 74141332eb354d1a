#include "core/platform/SocialAPITest.h"

#include "core/scene/Generic.h"
#include "meta/achievements/BKAchievementManager.h"

namespace game {

DESCRIBE(SocialAPITest, engine::Component) {}

namespace {
bool IsLoggedIn() {
    const BKAchievementManager* achievements = BKAchievementManager::Instance().Get();
    return achievements && achievements->LoggedIn();
}
}  // namespace

void SocialAPITest::OnEnabled() {
    Generic::HideChildren(&GetTransform(), IsLoggedIn());
    // TODO(ui): through UI::GetSprite, activate "ManagedSprite GPGLeaderobard" and "ManagedSprite GPGAchievement"
    // and deactivate "ManagedSprite DefaultLeaderboard" and "ManagedSprite DefaultAchievement".
}

}  // namespace game
