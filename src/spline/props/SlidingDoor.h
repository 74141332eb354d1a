#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "spline/pool/IAssetTokenMessages.h"

namespace game {

/// A pooled door of two halves that slide apart vertically once anything enters its trigger.
class SlidingDoor final : public engine::Component, public IAssetTokenMessages {
    DESCRIBED(SlidingDoor);

public:
    enum class State : int32_t { Armed = 0, Animating = 1 };

    void OnCreated() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
    void OnTakenFromPool() override { Reset(); }
    void OnReturnToPool() override {}

    /// Starts opening.
    void Trigger();
    /// Closed and armed, at once.
    void Reset();

    std::shared_ptr<engine::AudioClip> sfx;
    engine::Ref<engine::Transform> top;
    engine::Ref<engine::Transform> bottom;
    /// Opening fraction over time.
    engine::AnimationCurve anim;
    /// Time scale of the curve.
    float speed = 1;
    /// Full opening of each half, in metres.
    float travel = 5;
    float time = 0;  // seconds
    State state = State::Armed;
    /// The top half's local height when closed; both halves are placed from it.
    float topClosedY = 0;

private:
    void PlaceHalves();
};

}  // namespace game
