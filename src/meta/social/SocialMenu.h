#pragma once
#include <vector>

#include "ui/components/BKWindow.h"  // the base class reads its windows inline
#include "ui/screens/MultiChildMenu.h"
#include "ui/screens/UISingletonScreen.h"

namespace game {

class GiftsSocialPage;

/// The social menu behind the main menu's leaderboards button: friends, gifts and the weekly top runs on a wheel
/// of tabs, and the games service's own leaderboard and achievement screens.
class SocialMenu final : public UISingletonScreen<SocialMenu, MultiChildMenu> {
    DESCRIBED(SocialMenu);

public:
    static constexpr std::string_view kScreenName = "InnerSocialMenu";

    SocialMenu();
    ~SocialMenu() override;

    std::string_view m_ScreenName() const override { return kScreenName; }

    void OnStarted() override;
    void OnDestroyed() override;
    void ShowMenu() override;
    void ShowMenu_InvokeNextFrame() override;
    void HideMenu() override;
    void _FinishedMovingCallback() override;
    void _CenterOnChildCallback(engine::SceneObject* child) override;
    void _OnDragStart() override;

    /// Hands the bulletin manager's gift list to the gifts page.
    void _OnBulletinsLoaded();
    void ShowLeaderboard();
    void ShowAchievements();
    void DebugGiveCoins();

    engine::Ref<GiftsSocialPage> m_GiftingPage;
    /// The buttons that open the games service's own screens: shown only while the player is signed in to it,
    /// since signed out they could open nothing.
    std::vector<engine::Ref<engine::SceneObject>> m_GamesServiceButtons;
};

}  // namespace game
