#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Label;
class Sprite;
class TweenAlpha;
class TweenPosition;
class Widget;
}  // namespace engine

namespace game {

/// The HUD's bar of one running power: a fill and a dial that show the time left, the power's icon and a count.
class PickupBar final : public engine::Component {
    DESCRIBED(PickupBar);

public:
    float progress() const { return _progress; }
    /// Fills the bar to `value` and turns the dial to value x 360 degrees.
    void progress(float value);

    engine::Ref<engine::Sprite> progressBar;  // filled
    engine::Ref<engine::Widget> _dialPivot;
    engine::Ref<engine::Sprite> icon;
    engine::Ref<engine::Label> quantity;
    engine::Ref<engine::TweenPosition> tweenPosition;
    engine::Ref<engine::TweenAlpha> tweenAlpha;

private:
    float _progress = 0;
};

}  // namespace game
