/*
 * Drives one score token through push, drift, stop and flight home. ResetPhysics arms it and
 * applies the push, and OnFrame freezes the body once the timer runs out. FinishAnimation then
 * starts the flight, and AnimCompleteCallback returns the token and queues its points. For spot
 * scores the flight is scheduled here after a fixed delay, and m_AwaitingFlight records that wait
 * so it can be renewed.
 */
#include "run/score/GrindScoreCarrier.h"

#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/TweenRotation.h"
#include "engine/widgets/TweenScale.h"
#include "ui/hud/HUDEndlessPage.h"

namespace game {

DESCRIBE(GrindScoreCarrier, engine::Component) {
    FIELD(m_minVelocity);
    FIELD(m_maxVelocity);
    FIELD(m_physicsTime);
    FIELD(m_clone);
    FIELD(m_target);
    FIELD(m_score);
    METHOD(ResetPhysics);
    METHOD(SpotScore);
    METHOD(FinishAnimation);
    METHOD(AnimCompleteCallback);
    METHOD(ResetAnimations);
    METHOD(ApplyForce);
}

void GrindScoreCarrier::OnCreated() {
    engine::SceneObject& object = GetSceneObject();
    _rigidBody = object.GetComponent<engine::Rigidbody2D>();
    _text = object.GetComponent<engine::Label>();
    _tweenPos = object.GetComponent<engine::TweenPosition>();
    _tweenScale = object.GetComponent<engine::TweenScale>();
    _tweenRotation = object.GetComponent<engine::TweenRotation>();
    // Position and scale must rest at their start until the flight begins. The rotation tween is
    // left out, as it also runs while the token drifts.
    for (engine::Tween* tween :
         {static_cast<engine::Tween*>(_tweenPos.Get()), static_cast<engine::Tween*>(_tweenScale.Get())}) {
        if (!tween) continue;
        tween->ResetToBeginning();
        tween->SetEnabled(false);
    }
}

void GrindScoreCarrier::OnStarted() {
    ResetPhysics();
}

void GrindScoreCarrier::OnEnabled() {
    // The wait is a task of this component, and tasks end when their owner goes inactive.
    if (m_AwaitingFlight) Invoke("FinishAnimation", kSpotScoreDelay);
}

// The order matters. The body becomes dynamic before ApplyForce, because a kinematic body ignores
// forces, and the tweens are rewound and the position restored before the new push.
void GrindScoreCarrier::ResetPhysics() {
    if (engine::Rigidbody2D* body = _rigidBody.Get()) {
        body->SetBodyType(engine::Rigidbody2D::BodyType::Dynamic);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    _timer = m_physicsTime;
    m_AwaitingFlight = false;
    // A flight still pending from the token's previous use would otherwise cut the new drift
    // short.
    CancelInvoke("FinishAnimation");
    ResetAnimations();
    if (engine::Transform* reference = m_clone.Get()) GetTransform().SetLocalPosition(reference->GetLocalPosition());
    ApplyForce();
    _isReady = true;
}

void GrindScoreCarrier::SpotScore() {
    _SpotScore = true;
    m_AwaitingFlight = true;
    Invoke("FinishAnimation", kSpotScoreDelay);
}

void GrindScoreCarrier::FinishAnimation() {
    // Cleared first, so that enabling the object again does not schedule a second flight.
    m_AwaitingFlight = false;
    if (engine::TweenPosition* position = _tweenPos.Get()) {
        // Physics has moved the token by a random amount, so the flight has to start from where it
        // is now.
        position->from = GetTransform().GetLocalPosition();
        position->PlayForward();
    }
    if (engine::TweenScale* scale = _tweenScale.Get()) scale->PlayForward();
    if (engine::TweenRotation* rotation = _tweenRotation.Get()) rotation->PlayReverse();
}

// Without a HUD the token is only rewound, and its points are not queued anywhere.
void GrindScoreCarrier::AnimCompleteCallback() {
    HUDEndlessPage* hud = HUDEndlessPage::Instance().Get();
    if (hud) hud->ReturnTokenToPool(&GetSceneObject());
    ResetAnimations();
    if (!hud) return;
    if (_SpotScore) {
        hud->QueueSpotScore(m_score);
    } else {
        hud->QueueGrindScore(m_score);
    }
}

void GrindScoreCarrier::ResetAnimations() {
    std::vector<engine::Tween*> tweens;
    GetSceneObject().GetComponents(tweens);
    for (engine::Tween* tween : tweens) {
        tween->ResetToBeginning();
        tween->SetEnabled(false);
    }
    // Rotation is switched back on after the loop disabled it with the others, so the token turns
    // while it drifts.
    if (engine::TweenRotation* rotation = _tweenRotation.Get()) rotation->SetEnabled(true);
}

// Picks a random force between the two limits, separately for each axis. A push to the right
// mirrors the target angle of the rotation.
void GrindScoreCarrier::ApplyForce() {
    engine::Random& random = engine::Random::Global();
    _scratchVector = {random.Range(m_minVelocity.x, m_maxVelocity.x), random.Range(m_minVelocity.y, m_maxVelocity.y)};
    if (_scratchVector.x > 0) {
        if (engine::TweenRotation* rotation = _tweenRotation.Get()) rotation->to.z = -rotation->to.z;
    }
    if (engine::Rigidbody2D* body = _rigidBody.Get()) body->AddForce(_scratchVector);
}

void GrindScoreCarrier::OnFrame() {
    if (!_isReady || !_rigidBody) return;
    _timer -= engine::Time::Delta();
    // The timer keeps falling below zero, so the body is held kinematic each frame until
    // ResetPhysics restarts the timer.
    if (_timer < 0) _rigidBody->SetBodyType(engine::Rigidbody2D::BodyType::Kinematic);
}

}  // namespace game
