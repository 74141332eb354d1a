#pragma once
#include <functional>
#include <memory>

#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/splines/KitSpline.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class IBakedSpline;
class TrackRefSpline;

/// Moves a model and its collision body along the track at a speed, for a set distance, with authored offset
/// curves over the distance travelled. Idle until `Initialise`; stays at the end once the distance is walked.
class SplineWalkerController : public engine::Component {
    DESCRIBED(SplineWalkerController);

public:
    /// What a frame's placement moves.
    enum class UpdateFlags {
        Model,              ///< the model only
        CollisionMove,      ///< the collision body too, through the physics engine's kinematic move
        CollisionTeleport,  ///< the collision body too, placed at once
    };

    static constexpr float maxOffsetX = 1.5f;
    static constexpr float maxOffsetY = 15.0f;

    /// Starts a walk of `walkDistance` metres from `startDistance` on `startSpline`; `onMaxDistanceReached` runs
    /// once at the end.
    virtual void Initialise(TrackRefSpline* startSpline, float startDistance, float walkDistance,
                            std::function<void(SplineWalkerController&)> onMaxDistanceReached);
    /// The baked copy of `spline` that positions are read from.
    std::shared_ptr<const IBakedSpline> GetCachedSpline(engine::KitSpline& spline);
    /// Walks one frame's distance, the last step cut to end exactly at `maxDistance`.
    void UpdateSplineDistance(float timeDelta);
    /// Places the model (and per `flags` the collision body) at the current distance with the offsets.
    void UpdatePositions(UpdateFlags flags);
    /// The whole path of the walk, offsets applied, as debug lines.
    void DrawGizmos();

    void OnFrame() override;
    void OnPhysicsStep() override;

    float GetTotalDistanceTravelled() const { return totalDistanceTravelled; }
    float GetSplineDistance() const { return splineDistance; }
    TrackRefSpline* GetSpline() const;

    engine::Ref<TrackRefSpline> spline;
    engine::Ref<engine::Transform> model;
    engine::Ref<engine::Rigidbody> collision;
    float speed = 0;  // metres per second; negative walks backwards
    float maxDistance = 0;
    engine::Vector2 offsetPos{0};  // sideways and up from the spline
    engine::Vector3 offsetRot{0};  // Euler degrees
    engine::AnimationCurve xOffsetCurve;
    engine::AnimationCurve yOffsetCurve;
    bool useOffsetCurveRot = true;  // the path preview only; a walk always tilts along the curves
    std::function<void(SplineWalkerController&)> OnMaxDistanceReached;

protected:
    float totalDistanceTravelled = 0;  // always counted positive

private:
    /// The pose at a distance along the walk's splines, with the offsets of `travelled`.
    bool PoseAt(engine::KitSpline& on, float distance, float travelled, bool withCurveRotation,
                engine::Vector3& position, engine::Quaternion& rotation);

    float splineDistance = 0;
    // Until track pieces cache their copies, the walker keeps one of the spline it is on.
    engine::Ref<engine::KitSpline> m_BakedSource;
    std::shared_ptr<const IBakedSpline> m_Baked;
};

}  // namespace game
