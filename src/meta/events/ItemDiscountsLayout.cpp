/*
 * Blanks a layout of several pictures or icons and hides it, ready for the daily event page to
 * fill again.
 */
#include "meta/events/ItemDiscountsLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"

namespace game::DailyEventLayouts {

DESCRIBE(ItemDiscountsLayout, engine::Component) {
    FIELD(discountLine0);
    FIELD(discountLine1);
    FIELD(bodyText);
    FIELD(layoutTextures);
    FIELD(layoutSprites);
}

// The slot lists keep their length, which the page reads as the number of places it can fill.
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
