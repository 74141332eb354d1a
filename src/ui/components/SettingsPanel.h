#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Label;
class Sprite;
class SceneObject;
}  // namespace engine

namespace game {

/// One row of the settings screen: its widgets, which the settings screen fills and reads.
class SettingsPanel final : public engine::Component {
    DESCRIBED(SettingsPanel);

public:
    engine::Ref<engine::Label> name;
    engine::Ref<engine::Sprite> icon;
    engine::Ref<engine::Sprite> iconSnug;
    engine::Ref<engine::Sprite> mainBG;
    engine::Ref<engine::Button> toggle;
    engine::Ref<engine::SceneObject> toggleRootOn;
    engine::Ref<engine::SceneObject> toggleRootOff;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Sprite> buttonAlpha;
    engine::Ref<engine::Sprite> tick;
    engine::Ref<engine::Sprite> buttonBG;
    engine::Ref<engine::Label> buttonText;
};

}  // namespace game
