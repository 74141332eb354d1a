/*
 * Turns the triangles of a guide mesh into a chain of control points. `Create` flattens the
 * indices, collects distinct corner positions, optionally reverses them and then adds the points
 * with rotations from `Facing`. `OrientSplineCPsInDirection` applies the same facing rule to a
 * spline that already has its points.
 */
#include "spline/authoring/CreateSplineFromTriStrip.h"

#include <algorithm>
#include <vector>

#include "engine/math/Matrices.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"

namespace game::CreateSplineFromTriStrip {

using engine::Vector3;

namespace {

constexpr int kCorners = 3;
constexpr int kGranularity = 4;

/// The rotation of control point i of n: toward the next point, the last away from the one before it.
engine::Quaternion Facing(const std::vector<Vector3>& points, size_t i) {
    // A lone point has no neighbour to look at; from here on `points[i - 1]` exists for the last
    // point.
    if (points.size() < 2) return engine::Quaternions::LookRotation(engine::Vectors::kForward, engine::Vectors::kUp);
    const Vector3 direction = i + 1 < points.size() ? points[i + 1] - points[i] : points[i] - points[i - 1];
    return engine::Quaternions::LookRotation(direction, engine::Vectors::kUp);
}

}  // namespace

void Create(engine::KitSpline& spl, const engine::Mesh& mesh, const engine::Matrix4* localTransform, int startVert,
            int skipVert, bool clockwise, bool flippedDirection) {
    spl.Clear();
    std::vector<uint32_t> indices;
    for (const engine::SubMesh& subMesh : mesh.GetSubMeshes()) {
        indices.insert(indices.end(), subMesh.indices.begin(), subMesh.indices.end());
    }
    std::vector<Vector3> points;
    if (indices.size() > 2) {
        const int step = clockwise ? 1 : -1;
        // Leftover indices that do not fill a triangle are ignored: 7 indices give the triangles
        // at 0 and 3.
        for (size_t triangle = 0; triangle + kCorners <= indices.size(); triangle += kCorners) {
            for (int visit = 0, corner = startVert; visit < kCorners; ++visit, corner += step) {
                // The remainder of a negative number is negative, hence the second wrap. From
                // corner 0 with step -1 the visits are 0, 2, 1.
                corner = (corner % kCorners + kCorners) % kCorners;
                if (corner == skipVert) continue;
                Vector3 point = mesh.GetVertices().at(indices[triangle + static_cast<size_t>(corner)]);
                if (localTransform) point = engine::Matrices::MultiplyPoint3x4(*localTransform, point);
                // Triangles of a strip share vertices, so repeats are dropped. The test is exact
                // equality, made after the transform.
                if (std::find(points.begin(), points.end(), point) == points.end()) points.push_back(point);
            }
        }
    }
    // Must come before the rotations are worked out, since they follow the final order.
    if (flippedDirection) std::reverse(points.begin(), points.end());

    engine::KitSplineControlPoint* previous = nullptr;
    for (size_t i = 0; i < points.size(); ++i) {
        previous = &spl.AddControlPoint(previous, false);
        previous->GetTransform().SetPositionAndRotation(points[i], Facing(points, i));
    }
    spl.SetGranularity(kGranularity);
    spl.RefreshImmediately();
}

void OrientSplineCPsInDirection(engine::KitSpline& spl) {
    std::vector<Vector3> points;
    for (const engine::KitSplineControlPoint* point : spl.GetControlPoints()) {
        points.push_back(point->GetTransform().GetPosition());
    }
    for (size_t i = 0; i < points.size(); ++i) spl.GetControlPoint(i)->GetTransform().SetRotation(Facing(points, i));
}

}  // namespace game::CreateSplineFromTriStrip
