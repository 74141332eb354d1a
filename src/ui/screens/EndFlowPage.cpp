/*
 * Shows and hides an end-of-run page's full-screen button along with the page, and sends its
 * clicks to `Next`.
 */
#include "ui/screens/EndFlowPage.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Button.h"

namespace game {

DESCRIBE(EndFlowPage, UIScreen) {
    FIELD(m_FullScreenButton);
    METHOD(Next);
}

void EndFlowPage::ShowMenu() {
    UIScreen::ShowMenu();
    engine::Button* button = m_FullScreenButton.Get();
    if (!button) return;
    button->GetSceneObject().SetActive(true);
    // The click holds a Ref, not `this`, so a click after the page is gone does nothing.
    const engine::Ref<EndFlowPage> self(this);
    button->SetOnClick([self] {
        if (EndFlowPage* page = self.Get()) page->Next();
    });
}

void EndFlowPage::HideMenu() {
    UIScreen::HideMenu();
    if (engine::Button* button = m_FullScreenButton.Get()) button->GetSceneObject().SetActive(false);
}

}  // namespace game
