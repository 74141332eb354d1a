#pragma once
#include "engine/reflect/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class Sprite;
class TextureWidget;
}  // namespace engine

namespace game::DailyEventLayouts {

/// One picture with its text: the daily event page's single-image layout.
class DefaultLayout : public engine::Component {
    DESCRIBED(DefaultLayout);

public:
    /// Clears the text, the picture and the sprite, and hides the layout.
    void ResetValues();

    engine::Ref<engine::Label> bodyText;
    engine::Ref<engine::TextureWidget> bodyTexture;
    engine::Ref<engine::Sprite> bodySprite;
};

}  // namespace game::DailyEventLayouts
