#pragma once
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class SceneObject;
class Sprite;
}  // namespace engine

namespace game {

class RazzleDazzle;

/// One day of the daily word's five-day calendar: its day, its prize and a tick once it is done. Today's block
/// stands out, larger and sparkling. A prize of coins shows the coin and the amount; a prize of mystery boxes shows
/// the box and how many, as "x1", so that the number never reads as one coin.
class DailyChallengeTile final : public engine::Component {
    DESCRIBED(DailyChallengeTile);

public:
    static constexpr float kFocusScale = 1.25f;

    /// What a day pays.
    struct Prize {
        int quantity = 0;
        bool mysteryBox = false;  // else coins
    };

    void Init(std::string_view day, bool focus, const Prize& prize, const engine::Color& colour, bool ticked,
              bool sparkle);

    engine::Ref<engine::Label> m_DayLabel;
    engine::Ref<engine::Label> m_DayLabelWhite;
    engine::Ref<engine::Label> m_QuantityLabel;
    engine::Ref<engine::SceneObject> m_CoinIcon;
    engine::Ref<engine::SceneObject> m_MysteryBoxIcon;
    engine::Ref<engine::Sprite> m_BackgroundSprite;
    engine::Ref<engine::SceneObject> m_Tick;
    engine::Ref<RazzleDazzle> m_RazelDazzel;
};

}  // namespace game
