#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "meta/mysterybox/MysteryBoxPrizeDistribution.h"

namespace engine {
class Grid;
class Label;
class SceneObject;
class Sprite;
}  // namespace engine

namespace game {

/// A panel for one prize category: its colour and its name.
class MysteryBoxPanel final : public engine::Component {
    DESCRIBED(MysteryBoxPanel);

public:
    void InitWithCategory(const MysteryBoxPrizeDistribution::Rarities& category, float availableHeight);

    engine::Ref<engine::Sprite> background;
    engine::Ref<engine::Label> categoryName;
    engine::Ref<engine::Grid> commonGrid;
    engine::Ref<engine::Grid> specialGrid;
    engine::Ref<engine::Grid> rareGrid;
    engine::Ref<engine::SceneObject> categoryItemTemplate;
};

}  // namespace game
