#include "track/piece/StaticTrackRef.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "track/piece/StaticTrack.h"

namespace game {

DESCRIBE(StaticTrackRef, TrackRefBase) {}

namespace {

constexpr double kHeadingTolerance = 0.0001;
constexpr double kFullTurn = 360.0;

// The rotation about the vertical axis in [0, 360), in double so that the 45-degree test is not lost to float
// rounding; read from the turned forward axis, as the Euler decomposition's y angle.
double HeadingDegrees(const engine::Quaternion& q) {
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double forwardX = 2.0 * (x * z + w * y);
    const double forwardZ = 1.0 - 2.0 * (x * x + y * y);
    double heading = std::atan2(forwardX, forwardZ) * 180.0 / std::numbers::pi;
    if (heading < 0) heading += kFullTurn;
    return heading;
}

}  // namespace

StaticTrackRef& StaticTrackRef::Create() {
    return TrackRefBase::Create<StaticTrackRef>("StaticTrackRef");
}

bool StaticTrackRef::CanConnectOutputTo(int32_t outputId, TrackRefBase& target, int32_t targetInputId) {
    return TrackRefConnectionPoint::AreConnectionsSymetrical(
        GetConnection(TrackConnectionDirection::Output, outputId),
        target.GetConnection(TrackConnectionDirection::Input, targetInputId));
}

TrackBase* StaticTrackRef::CreateTrackPiece() {
    StaticTrack& piece = StaticTrack::Create();
    piece.SetReference(this);
    return &piece;
}

bool StaticTrackRef::ValidateSetupForReference(bool logErrors) {
    bool ok = TrackRefBase::ValidateSetupForReference(logErrors);
    const engine::Quaternion inverseReference = glm::inverse(GetTransform().GetRotation());
    for (auto* list : {&inputs, &outputs}) {
        for (const auto& point : *list) {
            const engine::KitSplineControlPoint* cp = point.Get() != nullptr ? point->alignmentSplineCP.Get() : nullptr;
            if (cp == nullptr) continue;  // reported by the connection check
            const double heading = HeadingDegrees(inverseReference * cp->GetTransform().GetRotation());
            // One-sided on purpose: a hair below a step fails, a hair above passes.
            if (std::abs(std::fmod(heading, AngleIncrement)) <= kHeadingTolerance) continue;
            ok = false;
            if (logErrors) {
                engine::Log::Error(
                    "[TrackBuilder] Expected control points at ends of alignment curves to be in 45 "
                    "degree increments to reduce floating point error. ({})",
                    cp->GetSceneObject().GetName());
            }
        }
    }
    return ok;
}

}  // namespace game
