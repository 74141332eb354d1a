#pragma once
#include "ui/components/BKWindow.h"  // the base class reads its windows inline
#include "ui/screens/MultiChildMenu.h"
#include "ui/screens/UISingletonScreen.h"

namespace game {

/// The main menu's goals screen: a tabbed menu of child pages, the missions among them.
class GoalsMenu final : public UISingletonScreen<GoalsMenu, MultiChildMenu> {
    DESCRIBED(GoalsMenu);

public:
    GoalsMenu();
    ~GoalsMenu() override;

    std::string_view m_ScreenName() const override { return "InnerGoalsMenu"; }
};

}  // namespace game
