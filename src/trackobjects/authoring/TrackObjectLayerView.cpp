/*
 * Links an object placed in a track layer with its data, in both directions. RefreshData projects
 * the object onto its spline, stores offset and distance, and measures how far its models reach
 * along the track. RefreshVisualisation rebuilds the preview meshes and draws them at the pose
 * from GetObjectPosition, which DrawGizmos uses too, so overriding that one method moves both.
 * Splines are kept in the layer's space, so results pass through the layer's transform to reach
 * the world. Lookups of layer, data or spline may return null, and the methods then fall back or
 * do nothing.
 */
#include "trackobjects/authoring/TrackObjectLayerView.h"

#include <algorithm>
#include <limits>

#include "core/geometry/SceneObject_Bounds.h"
#include "engine/math/Matrices.h"
#include "engine/math/Quaternions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Gizmos.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldStatic.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/resources/ResMan.h"
#include "track/layer/TrackLayer.h"
#include "track/piece/DynamicTrackRef.h"
#include "track/system/TrackSystemHelper.h"
#include "trackobjects/base/TrackObjectData.h"

namespace game {

DESCRIBE(TrackObjectLayerView, LayerViewComponent) {
    FIELD(m_Data);
}

namespace {

// Shared by the layer views instead of being stored in each one; ScatterSplineLayerView reads the
// same lock through the accessor.
engine::WorldStatic<bool> s_LockSplineOffsets{true};
engine::WorldStatic<bool> s_ClampPositions{true};

constexpr float kPoolingRangeSquare = 5.0f;
constexpr glm::vec4 kPreviewColour{0, 0, 1, 0};
constexpr float kSelectedPreviewAlpha = 0.1f;
constexpr glm::vec4 kColliderColour{0, 1, 0, 1};
constexpr glm::vec4 kPoolingRangeColour{0, 1, 0, 0.5f};

// The fourth component of 1 makes the matrix's translation count; with 0 the point would only be
// turned and scaled.
engine::Vector3 Apply(const engine::Matrix4& m, const engine::Vector3& point) {
    return engine::Vector3(m * engine::Vector4(point, 1.0f));
}

// A wire box of a local box carried through `m`, as its twelve edges.
void DrawBox(const engine::Matrix4& m, const engine::Vector3& centre, const engine::Vector3& size) {
    const engine::Vector3 h = size * 0.5f;
    engine::Vector3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the sign on x, y and z: corner 5 (binary 101) is +x, -y,
        // +z. Each corner goes through `m` by itself, so a turned box stays turned.
        corner[i] =
            Apply(m, centre + engine::Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    }
    for (int i = 0; i < 8; ++i) {
        for (int bit : {1, 2, 4}) {
            // Corners that differ in one bit share an edge. Drawing only from the corner whose bit
            // is clear gives each edge once: 8 corners times 3 bits, halved, is 12.
            if ((i & bit) == 0) engine::Gizmos::DrawLine(corner[i], corner[i | bit]);
        }
    }
}

}  // namespace

// Returns a reference, so callers can switch the lock as well as read it.
bool& TrackObjectLayerView::lockSplineOffsets() {
    return s_LockSplineOffsets.Get();
}

bool& TrackObjectLayerView::clampPositions() {
    return s_ClampPositions.Get();
}

void TrackObjectLayerView::SetData(ITrackObjectData* data) {
    m_Data = engine::Ref<TrackObjectData>(dynamic_cast<TrackObjectData*>(data));
}

TrackObjectData* TrackObjectLayerView::data() {
    return FindData(m_Data);
}

ITrackObjectData* TrackObjectLayerView::layerData() {
    return data();
}

void TrackObjectLayerView::OnDestroyed() {
    DestroyVisualisation();
}

// Brings the data in line with where the object now stands. The range covers the model and the
// collision template in every loaded theme, so a change among those themes needs no new
// measurement.
void TrackObjectLayerView::RefreshData() {
    TrackObjectData* objectData = data();
    if (objectData == nullptr) return;
    engine::Vector2 offset;
    float distance = 0;
    if (SnapOntoSpline(objectData->splineName(), offset, distance)) {
        // While locked, the authored sideways offset survives a refresh; only the distance along
        // the spline is taken from the object.
        if (!lockSplineOffsets()) objectData->splineOffsetPos(offset);
        objectData->layerSplineDist(distance);
    }
    std::vector<std::string> themes;
    if (const ResourceMan::ResMan* manager = ResourceMan::ResMan::Instance()) themes = manager->GetListOfLoadedThemes();
    float rangeMin = 0;
    float rangeMax = 0;
    CalculateRangesForThemes({objectData->modelTemplatePath(), objectData->collisionTemplatePath()}, themes, rangeMin,
                             rangeMax);
    objectData->SetPoolingRangeMin(rangeMin);
    objectData->SetPoolingRangeMax(rangeMax);
}

// Projects a world position onto the named spline and returns false if there is no spline or the
// object lies beyond an end. With a straight spline 10 long on +z and no rotation, in a layer at
// the origin, an object at (2, 1, 4) gives offset (2, 1) and distance 4. The clamped pose is the
// point on the spline itself, without that offset.
bool TrackObjectLayerView::CalcTrackObjectSplineOffset(TrackLayer& layer, std::string_view splineName,
                                                       const engine::Vector3& objectWorldPos,
                                                       const engine::Quaternion& objectWorldRot,
                                                       engine::Vector3& clampedObjectWorldPos,
                                                       engine::Quaternion& clampedObjectWorldRot,
                                                       engine::Vector2& posSplineLocal, float& objectSplineDist) {
    // Set before any return, so a failed call still leaves defined values in the outputs.
    clampedObjectWorldPos = engine::Vector3(0);
    clampedObjectWorldRot = engine::Quaternions::kIdentity;
    posSplineLocal = engine::Vector2(0);
    objectSplineDist = 0;
    const IBakedSpline* spline = layer.FindCachedLocalSpline(splineName);
    if (spline == nullptr) return false;
    // A dynamic reference track without length offers nothing to project onto.
    if (layer.isRefTrackDynamic() && layer.dynamicLength() <= 0) return false;

    const engine::Transform& frame = layer.GetTransform();
    const engine::Vector3 local = Apply(frame.GetWorldToLocal(), objectWorldPos);
    float tf = 0;
    const engine::Vector3 nearest = spline->GetNearestPointOnApproximation(local, tf);
    const engine::Quaternion orientation = spline->GetOrientationFast(tf);
    // The inverse orientation turns the gap into the spline's own frame: x and y are the sideways
    // offset, z is what remains along the direction of travel.
    const engine::Vector3 d = glm::inverse(orientation) * (local - nearest);
    // The nearest point stops at the ends, so a leftover z pointing outward means the object is
    // past them. In the example above, z = 12 gives tf = 1 and d.z = 2 and is refused, while an
    // object exactly level with the end has d.z = 0 and is accepted.
    if (tf > 1 || tf < 0 || (tf >= 1 && d.z > 0) || (tf <= 0 && d.z < 0)) return false;

    clampedObjectWorldPos = Apply(frame.GetLocalToWorld(), nearest);
    // The layer's rotation goes on the left because `orientation` is relative to the layer.
    clampedObjectWorldRot = frame.GetRotation() * orientation;
    posSplineLocal = engine::Vector2(d.x, d.y);
    objectSplineDist = spline->TFToDistance(tf);
    (void)objectWorldRot;
    return true;
}

// Merges the ranges of each model that loads, over all themes: -1 to 2 and -0.5 to 3 become -1 to
// 3. Empty paths and failed loads are passed over.
void TrackObjectLayerView::CalculateRangesForThemes(const std::vector<std::string>& models,
                                                    const std::vector<std::string>& themes, float& rangeMin,
                                                    float& rangeMax) {
    // Starting the wrong way round lets the first measured model replace both values.
    rangeMin = std::numeric_limits<float>::max();
    rangeMax = -std::numeric_limits<float>::max();
    bool loaded = false;
    const ResourceMan::ResMan* manager = ResourceMan::ResMan::Instance();
    for (const std::string& path : models) {
        if (path.empty() || manager == nullptr) continue;
        for (const std::string& theme : themes) {
            engine::Ref<engine::SceneObject> model = manager->LoadObjectWithTheme<engine::SceneObject>(theme, path);
            if (model.Get() == nullptr) continue;
            float lo = 0;
            float hi = 0;
            CalculateRangeAndOriginFromModel(model.Get(), lo, hi);
            rangeMin = std::min(rangeMin, lo);
            rangeMax = std::max(rangeMax, hi);
            loaded = true;
        }
    }
    // Without this the inverted start values would reach the data as a pooling range.
    if (!loaded) rangeMin = rangeMax = 0;
}

// Measures with the offset and rotation held in the data, or with none if there is no data.
void TrackObjectLayerView::CalculateRangeAndOriginFromModel(const engine::SceneObject* model, float& min, float& max) {
    TrackObjectData* objectData = data();
    const engine::Vector2 offset = objectData != nullptr ? objectData->splineOffsetPos() : engine::Vector2(0);
    const engine::Vector3 rotation = objectData != nullptr ? objectData->splineOffsetRot() : engine::Vector3(0);
    CalculateRangeAndOriginFromModel(model, engine::Vector3(offset.x, offset.y, 0),
                                     engine::Quaternions::Euler(rotation), engine::Vector3(1), min, max);
}

// Finds the stretch of z, the direction along the spline, that the model's meshes and box
// colliders cover once offset, turned and scaled. Both results are 0 for a null model or one with
// no geometry to measure.
void TrackObjectLayerView::CalculateRangeAndOriginFromModel(const engine::SceneObject* model,
                                                            const engine::Vector3& splineOffsetPos,
                                                            const engine::Quaternion& splineOffsetRot,
                                                            const engine::Vector3& scale, float& min, float& max) {
    min = std::numeric_limits<float>::max();
    max = -std::numeric_limits<float>::max();
    if (model != nullptr) {
        // Right to left: the root's own placement is cancelled, then the given offset is applied,
        // so the result is relative to the object's point on the spline.
        const engine::Matrix4 frame =
            engine::Matrices::TRS(splineOffsetPos, splineOffsetRot, scale) * model->GetTransform().GetWorldToLocal();
        std::vector<engine::MeshFilter*> meshes;
        model->GetComponentsInChildren(meshes, true);
        std::vector<engine::BoxCollider*> boxes;
        model->GetComponentsInChildren(boxes, true);
        for (const engine::Bounds& box :
             {SceneObject_Bounds::MeshBounds(meshes, frame), SceneObject_Bounds::ColliderBounds(boxes, frame)}) {
            if (box.Min().z > box.Max().z) continue;  // nothing held
            min = std::min(min, box.Min().z);
            max = std::max(max, box.Max().z);
        }
    }
    // Still inverted means no box contributed. This has to come before the widening below, which
    // would turn the start values into a seemingly valid range.
    if (min > max) {
        min = max = 0;
        return;
    }
    // The range is stretched to include the object's own point: a model from z = 2 to 5 yields 0
    // to 5.
    min = std::min(min, 0.0f);
    max = std::max(max, 0.0f);
}

void TrackObjectLayerView::RefreshName() {
    TrackObjectData* objectData = data();
    if (objectData == nullptr) return;
    // An object without a model is named after its collision template; with neither, only the
    // prefix and a space remain.
    const std::string& path = !objectData->modelTemplatePath().empty() ? objectData->modelTemplatePath()
                                                                       : objectData->collisionTemplatePath();
    GetSceneObject().SetName(GetLayerPrefixName() + " " +
                             (path.empty() ? std::string() : ResourceMan::ResMan::PrettyAssetName(path)));
}

// Gives "[Respawn]" for a respawn view without a group and "[A-Respawn]" in group "A".
std::string TrackObjectLayerView::GetLayerPrefixName() {
    TrackObjectData* objectData = data();
    if (objectData == nullptr || objectData->contiguousGroup().empty()) return "[" + GetTrackObjectTypeName() + "]";
    return "[" + objectData->contiguousGroup() + "-" + GetTrackObjectTypeName() + "]";
}

// Resolves the path in the layer's theme, so the same data can yield another model in another
// layer. Null without a layer or data, or when nothing loads.
engine::SceneObject* TrackObjectLayerView::GetModelTemplate() {
    TrackLayer* layer = parent();
    TrackObjectData* objectData = data();
    if (layer == nullptr || objectData == nullptr) return nullptr;
    return layer->LoadThemedTemplate<engine::SceneObject>(objectData->modelTemplatePath()).Get();
}

engine::SceneObject* TrackObjectLayerView::GetCollisionTemplate() {
    TrackLayer* layer = parent();
    TrackObjectData* objectData = data();
    if (layer == nullptr || objectData == nullptr) return nullptr;
    return layer->LoadThemedTemplate<engine::SceneObject>(objectData->collisionTemplatePath()).Get();
}

// A non-null result also proves that parent() and data() were found; GetPosition, GetRot and
// DrawPoolingRangeGizmos rely on this when they use them unchecked.
const IBakedSpline* TrackObjectLayerView::FindCachedLocalSpline() {
    TrackLayer* layer = parent();
    TrackObjectData* objectData = data();
    if (layer == nullptr || objectData == nullptr) return nullptr;
    return layer->FindCachedLocalSpline(objectData->splineName());
}

// World position at `tf`, moved sideways by the stored offset. Without a spline it is the object's
// current position, whatever `tf` is.
engine::Vector3 TrackObjectLayerView::GetPosition(float tf) {
    const IBakedSpline* spline = FindCachedLocalSpline();
    if (spline == nullptr) return GetTransform().GetPosition();
    const engine::Vector2 offset = data()->splineOffsetPos();
    // The offset is turned by the spline's orientation first, so it stays to the same side of the
    // line through bends.
    const engine::Vector3 local =
        spline->InterpolateFast(tf) + spline->GetOrientationFast(tf) * engine::Vector3(offset.x, offset.y, 0);
    return Apply(parent()->GetTransform().GetLocalToWorld(), local);
}

engine::Quaternion TrackObjectLayerView::GetRot(float tf) {
    const IBakedSpline* spline = FindCachedLocalSpline();
    if (spline == nullptr) return GetTransform().GetRotation();
    // The rightmost rotation acts first: the object's own turn, then the spline's orientation,
    // then the layer's. Another order would apply the authored angles about the wrong axes.
    return parent()->GetTransform().GetRotation() * spline->GetOrientationFast(tf) *
           engine::Quaternions::Euler(data()->splineOffsetRot());
}

// Starts from the object's own transform, not from the spline, and adds the data's total offset in
// the object's local space. The scale is fixed at 1, and without data the pose is the plain
// transform.
void TrackObjectLayerView::GetObjectPosition(engine::Vector3& pos, engine::Quaternion& rot, engine::Vector3& scale) {
    engine::Vector3 offset(0);
    engine::Quaternion turn = engine::Quaternions::kIdentity;
    if (TrackObjectData* objectData = data()) objectData->GetTotalSplineOffset(offset, turn);
    pos = Apply(GetTransform().GetLocalToWorld(), offset);
    rot = GetTransform().GetRotation() * turn;
    scale = engine::Vector3(1);
}

void TrackObjectLayerView::RefreshVisualisation() {
    // Comes first because building and drawing both go through parent(), which would otherwise
    // still reflect the earlier hierarchy.
    RefreshParent();
    // Clears the old meshes before building, since builders such as the placeholder's add one
    // model after another.
    DestroyVisualisation();
    BuildVisualisation();
    // An inactive object still gets its meshes built; it is only not drawn here.
    if (GetSceneObject().IsActiveInHierarchy() && parent() != nullptr && IsConfigActive()) DrawVisualisation();
}

void TrackObjectLayerView::BuildVisualisation() {
    if (parent() == nullptr) return;
    engine::SceneObject* shown = GetSceneObjectForVisualisation();
    // Meshes are stored relative to the shown object's root, so DrawVisualisation and DrawGizmos
    // can place them with the object's pose alone.
    if (shown != nullptr) visualiser.BuildSceneObject(*shown, shown->GetTransform().GetWorldToLocal());
}

void TrackObjectLayerView::DestroyVisualisation() {
    visualiser.DestroyMeshes();
}

void TrackObjectLayerView::DrawVisualisation() {
    TrackLayer* layer = parent();
    if (layer == nullptr || layer->refTrack() == nullptr) return;
    engine::Vector3 pos;
    engine::Quaternion rot;
    engine::Vector3 scale;
    GetObjectPosition(pos, rot, scale);
    visualiser.DrawMeshes(engine::Matrices::TRS(pos, rot, scale));
}

// Covers the conditions of the layer and its configuration; the global hide switch is tested in
// DrawGizmos instead.
bool TrackObjectLayerView::ShouldDrawGizmos() {
    TrackLayer* layer = parent();
    if (layer == nullptr || layer->refTrack() == nullptr || layer->hideGizmos) return false;
    return IsConfigActive();
}

void TrackObjectLayerView::DrawGizmos(bool selected) {
    if (*TrackSystemHelper::hideTrackGizmos) return;
    engine::Vector3 pos;
    engine::Quaternion rot;
    engine::Vector3 scale;
    GetObjectPosition(pos, rot, scale);
    const engine::Matrix4 placed = engine::Matrices::TRS(pos, rot, scale);
    glm::vec4 colour = kPreviewColour;
    // The alpha is 0 unless selected, but the gizmo call is made in both cases.
    colour.w = selected ? kSelectedPreviewAlpha : 0.0f;
    visualiser.DrawGizmos(colour, placed);
    // Collider outlines stand in for a missing model; an object whose model loads shows only its
    // preview meshes.
    if (GetModelTemplate() == nullptr) {
        if (engine::SceneObject* collision = GetCollisionTemplate()) DrawCollisionGizmos(placed, *collision);
    }
}

void TrackObjectLayerView::DrawCollisionGizmos(const engine::Matrix4& gizmoTransform,
                                               const engine::SceneObject& sourceObject) {
    // Takes a world position in the template to its root's space and from there to the drawn pose.
    // Each collider's own matrix is multiplied on the right, because its centre and size are in
    // the collider's local space.
    const engine::Matrix4 toSource = gizmoTransform * sourceObject.GetTransform().GetWorldToLocal();
    engine::Gizmos::SetColor(kColliderColour);
    std::vector<engine::BoxCollider*> boxes;
    sourceObject.GetComponentsInChildren(boxes, true);
    for (const engine::BoxCollider* box : boxes) {
        DrawBox(toSource * box->GetTransform().GetLocalToWorld(), box->GetCenter(), box->GetSize());
    }
    std::vector<engine::SphereCollider*> spheres;
    sourceObject.GetComponentsInChildren(spheres, true);
    for (const engine::SphereCollider* sphere : spheres) {
        const engine::Matrix4 m = toSource * sphere->GetTransform().GetLocalToWorld();
        engine::Gizmos::DrawWireSphere(Apply(m, sphere->GetCenter()), sphere->GetRadius());
    }
}

// Marks both ends of the stored range on the spline. The range is relative to the object: at
// distance 20 with a range of -1 to 3, the marks appear at 19 and 23.
void TrackObjectLayerView::DrawPoolingRangeGizmos() {
    const IBakedSpline* spline = FindCachedLocalSpline();
    TrackObjectData* objectData = data();
    if (spline == nullptr || objectData == nullptr) return;
    const engine::Matrix4 toWorld = parent()->GetTransform().GetLocalToWorld();
    engine::Gizmos::SetColor(kPoolingRangeColour);
    for (float end : {objectData->poolingRangeMin(), objectData->poolingRangeMax()}) {
        const float tf = spline->DistanceToTF(objectData->layerSplineDist() + end);
        const engine::Matrix4 at = toWorld * engine::Matrices::TRS(spline->InterpolateFast(tf),
                                                                   spline->GetOrientationFast(tf), engine::Vector3(1));
        // The height is 0, so the box collapses to a flat square in the spline frame's x and z.
        DrawBox(at, engine::Vector3(0), engine::Vector3(kPoolingRangeSquare, 0, kPoolingRangeSquare));
    }
}

}  // namespace game
