#pragma once
#include "ui/screens/UIScreen.h"

namespace engine {
class Button;
}

namespace game {

/// An end-of-run page. Its full-screen button and the back key both call `Next`, which hides the page so that
/// the page below on the stack shows. A page derives as `UISingletonScreen<Page, EndFlowPage>`.
class EndFlowPage : public UIScreen {
    DESCRIBED(EndFlowPage);

public:
    /// Shows the page and points its full-screen button at `Next`.
    void ShowMenu() override;
    void HideMenu() override;
    void BackButton() override { Next(); }
    /// Moves the end-of-run flow on: hides the page. Pages step through their own states first.
    virtual void Next() { HideMenu(); }
    /// Whether the page has anything to show after this run.
    virtual bool NeedToShow() { return true; }

protected:
    engine::Ref<engine::Button> m_FullScreenButton;
};

}  // namespace game
