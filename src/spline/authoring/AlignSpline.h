#pragma once
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/splines/KitSpline.h"

namespace game {

/// Authoring tool on an object with a kit spline: bends the spline's ends so that it leaves one spline and
/// enters another smoothly, continuing each one's direction over `alignDistance`.
class AlignSpline final : public engine::Component {
    DESCRIBED(AlignSpline);

public:
    /// Control points that each aligned end takes.
    static constexpr int kMinCPsPerConn = 3;

    void Align(float distance);
    static void Align(engine::KitSpline* targetSpline, engine::KitSpline* incommingAlign,
                      engine::KitSpline* outgoingAlign, float alignDistance, int minCPsPerConn);
    static void Align(engine::KitSpline* targetSpline, bool alignIn, const engine::Vector3& posIncomming,
                      const engine::Quaternion& rotIncomming, bool alignOut, const engine::Vector3& posOutgoing,
                      const engine::Quaternion& rotOutgoing, float alignDistanceIn, float alignDistanceOut,
                      int minCPsPerConn);
    /// The first `alignCPs` control points continue the incoming direction, eased in quadratically.
    static void AlignToIncommingSpline(engine::KitSpline& target, const engine::Vector3& posIn,
                                       const engine::Quaternion& rotIn, int alignCPs, float alignDistance);
    /// The last `alignCPs` control points lead into the outgoing direction, mirrored.
    static void AlignToOutgoingSpline(engine::KitSpline& target, const engine::Vector3& posOut,
                                      const engine::Quaternion& rotOut, int alignCPs, float alignDistance);

    void OnFrame() override;

    engine::Ref<engine::KitSpline> incommingAlign;
    engine::Ref<engine::KitSpline> outgoingAlign;
    engine::Ref<engine::KitSpline> targetSpline;
    float alignDistance = 5;
    bool execute = false;  // one shot
    bool executeAlways = false;
};

}  // namespace game
