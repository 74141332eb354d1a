#pragma once
#include <concepts>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/splines/KitSpline.h"

namespace engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class IBakedSpline;
class DeformToSplineReference;

/// Carries geometry authored along a straight z axis onto a curved guide spline: fitting a length onto another by
/// repeating or stretching it, bending splines onto a guide at a sideways and upward offset, and in authoring
/// bending whole meshes and scattering copies of objects along it. A point at offset (x, y) from the guide at tf
/// lands at position(tf) + rotation(tf) (x, y, 0); within `clampDistance` of either end the guide's end control
/// point is used exactly.
class DeformToSpline final : public engine::Component {
    DESCRIBED(DeformToSpline);

public:
    enum class Mode : int32_t { RepeatAndScale, OnceNoScale, ScaleToFill, RepeatNoScale };

    /// An object to copy along the guide; authored, nothing reads it.
    struct TemplateRef {
        DESCRIBED_RECORD(TemplateRef);

    public:
        engine::Ref<engine::SceneObject> obj;
        float refSplineDistance = 0;
        engine::Vector3 positionOffset{0};
        engine::Quaternion rotationOffset{1, 0, 0, 0};
    };

    /// tf margin at both ends of a guide.
    static constexpr float clampDistance = 0.001f;

    /// How many repeats of `refLength`, each scaled by `lengthScale`, fit `targetLength` in `mode`.
    static void CalculateScaleAndIterations(Mode mode, float targetLength, float refLength, float& lengthScale,
                                            int& iterations);

    /// The guide at tf, the end control points exactly within `clampDistance` of the ends.
    static engine::Vector3 Interpolate(const IBakedSpline& guide, float tf);
    static engine::Quaternion GetOrientationFast(const IBakedSpline& guide, float tf);
    static engine::Vector3 Interpolate(const engine::KitSpline& guide, float tf);
    static engine::Quaternion GetOrientationFast(const engine::KitSpline& guide, float tf);

    /// Moves `subject` to the guide's start and gives it one control point per guide control point, spread
    /// evenly in tf over [guideStartTf, guideStartTf + guideTfLength] at `offset`.
    static void DeformSplineEqualPoints(const IBakedSpline& guide, engine::KitSpline& subject,
                                        const engine::Vector2& offset, float guideStartTf, float guideTfLength,
                                        bool refreshSubject);

    /// Moves the subject's own control points onto the guide, spread evenly in tf; count and transform stay.
    /// Only a bool selects this form: with an int last the call means the baked form below.
    template <std::same_as<bool> Refresh>
    static void DeformSplineToSpline(const IBakedSpline& guide, engine::KitSpline& subject,
                                     const engine::Vector2& offset, float guideStartTf, float guideTfLength,
                                     Refresh refreshSubject) {
        MoveOntoGuide(guide, subject, offset, guideStartTf, guideTfLength, refreshSubject);
    }
    /// A new baked spline with as many points as `reference`, at its granularity when `granularityOveride` is -1.
    static std::shared_ptr<IBakedSpline> DeformSplineToSpline(const IBakedSpline& guide,
                                                              const engine::KitSpline& reference,
                                                              const engine::Vector2& offset, float guideStartTf,
                                                              float guideTfLength, int granularityOveride);
    /// A new baked spline of `controlPoints` points.
    static std::shared_ptr<IBakedSpline> DeformSplineToSpline(const IBakedSpline& guide, int controlPoints,
                                                              int granularity, const engine::Vector2& offset,
                                                              float guideStartTf, float guideTfLength);
    /// A parallel copy of the whole guide, at its granularity when `granularity` is -1.
    static std::shared_ptr<IBakedSpline> DeformSplineToSpline(const IBakedSpline& guide, const engine::Vector2& offset,
                                                              int granularity);
    /// Moves the subject's control points to where their own tf maps onto the guide.
    static void DeformSplineToSpline(const engine::KitSpline& guide, engine::KitSpline& subject,
                                     const engine::Vector2& offset, float guideStartTf, float guideTfLength,
                                     bool refreshSubject);

    // Authoring.
    /// Bends `refMeshFilter`'s mesh (and copies `refObjs`) along the guide from targetStartTf over
    /// targetLengthTf, repeated and scaled as `mode` fits the reference length; returns the new mesh's filter.
    static engine::MeshFilter* DeformMesh(engine::Transform* parentMeshesTo, engine::Transform* parentObjectsTo,
                                          Mode mode, const engine::KitSpline& spline, engine::MeshFilter* refMeshFilter,
                                          bool hideMesh, float refCenterX, float refCenterY, float refMinZ,
                                          float refLengthZ, float targetStartTf, float targetLengthTf,
                                          const std::vector<engine::SceneObject*>& refObjs);
    /// `DeformMesh` without a mesh: only the objects are copied.
    static void DuplicateObjectsAlong(engine::Transform* parentObjectsTo, Mode mode, const engine::KitSpline& spline,
                                      const std::vector<engine::SceneObject*>& refObjs, float refCenterX,
                                      float refCenterY, float refMinZ, float refLengthZ, float targetStartTf,
                                      float targetLengthTf);
    /// One bent copy of a mesh, its z scaled by `splineScale` from the distance at `splineStartTf`.
    static std::shared_ptr<engine::Mesh> DeformMeshSimple(const engine::Mesh& refMesh,
                                                          const engine::Matrix4& meshToSpline,
                                                          const engine::KitSpline& spline, float splineStartTf,
                                                          float splineScale, const engine::Vector3& meshCenter,
                                                          float clampDistance);
    /// The target's tf of each repeat of an object, stopping before the first beyond `targetLength`.
    static std::vector<float> DuplicatedObjectTFValues(float objectRefSplineDist, const engine::KitSpline& targetSpline,
                                                       float targetStartDist, float targetLength, float refSplineScale,
                                                       int refRepeat, float refSplineLength);
    /// The triangles of one sub-mesh as a mesh of their own, one vertex per index.
    static std::shared_ptr<engine::Mesh> ExtractSubMesh(const engine::Mesh& source, size_t subMesh);
    /// A new object showing `mesh`, which dies with it; renderer settings copied from `rendererRef` when given.
    static engine::MeshFilter* CreateMeshFilterForMesh(const std::shared_ptr<engine::Mesh>& mesh,
                                                       const engine::MeshRenderer* rendererRef,
                                                       const engine::Collider* colliderRef);
    /// Element k is source[indices[k]]; an index outside the source throws std::out_of_range.
    template <class T>
    static std::vector<T> CopyArraySelection(const std::vector<T>& source, const std::vector<uint32_t>& indices) {
        std::vector<T> selected;
        if (source.empty()) return selected;
        selected.reserve(indices.size());
        for (uint32_t index : indices) selected.push_back(source.at(index));
        return selected;
    }

    /// The guide; assigning moves the refresh subscription to the new guide.
    engine::KitSpline* spline() const { return _spline.Get(); }
    void spline(engine::KitSpline* guide);
    /// Raises `rebuild` when `autoRebuild` is set.
    void OnSplineRefreshed(engine::KitSpline* sender);
    /// The guide as a polyline, refreshed first, when `drawSpline` is set.
    void DrawGizmos();

    void OnCreated() override;
    void OnDestroyed() override;

    bool autoRebuild = false;
    bool rebuild = false;  // read by the tool that rebuilds the bent copies
    engine::Ref<DeformToSplineReference> referenceMesh;
    float blendIntoNextCurveSize = 0;
    bool drawSpline = false;
    bool addMeshCollider = false;
    bool hideMesh = false;
    Mode mode = Mode::RepeatAndScale;

private:
    static void MoveOntoGuide(const IBakedSpline& guide, engine::KitSpline& subject, const engine::Vector2& offset,
                              float guideStartTf, float guideTfLength, bool refreshSubject);

    engine::Ref<engine::KitSpline> _spline;
    engine::Ref<engine::KitSpline> m_Subscribed;
};

}  // namespace game
