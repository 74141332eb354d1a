/*
 * Registers the fields of two event page layouts and blanks them between uses; ResetValues also
 * deactivates the layout's own object, so it must be activated again before it can show.
 */
#include "meta/events/DailyEventLayouts.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"

namespace game::DailyEventLayouts {

DESCRIBE(DefaultLayout, engine::Component) {
    FIELD(bodyText);
    FIELD(bodyTexture);
    FIELD(bodySprite);
}

DESCRIBE(ItemDiscountsLayout, engine::Component) {
    FIELD(discountLine0);
    FIELD(discountLine1);
    FIELD(bodyText);
    FIELD(layoutTextures);
    FIELD(layoutSprites);
}

void DefaultLayout::ResetValues() {
    // References that are not set are passed over, so a layout may lack some of these widgets.
    if (engine::Label* text = bodyText.Get()) text->SetText("");
    if (engine::TextureWidget* texture = bodyTexture.Get()) texture->SetImage(nullptr);
    if (engine::Sprite* sprite = bodySprite.Get()) sprite->SetSpriteName("");
    GetSceneObject().SetActive(false);
}

// Clears the pictures only: discountLine0, discountLine1 and bodyText keep their content until
// they are set again.
void ItemDiscountsLayout::ResetValues() {
    for (const engine::Ref<engine::TextureWidget>& slot : layoutTextures) {
        if (engine::TextureWidget* texture = slot.Get()) texture->SetImage(nullptr);
    }
    for (const engine::Ref<engine::Sprite>& slot : layoutSprites) {
        if (engine::Sprite* sprite = slot.Get()) sprite->SetSpriteName("");
    }
    GetSceneObject().SetActive(false);
}

}  // namespace game::DailyEventLayouts
