#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Label;
class Rigidbody2D;
class TweenPosition;
class TweenRotation;
class TweenScale;
}  // namespace engine

namespace game {

/// A HUD token that carries the points of a grind (or a trick) home: pushed off in a random direction, it drifts
/// for a set time, stops, and later flies into the total-grind counter and hands its points to the HUD.
class GrindScoreCarrier final : public engine::Component {
    DESCRIBED(GrindScoreCarrier);

public:
    /// Seconds after which a spot-score token flies home by itself.
    static constexpr float kSpotScoreDelay = 1;

    void OnCreated() override;
    void OnStarted() override;
    /// A spot score whose wait was cut short by its object going inactive (the HUD hidden while it waited)
    /// waits again, so that it still flies home and returns to its pool.
    void OnEnabled() override;
    void OnFrame() override;

    /// Re-arms a token taken from its pool: back on the reference widget, with a new push.
    void ResetPhysics();
    /// Marks a spot-score token, which flies home after a second.
    void SpotScore();
    void FinishAnimation();
    /// The end of the flight home: back to the pool, and the points to the HUD.
    void AnimCompleteCallback();
    void ResetAnimations();
    void ApplyForce();

    bool IsReady() const { return _isReady; }
    bool IsSpotScore() const { return _SpotScore; }
    glm::vec2 LastPush() const { return _scratchVector; }

    // Authored, or set by the HUD.
    glm::vec2 m_minVelocity{0};
    glm::vec2 m_maxVelocity{0};
    float m_physicsTime = 0;  // seconds
    engine::Ref<engine::Transform> m_clone;
    engine::Ref<engine::Transform> m_target;
    int32_t m_score = 0;

private:
    glm::vec2 _scratchVector{0};
    engine::Ref<engine::Rigidbody2D> _rigidBody;
    engine::Ref<engine::TweenPosition> _tweenPos;
    engine::Ref<engine::TweenScale> _tweenScale;
    engine::Ref<engine::TweenRotation> _tweenRotation;
    float _timer = 0;  // seconds
    engine::Ref<engine::Label> _text;
    bool _isReady = false;
    bool _SpotScore = false;
    bool m_AwaitingFlight = false;  // a spot score between `SpotScore` and its flight home
};

}  // namespace game
