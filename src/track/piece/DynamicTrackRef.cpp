/*
 * Serves as the reference a dynamic piece is built from: it creates such a piece with itself as
 * the reference, checks its own setup and answers questions about lanes and extent. The answers
 * come from its first input connection, except that the far end of the extent is read from the
 * first output, so both must be set up before the accessors are used. Bounds are drawn as wire
 * boxes.
 */
#include "track/piece/DynamicTrackRef.h"

#include <array>

#include "engine/log/Log.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "track/piece/DynamicTrack.h"
#include "track/piece/StaticTrackRef.h"
#include "track/piece/TrackRefSpline.h"

namespace game {

DESCRIBE(DynamicTrackRef, TrackRefBase) {}

namespace {

// An alignment spline of two points cannot follow the mesh it guides.
constexpr size_t kMinAlignmentControlPoints = 3;

// A corner's index spells out its sides in bits: 1 picks high x, 2 high z and 4 high y. Corner 5
// is thus high x, low z and high y, and adding 4 to a bottom corner gives the one above it.
void DrawBox(const engine::Matrix4& t, const engine::Bounds& b) {
    const engine::Vector3 lo = b.Min();
    const engine::Vector3 hi = b.Max();
    std::array<engine::Vector3, 8> corner;
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 local((i & 1) ? hi.x : lo.x, (i & 4) ? hi.y : lo.y, (i & 2) ? hi.z : lo.z);
        corner[static_cast<size_t>(i)] = engine::Vector3(t * engine::Vector4(local, 1.0f));
    }
    // Bottom ring, top ring, verticals; corners 0-3 are the bottom in ring order 0, 1, 3, 2.
    constexpr std::array<int, 4> ring{0, 1, 3, 2};
    for (size_t k = 0; k < 4; ++k) {
        const auto a = static_cast<size_t>(ring[k]);
        // The modulo closes the ring from 2 back to 0. Plain order 0, 1, 2, 3 would draw the
        // diagonals 1 to 2 and 3 to 0 instead of two of the sides.
        const auto c = static_cast<size_t>(ring[(k + 1) % 4]);
        engine::Gizmos::DrawLine(corner[a], corner[c]);
        engine::Gizmos::DrawLine(corner[a + 4], corner[c + 4]);
        engine::Gizmos::DrawLine(corner[a], corner[a + 4]);
    }
}

}  // namespace

DynamicTrackRef& DynamicTrackRef::Create() {
    return TrackRefBase::Create<DynamicTrackRef>("DynamicTrackRef");
}

TrackBase* DynamicTrackRef::CreateTrackPiece() {
    DynamicTrack& piece = DynamicTrack::Create();
    piece.SetReference(this);
    return &piece;
}

// A null argument gives false, since dynamic_cast of a null pointer yields null.
bool DynamicTrackRef::CanConnectToType(const TrackRefBase* other) const {
    return dynamic_cast<const DynamicTrackRef*>(other) != nullptr ||
           dynamic_cast<const StaticTrackRef*>(other) != nullptr;
}

bool DynamicTrackRef::ValidateSetupForReference(bool logErrors) {
    bool ok = TrackRefBase::ValidateSetupForReference(logErrors);
    // The inputs are tested first because alignmentSpline reads input 0. Two control points fail
    // the check below and three pass.
    const TrackRefSpline* alignment = inputs.empty() ? nullptr : alignmentSpline();
    if (alignment == nullptr || alignment->GetControlPointCount() < kMinAlignmentControlPoints) {
        ok = false;
        if (logErrors) {
            engine::Log::Error(
                "[TrackBuilder] Alignment spline is not detailed enough! Ideally, it should match the mesh for "
                "detail.");
        }
    }
    return ok;
}

TrackRefSpline* DynamicTrackRef::alignmentSpline() const {
    return GetConnection(TrackConnectionDirection::Input, 0).GetAlignment();
}

// The world z of the input's alignment point, not a measure of the mesh, so it changes when the
// object moves.
float DynamicTrackRef::boundsMinZ() const {
    return GetConnection(TrackConnectionDirection::Input, 0).alignmentSplineCP->GetTransform().GetPosition().z;
}

float DynamicTrackRef::boundsMaxZ() const {
    return GetConnection(TrackConnectionDirection::Output, 0).alignmentSplineCP->GetTransform().GetPosition().z;
}

int32_t DynamicTrackRef::laneCount() const {
    return GetConnection(TrackConnectionDirection::Input, 0).laneCount();
}

TrackRefSpline* DynamicTrackRef::GetLane(int32_t index) const {
    return GetConnection(TrackConnectionDirection::Input, 0).GetLane(index);
}

// Compares addresses, so a spline from a clone of this reference is not found and gives -1.
int32_t DynamicTrackRef::FindLaneId(const TrackRefSpline* spline) const {
    const TrackRefConnectionPoint& input = GetConnection(TrackConnectionDirection::Input, 0);
    for (int32_t lane = 0; lane < input.laneCount(); ++lane) {
        if (input.GetLane(lane) == spline) return lane;
    }
    return -1;
}

void DynamicTrackRef::DrawBoundsLocal(const engine::Matrix4& t, const engine::Bounds& b) const {
    // The matrix t is applied first, within this object's space, and the result is then taken to
    // the world.
    DrawBox(GetTransform().GetLocalToWorld() * t, b);
}

void DynamicTrackRef::DrawBoundsWorld(const engine::Bounds& b) {
    DrawBox(engine::Matrix4(1.0f), b);
}

}  // namespace game
