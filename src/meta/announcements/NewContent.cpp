/*
 * Fills four labels with localised text about the current city, a board and two outfits each time
 * the screen is shown. The item names are looked up first and then inserted into sentences that
 * are localised themselves. Without a localisation manager the screen still opens, but its labels
 * keep the text they had.
 */
#include "meta/announcements/NewContent.h"

#include "engine/widgets/Label.h"
#include "run/flow/GameController.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE(NewContent, UIScreen) {
    FIELD(m_TitleLabel);
    FIELD(m_BoardLabel);
    FIELD(m_Outfit1Label);
    FIELD(m_Outfit2Label);
}

void NewContent::ShowMenu() {
    UISingletonScreen::ShowMenu();
    const LocalisationManager* localisation = LocalisationManager::Instance().Get();
    if (!localisation) return;
    const auto text = [localisation](std::string_view key) { return localisation->GetLocalisation(key); };
    // Skips a label that is not set, so a layout may leave some of them out.
    const auto set = [](const engine::Ref<engine::Label>& label, const std::string& value) {
        if (engine::Label* shown = label.Get()) shown->SetText(value);
    };
    const GameController* controller = GameController::Instance().Get();
    // CurrentCity gives a localisation key, not display text. Without a controller the title is
    // still formatted, with an empty city.
    const std::string city = controller ? localisation->GetLocalisation(controller->CurrentCity()) : std::string();
    set(m_TitleLabel, localisation->FormatLocalisation("Update_Welcome_City", city));
    set(m_BoardLabel,
        localisation->FormatLocalisation("New_Outfit_Description_3", text("Skateboard10"), text("BoardGeneric")));
    set(m_Outfit1Label, localisation->FormatLocalisation("New_Outfit_Description_2", text("FezCharacter_ZykoVarsity"),
                                                         text("OutfitGeneric")));
    set(m_Outfit2Label, localisation->FormatLocalisation("New_Outfit_Description_4", text("FezCharacter_ZykoFlashCrew"),
                                                         text("OutfitGeneric")));
}

}  // namespace game
