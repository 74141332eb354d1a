#pragma once
#include <vector>

#include "engine/reflect/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class Sprite;
class TextureWidget;
}  // namespace engine

namespace game::DailyEventLayouts {

/// A row of pictures or icons: the layout of discounted items and of the jackpot icons.
class ItemDiscountsLayout : public engine::Component {
    DESCRIBED(ItemDiscountsLayout);

public:
    /// Clears every picture slot and sprite name, and hides the layout.
    void ResetValues();

    engine::Ref<engine::Label> discountLine0;
    engine::Ref<engine::Label> discountLine1;
    engine::Ref<engine::Label> bodyText;
    std::vector<engine::Ref<engine::TextureWidget>> layoutTextures;
    std::vector<engine::Ref<engine::Sprite>> layoutSprites;
};

}  // namespace game::DailyEventLayouts
