#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {
class Label;
class SceneObject;
class Sprite;
class TextureWidget;
}  // namespace engine

namespace game {

/// The HUD's dial of a friend chase: the friend's picture, a ring that fills and turns as the player closes in,
/// and what is left to beat.
class FriendChaserController final : public engine::Component {
    DESCRIBED(FriendChaserController);

public:
    static constexpr float kEmptyFill = 0.274f;
    static constexpr float kEmptyDialAngle = 98.64f;  // degrees

    engine::TextureWidget* texture() const;
    void Init(int32_t friendValue, int32_t currentValue);
    void SetProgress(int32_t currentValue);

    engine::Ref<engine::Label> m_Score;
    engine::Ref<engine::TextureWidget> m_Texture;
    engine::Ref<engine::Sprite> m_ProgressBar;
    engine::Ref<engine::SceneObject> m_DialRotation;
    int32_t m_Distance = 0;  ///< the friend's value
};

}  // namespace game
