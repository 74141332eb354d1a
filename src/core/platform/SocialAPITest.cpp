#include "core/platform/SocialAPITest.h"

#include "core/scene/Generic.h"

namespace game {

DESCRIBE(SocialAPITest, engine::Component) {}

namespace {
bool IsLoggedIn() {
    // TODO(social): BKAchievementManager::Instance()->m_Loggedin; nobody logs in until it exists.
    return false;
}
}  // namespace

void SocialAPITest::OnEnabled() {
    Generic::HideChildren(&GetTransform(), IsLoggedIn());
    // TODO(ui): through UI::GetSprite, activate "ManagedSprite GPGLeaderobard" and "ManagedSprite GPGAchievement"
    // and deactivate "ManagedSprite DefaultLeaderboard" and "ManagedSprite DefaultAchievement".
}

}  // namespace game
