/*
 * Dresses a panel for one prize category, giving the background the category's colour and the
 * label its translated name. Each part is skipped when its widget is not set.
 */
#include "meta/mysterybox/MysteryBoxPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE(MysteryBoxPanel, engine::Component) {
    FIELD(background);
    FIELD(categoryName);
    FIELD(commonGrid);
    FIELD(specialGrid);
    FIELD(rareGrid);
    FIELD(categoryItemTemplate);
}

void MysteryBoxPanel::InitWithCategory(const MysteryBoxPrizeDistribution::Rarities& category, float) {
    if (engine::Sprite* sprite = background.Get()) {
        const engine::Color& colour = category.m_CategoryColour;
        sprite->SetColour(glm::vec4(colour.r, colour.g, colour.b, colour.a));
    }
    engine::Label* label = categoryName.Get();
    const LocalisationManager* localisation = LocalisationManager::Instance().Get();
    if (label && localisation) {
        // The category id is itself a translation key: it is translated first, and the result is
        // then put into the translated "MysteryBox_Category" pattern.
        label->SetText(
            localisation->FormatLocalisation("MysteryBox_Category", localisation->GetLocalisation(category.m_Id)));
    }
}

}  // namespace game
