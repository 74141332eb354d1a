// The authoring half of DeformToSpline: bending meshes and copying objects along a guide.
#include <limits>

#include "engine/math/Matrices.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "spline/deform/DeformToSpline.h"
#include "spline/deform/MeshDestroyer.h"

namespace game {

using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

namespace {

/// A guide pose at a distance, recomputed only when the distance changes from one vertex to the next.
class PoseAtDistance {
public:
    /// `exact` reads the exact curve between the ends, else the samples.
    PoseAtDistance(const engine::KitSpline& guide, float clamp, bool exact)
        : m_Guide(guide), m_Clamp(clamp), m_Exact(exact) {}

    void At(float distance, Vector3& position, Quaternion& rotation) {
        // Exact equality is enough, since vertices with the same z in one repeat yield the same
        // distance. A ring of such vertices stored in a row costs one lookup; going back to an
        // earlier distance computes it again.
        if (distance != m_Distance) {
            m_Distance = distance;
            const float tf = m_Guide.DistanceToTF(distance);
            const bool first = tf <= m_Clamp;
            const bool last = tf >= 1 - m_Clamp;
            // Both ends use the control point's own pose, as the static Interpolate does. A guide
            // without control points falls through to the curve, so no missing end point is
            // dereferenced.
            if ((first || last) && m_Guide.GetControlPointCount() > 0) {
                const engine::Transform& end =
                    (first ? m_Guide.GetFirstControlPoint() : m_Guide.GetLastControlPoint())->GetTransform();
                m_Position = end.GetPosition();
                m_Rotation = end.GetRotation();
            } else {
                m_Position = m_Exact ? m_Guide.Interpolate(tf) : m_Guide.InterpolateFast(tf);
                // The exact flag affects positions only; rotations come from the fast lookup
                // either way.
                m_Rotation = m_Guide.GetOrientationFast(tf);
            }
        }
        position = m_Position;
        rotation = m_Rotation;
    }

private:
    // Held by reference and cached against, so the guide must outlive this object and stay
    // unchanged while it is in use: a cached pose is not dropped when the guide moves.
    const engine::KitSpline& m_Guide;
    float m_Clamp;
    bool m_Exact;
    // Infinity differs from any finite distance, so the first such call computes a pose instead of
    // returning the defaults below.
    float m_Distance = std::numeric_limits<float>::infinity();
    Vector3 m_Position{0};
    Quaternion m_Rotation{1, 0, 0, 0};
};

/// `count` copies of an attribute, or none when the source has none.
template <class T>
std::vector<T> Repeated(const std::vector<T>& source, int count) {
    std::vector<T> all;
    // An attribute the source lacks stays empty, rather than becoming an array that does not match
    // the vertices.
    if (source.empty()) return all;
    all.reserve(source.size() * static_cast<size_t>(count));
    // Whole copies follow one another, so vertex v of repeat k sits at k * size + v. DeformMesh
    // builds its vertices in this same order, and the two must stay in step.
    for (int k = 0; k < count; ++k) all.insert(all.end(), source.begin(), source.end());
    return all;
}

/// Each sub-mesh's triangles once per repeat, shifted to that repeat's vertices.
std::vector<engine::SubMesh> RepeatedSubMeshes(const Mesh& source, int count) {
    std::vector<engine::SubMesh> subMeshes = source.GetSubMeshes();
    const auto vertices = static_cast<uint32_t>(source.GetVertices().size());
    for (engine::SubMesh& subMesh : subMeshes) {
        // The single set is copied out first, because the sub-mesh's own list is cleared and
        // refilled from it.
        const std::vector<uint32_t> once = subMesh.indices;
        subMesh.indices.clear();
        for (int k = 0; k < count; ++k) {
            // With 100 source vertices, index 7 becomes 7, 107 and 207 over three repeats. The
            // repeats join the existing sub-mesh, so the number of sub-meshes does not grow and
            // materials still pair up with them.
            for (uint32_t index : once) subMesh.indices.push_back(index + static_cast<uint32_t>(k) * vertices);
        }
    }
    return subMeshes;
}

}  // namespace

// Works in two passes that share one fit of the reference length: first the bent mesh, then the
// object copies. The reference is read in world space, with z as the distance along the guide and
// x and y as the offset from it. Returns null when there is no source mesh. When the fit gives
// zero repeats, a source mesh still produces a filter, but its mesh is empty.
engine::MeshFilter* DeformToSpline::DeformMesh(engine::Transform* parentMeshesTo, engine::Transform* parentObjectsTo,
                                               Mode mode, const engine::KitSpline& spline,
                                               engine::MeshFilter* refMeshFilter, bool hideMesh, float refCenterX,
                                               float refCenterY, float refMinZ, float refLengthZ, float targetStartTf,
                                               float targetLengthTf, const std::vector<engine::SceneObject*>& refObjs) {
    const engine::Matrix4 meshToWorld =
        refMeshFilter ? refMeshFilter->GetTransform().GetLocalToWorld() : engine::Matrix4(1);
    // Serves as the new object's origin: it is subtracted from each vertex and given to the object
    // as its position, so the two uses must match.
    const Vector3 startPosition = spline.Interpolate(targetStartTf);
    const float startDistance = spline.TFToDistance(targetStartTf);
    const float endDistance = spline.TFToDistance(targetStartTf + targetLengthTf);
    float scale = 0;
    int iterations = 0;
    // The fit compares lengths along the guide, not tf, because equal steps in tf need not cover
    // equal distances.
    CalculateScaleAndIterations(mode, endDistance - startDistance, refLengthZ, scale, iterations);

    engine::MeshFilter* created = nullptr;
    const std::shared_ptr<Mesh> source = refMeshFilter ? refMeshFilter->GetSharedMesh() : nullptr;
    if (source) {
        PoseAtDistance pose(spline, clampDistance, true);
        std::vector<Vector3> vertices;
        std::vector<Vector3> normals;
        const bool withNormals = !source->GetNormals().empty();
        for (int k = 0; k < iterations; ++k) {
            for (size_t v = 0; v < source->GetVertices().size(); ++v) {
                const Vector3 world = engine::Matrices::MultiplyPoint3x4(meshToWorld, source->GetVertices()[v]);
                // With start 5, scale 1.1, reference length 10 and refMinZ 1, a vertex at z 3 in
                // repeat 2 lies at 5 + 1.1 * (20 + 2) = 29.2. Subtracting refMinZ makes the
                // reference's near end start exactly at the start distance.
                const float distance =
                    startDistance + scale * (static_cast<float>(k) * refLengthZ + (world.z - refMinZ));
                Vector3 position;
                Quaternion rotation;
                pose.At(distance, position, rotation);
                // The z of the local vector is 0 because the vertex's z has already been spent on
                // choosing the distance.
                vertices.push_back(position + rotation * Vector3(world.x - refCenterX, world.y - refCenterY, 0) -
                                   startPosition);
                if (withNormals) normals.push_back(rotation * source->GetNormals()[v]);
            }
        }
        auto bent = std::make_shared<Mesh>();
        bent->SetName(refMeshFilter->GetName() + ":" + source->GetName());
        bent->SetVertices(std::move(vertices));
        bent->SetNormals(std::move(normals));
        // These attributes do not depend on the bend, so they are only repeated, one set for each
        // copy of the vertices.
        bent->SetUvs(Repeated(source->GetUvs(), iterations));
        bent->SetColors(Repeated(source->GetColors(), iterations));
        bent->SetBoneWeights(Repeated(source->GetBoneWeights(), iterations));
        bent->SetSubMeshes(RepeatedSubMeshes(*source, iterations));
        // Comes after the vertices are set, since the bounds are derived from them.
        bent->RecalculateBounds();

        engine::SceneObject& reference = refMeshFilter->GetSceneObject();
        const engine::MeshRenderer* renderer = reference.FindComponent<engine::MeshRenderer>();
        // When the mesh is hidden no renderer is passed on, so the new object gets a filter but no
        // MeshRenderer to draw it.
        created = CreateMeshFilterForMesh(bent, hideMesh ? nullptr : renderer, nullptr);
        engine::SceneObject& object = created->GetSceneObject();
        object.SetName(renderer ? renderer->GetName() : reference.GetName());
        object.SetTag(reference.GetTag());
        object.SetLayer(reference.GetLayer());
        if (parentMeshesTo) object.GetTransform().SetParent(parentMeshesTo);
        // Set after parenting, so that the object ends at the point its vertices were made
        // relative to.
        object.GetTransform().SetPosition(startPosition);
    }

    // The limit for copies is the length of the whole guide, not the end of the target range.
    const float length = spline.GetLength();
    for (engine::SceneObject* original : refObjs) {
        if (!original) continue;
        const Vector3 at = original->GetTransform().GetPosition();
        for (int k = 0; k < iterations; ++k) {
            // The same mapping as for vertices, taken at the object's position, so copies stay
            // beside the part of the mesh they were placed next to. Only the position is bent; the
            // object's own shape is not.
            const float distance = startDistance + (static_cast<float>(k) * refLengthZ + (at.z - refMinZ)) * scale;
            // On a guide of length 50 with start 0, reference length 20 and scale 1, an object 15
            // along gets copies at 15 and 35; the one at 55 is left out instead of being snapped
            // to the last control point.
            if (distance > length) continue;
            const float tf = spline.DistanceToTF(distance);
            const Quaternion rotation = GetOrientationFast(spline, tf);
            engine::Ref<engine::SceneObject> copy = original->Clone();
            engine::Transform& transform = copy->GetTransform();
            // The guide's rotation is applied on top of the original's own, so an object turned in
            // the reference keeps that turn relative to the guide.
            transform.SetPositionAndRotation(
                Interpolate(spline, tf) + rotation * Vector3(at.x - refCenterX, at.y - refCenterY, 0),
                rotation * original->GetTransform().GetRotation());
            if (parentObjectsTo) transform.SetParent(parentObjectsTo);
        }
    }
    return created;
}

void DeformToSpline::DuplicateObjectsAlong(engine::Transform* parentObjectsTo, Mode mode,
                                           const engine::KitSpline& spline,
                                           const std::vector<engine::SceneObject*>& refObjs, float refCenterX,
                                           float refCenterY, float refMinZ, float refLengthZ, float targetStartTf,
                                           float targetLengthTf) {
    // The null mesh filter skips the mesh pass, so the returned filter is null and can be ignored.
    // The mode and reference length still decide how many copies are made.
    DeformMesh(nullptr, parentObjectsTo, mode, spline, nullptr, false, refCenterX, refCenterY, refMinZ, refLengthZ,
               targetStartTf, targetLengthTf, refObjs);
}

// Bends a single copy with no fitting or repeating: meshToSpline must already bring the mesh to a
// z that starts at the distance of splineStartTf. A z beyond the guide's end is not rejected here.
std::shared_ptr<Mesh> DeformToSpline::DeformMeshSimple(const Mesh& refMesh, const engine::Matrix4& meshToSpline,
                                                       const engine::KitSpline& spline, float splineStartTf,
                                                       float splineScale, const Vector3& meshCenter,
                                                       float clampDistance) {
    const float start = spline.TFToDistance(splineStartTf);
    // The clampDistance parameter hides the class constant of that name, so the caller chooses the
    // margin. Positions come from the guide's samples, unlike in DeformMesh, which reads the exact
    // curve.
    PoseAtDistance pose(spline, clampDistance, false);
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    const bool withNormals = !refMesh.GetNormals().empty();
    for (size_t v = 0; v < refMesh.GetVertices().size(); ++v) {
        const Vector3 local = engine::Matrices::MultiplyPoint3x4(meshToSpline, refMesh.GetVertices()[v]);
        Vector3 position;
        Quaternion rotation;
        // With start 4 and scale 0.5, a vertex at z 3 is placed at distance 5.5.
        pose.At(start + local.z * splineScale, position, rotation);
        // The result is relative to meshCenter, so an object showing this mesh has to stand there
        // for it to lie on the guide.
        vertices.push_back(position + rotation * Vector3(local.x, local.y, 0) - meshCenter);
        if (withNormals) normals.push_back(rotation * refMesh.GetNormals()[v]);
    }
    auto bent = std::make_shared<Mesh>();
    bent->SetName(refMesh.GetName());
    bent->SetVertices(std::move(vertices));
    bent->SetNormals(std::move(normals));
    bent->SetUvs(refMesh.GetUvs());
    bent->SetColors(refMesh.GetColors());
    bent->SetBoneWeights(refMesh.GetBoneWeights());
    // Vertices keep their count and order, so the source's triangle indices hold without a shift.
    bent->SetSubMeshes(refMesh.GetSubMeshes());
    bent->RecalculateBounds();
    return bent;
}

std::vector<float> DeformToSpline::DuplicatedObjectTFValues(float objectRefSplineDist,
                                                            const engine::KitSpline& targetSpline,
                                                            float targetStartDist, float targetLength,
                                                            float refSplineScale, int refRepeat,
                                                            float refSplineLength) {
    std::vector<float> values;
    for (int i = 0; i < refRepeat; ++i) {
        // For repeat 2 with reference length 10, object distance 3 and scale 1.5, this is (20 + 3)
        // * 1.5 = 34.5.
        const float along = (static_cast<float>(i) * refSplineLength + objectRefSplineDist) * refSplineScale;
        // Compared before targetStartDist is added, as targetLength is measured from the start of
        // the target range. Stopping here relies on the distance growing with each repeat, so
        // refSplineLength and refSplineScale should not be negative. The result can hold fewer
        // values than refRepeat.
        if (along > targetLength) break;
        values.push_back(targetSpline.DistanceToTF(along + targetStartDist));
    }
    return values;
}

std::shared_ptr<Mesh> DeformToSpline::ExtractSubMesh(const Mesh& source, size_t subMesh) {
    // An unknown sub-mesh number throws std::out_of_range.
    const std::vector<uint32_t>& indices = source.GetSubMeshes().at(subMesh).indices;
    // One new vertex per index; a source vertex used more than once maps to its last use.
    std::vector<uint32_t> renumber(source.GetVertices().size(), 0);
    // Indices 4, 7, 4 leave renumber[4] at 2 and renumber[7] at 1, so the rewritten triangle is 2,
    // 1, 2. New vertex 0 is then a copy that no triangle uses. An index beyond the vertices throws
    // here, before a mesh is made.
    for (size_t i = 0; i < indices.size(); ++i) renumber.at(indices[i]) = static_cast<uint32_t>(i);
    engine::SubMesh rewritten;
    rewritten.indices.reserve(indices.size());
    for (uint32_t index : indices) rewritten.indices.push_back(renumber[index]);

    auto extracted = std::make_shared<Mesh>();
    extracted->SetName(source.GetName());
    // Each attribute is picked with the same index list, so those present stay parallel to the
    // vertices and those absent stay empty.
    extracted->SetVertices(CopyArraySelection(source.GetVertices(), indices));
    extracted->SetNormals(CopyArraySelection(source.GetNormals(), indices));
    extracted->SetUvs(CopyArraySelection(source.GetUvs(), indices));
    extracted->SetColors(CopyArraySelection(source.GetColors(), indices));
    extracted->SetBoneWeights(CopyArraySelection(source.GetBoneWeights(), indices));
    // Copied whole, since the bone weights keep their bone numbers and those must still find their
    // bind pose.
    extracted->SetBindPoses(source.GetBindPoses());
    extracted->SetSubMeshes({std::move(rewritten)});
    extracted->RecalculateBounds();
    return extracted;
}

engine::MeshFilter* DeformToSpline::CreateMeshFilterForMesh(const std::shared_ptr<Mesh>& mesh,
                                                            const engine::MeshRenderer* rendererRef,
                                                            const engine::Collider* /*colliderRef*/) {
    // Colliders here are boxes, spheres and capsules: none takes a mesh, so a bent copy gets none.
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("DeformedMesh");
    // Kept inactive until the mesh, its destroyer and the materials are in place, so the object
    // does not become active half built.
    object->SetActive(false);
    engine::MeshFilter& filter = *object->AddComponent<engine::MeshFilter>();
    filter.SetSharedMesh(mesh);
    object->AddComponent<MeshDestroyer>()->meshToDestroy = mesh;
    // Without a reference renderer the object gets none of its own and holds the mesh without
    // drawing it.
    if (rendererRef) {
        engine::MeshRenderer& renderer = *object->AddComponent<engine::MeshRenderer>();
        renderer.SetReceiveShadows(rendererRef->GetReceiveShadows());
        // The material list is taken over in its order, which must agree with the order of the
        // mesh's sub-meshes.
        renderer.SetSharedMaterials(rendererRef->GetSharedMaterials());
    }
    object->SetActive(true);
    return &filter;
}

}  // namespace game
