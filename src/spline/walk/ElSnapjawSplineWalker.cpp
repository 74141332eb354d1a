/*
 * Adds two animation phases to the spline walk: running at first, then rolling once a randomly
 * drawn distance has been passed. The base class does all the moving; this code only watches the
 * distance travelled and picks clips.
 */
#include "spline/walk/ElSnapjawSplineWalker.h"

#include "engine/animation/Animation.h"
#include "engine/math/Random.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

DESCRIBE_ENUM(ElSnapjawSplineWalker::EAnimStates, Running, Rolling);

DESCRIBE(ElSnapjawSplineWalker, SplineWalkerController) {}

void ElSnapjawSplineWalker::Initialise(TrackRefSpline* startSpline, float startDistance, float walkDistance,
                                       std::function<void(SplineWalkerController&)> onMaxDistanceReached) {
    // The base resets the distance travelled, against which the new threshold is measured.
    SplineWalkerController::Initialise(startSpline, startDistance, walkDistance, std::move(onMaxDistanceReached));
    animState = EAnimStates::Running;
    Play("Elsnapjaw_RunCycle");
    m_DistanceChange = engine::Random::Global().Range(kRollAfterMin, kRollAfterMax);
}

void ElSnapjawSplineWalker::OnFrame() {
    SplineWalkerController::OnFrame();
    // The state test makes the switch happen once per walk. A walk of 10 metres ends before the
    // smallest threshold of 15 and never rolls.
    if (animState != EAnimStates::Running || !(totalDistanceTravelled > m_DistanceChange)) return;
    animState = EAnimStates::Rolling;
    Play("Elsnapjaw_RollIn");
    // Queued, so that it does not replace the roll-in just started.
    Play("Elsnapjaw_RollCycle", true);
}

void ElSnapjawSplineWalker::Play(std::string_view clip, bool queued) {
    // Without a model or an animation on it nothing plays, yet the state still changes.
    engine::Transform* body = model.Get();
    engine::Animation* animation = body ? body->GetSceneObject().FindComponent<engine::Animation>() : nullptr;
    if (!animation) return;
    if (queued) {
        animation->PlayQueued(clip);
    } else {
        animation->Play(clip);
    }
}

}  // namespace game
