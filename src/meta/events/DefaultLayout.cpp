/*
 * Returns a single-picture layout to blank and hides it, so that the daily event page can fill it
 * afresh for the next event.
 */
#include "meta/events/DefaultLayout.h"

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

void DefaultLayout::ResetValues() {
    if (engine::Label* text = bodyText.Get()) text->SetText("");
    if (engine::TextureWidget* texture = bodyTexture.Get()) texture->SetImage(nullptr);
    if (engine::Sprite* sprite = bodySprite.Get()) sprite->SetSpriteName("");
    // Runs whichever widgets are set, so the layout is hidden in any case.
    GetSceneObject().SetActive(false);
}

}  // namespace game::DailyEventLayouts
