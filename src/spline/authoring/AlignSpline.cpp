/*
 * Pulls the two ends of a kit spline onto straight lines set by neighbouring splines. A frame tick
 * or a direct call reads the neighbours' end points and rotations, tops the target up with control
 * points, moves its ends and then refreshes it once. The `Align` overloads narrow from a component
 * with references, through spline pointers, to plain positions and rotations, and each hands on to
 * the next.
 */
#include "spline/authoring/AlignSpline.h"

#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

/// The share of the align distance at step i of n: 0, a quarter and all of it for three.
float Eased(int i, int n) {
    // With fewer than two points there is no span to divide by, so the point stays at the
    // connection.
    if (n < 2) return 0;
    const float f = static_cast<float>(i) / static_cast<float>(n - 1);
    // Squaring crowds the points toward the connection: for a distance of 5 and three points they
    // lie 0, 1.25 and 5 away.
    return f * f;
}

void RefreshIfNeeded(engine::KitSpline& spline) {
    if (!spline.IsInitialized()) spline.RefreshImmediately();
}

}  // namespace

DESCRIBE(AlignSpline, engine::Component) {
    FIELD(incommingAlign);
    FIELD(outgoingAlign);
    FIELD(targetSpline);
    FIELD(alignDistance);
    FIELD(execute);
    FIELD(executeAlways);
}

void AlignSpline::OnFrame() {
    if (!execute && !executeAlways) return;
    Align(alignDistance);
    // Cleared after the run, so `execute` gives one alignment while `executeAlways` goes on.
    execute = false;
}

void AlignSpline::Align(float distance) {
    // Looked up again on the own object at each run, so a value put into `targetSpline` by hand is
    // overwritten.
    targetSpline = GetSceneObject().FindComponent<engine::KitSpline>();
    Align(targetSpline.Get(), incommingAlign.Get(), outgoingAlign.Get(), distance, kMinCPsPerConn);
}

void AlignSpline::Align(engine::KitSpline* targetSpline, engine::KitSpline* incommingAlign,
                        engine::KitSpline* outgoingAlign, float alignDistance, int minCPsPerConn) {
    if (!targetSpline || (!incommingAlign && !outgoingAlign)) return;
    Vector3 posIn(0);
    Quaternion rotIn = engine::Quaternions::kIdentity;
    if (incommingAlign) {
        RefreshIfNeeded(*incommingAlign);
        if (const engine::KitSplineControlPoint* last = incommingAlign->GetLastControlPoint()) {
            posIn = last->GetTransform().GetPosition();
            rotIn = last->GetTransform().GetRotation();
        }
    }
    Vector3 posOut(0);
    Quaternion rotOut = engine::Quaternions::kIdentity;
    if (outgoingAlign) {
        RefreshIfNeeded(*outgoingAlign);
        if (const engine::KitSplineControlPoint* first = outgoingAlign->GetFirstControlPoint()) {
            posOut = first->GetTransform().GetPosition();
            rotOut = first->GetTransform().GetRotation();
        }
    }
    Align(targetSpline, incommingAlign != nullptr, posIn, rotIn, outgoingAlign != nullptr, posOut, rotOut,
          alignDistance, alignDistance, minCPsPerConn);
}

void AlignSpline::Align(engine::KitSpline* targetSpline, bool alignIn, const Vector3& posIncomming,
                        const Quaternion& rotIncomming, bool alignOut, const Vector3& posOutgoing,
                        const Quaternion& rotOutgoing, float alignDistanceIn, float alignDistanceOut,
                        int minCPsPerConn) {
    if ((!alignIn && !alignOut) || !targetSpline) return;
    RefreshIfNeeded(*targetSpline);
    const int ends = (alignIn ? 1 : 0) + (alignOut ? 1 : 0);
    // Two ends need separate points, 3 + 3 = 6. A single end needs 3 + 1 = 4, which leaves at
    // least one point that the alignment does not move.
    const size_t needed = static_cast<size_t>(minCPsPerConn) * ends + (ends == 1 ? 1 : 0);
    while (targetSpline->GetControlPointCount() < needed) {
        targetSpline->AddControlPoint(targetSpline->GetFirstControlPoint(), false);
    }
    if (alignIn) AlignToIncommingSpline(*targetSpline, posIncomming, rotIncomming, minCPsPerConn, alignDistanceIn);
    if (alignOut) AlignToOutgoingSpline(*targetSpline, posOutgoing, rotOutgoing, minCPsPerConn, alignDistanceOut);
    targetSpline->RefreshImmediately();
}

void AlignSpline::AlignToIncommingSpline(engine::KitSpline& target, const Vector3& posIn, const Quaternion& rotIn,
                                         int alignCPs, float alignDistance) {
    const Vector3 direction = engine::Vectors::Normalized(rotIn * engine::Vectors::kForward);
    // A direct caller may pass a target with fewer points than `alignCPs`. The easing still
    // divides by the full number, so the spacing does not change.
    const int count = std::min(alignCPs, static_cast<int>(target.GetControlPointCount()));
    for (int i = 0; i < count; ++i) {
        engine::Transform& point = target.GetControlPoint(static_cast<size_t>(i))->GetTransform();
        point.SetPosition(posIn + direction * (alignDistance * Eased(i, alignCPs)));
        if (i == 0) point.SetRotation(rotIn);
    }
}

void AlignSpline::AlignToOutgoingSpline(engine::KitSpline& target, const Vector3& posOut, const Quaternion& rotOut,
                                        int alignCPs, float alignDistance) {
    // The points trail behind `posOut`, against its heading, and are counted from the spline's
    // end: i = 0 is the last control point and takes the position and rotation exactly.
    const Vector3 direction = engine::Vectors::Normalized(rotOut * engine::Vectors::kBack);
    const auto total = static_cast<int>(target.GetControlPointCount());
    const int count = std::min(alignCPs, total);
    for (int i = 0; i < count; ++i) {
        engine::Transform& point = target.GetControlPoint(static_cast<size_t>(total - 1 - i))->GetTransform();
        point.SetPosition(posOut + direction * (alignDistance * Eased(i, alignCPs)));
        if (i == 0) point.SetRotation(rotOut);
    }
}

}  // namespace game
