#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class Transform;
}  // namespace engine

namespace game {

/// A letter that faces the camera, bobs and rocks: the daily word's letters on screens.
class LetterPickupBounce final : public engine::Component {
    DESCRIBED(LetterPickupBounce);

public:
    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnFrame() override;

    /// Writes `c` into the foreground and background labels.
    void SetLetter(char c);

    /// The camera that every bouncing letter faces; forgotten with the world.
    static engine::Ref<engine::Transform>& SharedCamera();

    engine::AnimationCurve m_YBounce;
    float m_YBounceScale = 0.2f;  // metres
    engine::AnimationCurve m_ZRotate;
    float m_ZRotateScale = 5;  // degrees
    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<engine::Transform> m_TransformChild;
    float m_Time = 0;  // seconds
    engine::Ref<engine::Label> m_foreground;
    engine::Ref<engine::Label> m_background;
};

}  // namespace game
