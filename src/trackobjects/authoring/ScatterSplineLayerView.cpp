/*
 * Ties a scatter to its spline and previews the objects it would place. RefreshData writes the
 * snapped offset, the distance and the measured bounds into the data. RefreshVisualisation then
 * scatters along the spline into the m_Preview buffers, and m_Instances says how many leading
 * entries are valid. DrawGizmos reuses those poses and the visualiser's meshes without scattering
 * again, so it shows the state of the last refresh.
 */
#include "trackobjects/authoring/ScatterSplineLayerView.h"

#include "core/geometry/SceneObject_Bounds.h"
#include "engine/log/Log.h"
#include "engine/math/Matrices.h"
#include "engine/math/Quaternions.h"
#include "engine/render/Gizmos.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/deform/DeformToSpline.h"
#include "spline/resources/ResMan.h"
#include "track/layer/TrackLayer.h"
#include "track/system/TrackSystemHelper.h"
#include "trackobjects/authoring/TrackObjectLayerView.h"

namespace game {

DESCRIBE(ScatterSplineLayerView, LayerViewComponent) {
    FIELD(m_Data);
    FIELD(themeForBounds);
    FIELD(allowCustomName);
    FIELD(seed);
}

// Data of another type fails the cast, so the reference is then made from null.
void ScatterSplineLayerView::SetData(ITrackObjectData* data) {
    m_Data = engine::Ref<ScatterSplineData>(dynamic_cast<ScatterSplineData*>(data));
}

ScatterSplineData* ScatterSplineLayerView::data() {
    return FindData(m_Data);
}

void ScatterSplineLayerView::OnDestroyed() {
    visualiser.DestroyMeshes();
}

void ScatterSplineLayerView::RefreshName() {
    ScatterSplineData* scatter = data();
    if (allowCustomName || scatter == nullptr) return;
    GetSceneObject().SetName("Scatter: " + (scatter->modelPath.empty()
                                                ? std::string()
                                                : ResourceMan::ResMan::PrettyAssetName(scatter->modelPath)));
}

void ScatterSplineLayerView::RefreshData() {
    ScatterSplineData* scatter = data();
    if (scatter == nullptr) return;
    engine::Vector2 offset;
    float distance = 0;
    if (SnapOntoSpline(scatter->splineName(), offset, distance)) {
        // The lock protects only the sideways offset; the distance along the spline follows the
        // object either way.
        if (!TrackObjectLayerView::lockSplineOffsets()) scatter->splineOffsetPos = offset;
        scatter->layerSplineDist(distance);
    }
    if (parent() != nullptr) GetTransform().SetLocalScale(engine::Vector3(1));
    // Without a theme the bounds already stored are kept, as they also are when the load below
    // fails.
    if (themeForBounds.empty()) return;
    ResourceMan::ResMan* manager = ResourceMan::ResMan::Instance();
    ResourceMan::AssetHandle<engine::SceneObject> model;
    if (manager != nullptr)
        model = manager->LoadObjectWithTheme<engine::SceneObject>(themeForBounds, scatter->modelPath);
    if (model.Get() == nullptr) {
        engine::Log::Error(
            "[TrackBuilder] Could not load model in theme in order to calculate and store model bounds. Change "
            "ThemeForBounds or ModelPath. model:{} theme:{}",
            scatter->modelPath, themeForBounds);
        return;
    }
    std::vector<engine::MeshFilter*> meshes;
    model->GetComponentsInChildren(meshes, true);
    // Measured relative to the model's root, so the template's own placement does not shift the
    // bounds.
    scatter->modelBounds = SceneObject_Bounds::MeshBounds(meshes, model->GetTransform().GetWorldToLocal());
}

void ScatterSplineLayerView::RefreshVisualisation() {
    visualiser.DestroyMeshes();
    // Zeroed ahead of the early returns, so DrawGizmos cannot loop over poses left from an earlier
    // refresh.
    m_Instances = 0;
    ScatterSplineData* scatter = data();
    TrackLayer* layer = parent();
    if (scatter == nullptr || layer == nullptr) return;
    const IBakedSpline* guide = layer->FindCachedLocalSpline(scatter->splineName());
    if (guide == nullptr) return;
    // Allocated on first need and reused by later refreshes; DrawGizmos takes a null here to mean
    // that nothing has been previewed yet.
    if (m_Preview == nullptr) m_Preview = std::make_unique<Preview>();
    std::shared_ptr<IBakedSpline> line;
    // A zero offset uses the guide itself and saves the deformation. Otherwise `line` owns the
    // shifted copy and has to outlive `along`, which merely refers to it.
    if (scatter->splineOffsetPos != engine::Vector2(0, 0)) {
        line = DeformToSpline::DeformSplineToSpline(*guide, guide->ControlPointCount(), guide->Granularity(),
                                                    scatter->splineOffsetPos, 0, 1);
    }
    const IBakedSpline& along = line != nullptr ? *line : *guide;
    // Built anew on each refresh so that the sequence restarts from the seed; a generator kept
    // between refreshes would move the objects every time.
    engine::Random random(static_cast<uint32_t>(seed));
    Preview& p = *m_Preview;
    m_Instances = scatter->ScatterAlongSpline(p.positions.data(), p.rotations.data(), p.localScales.data(),
                                              p.distances.data(), along, 0, along.Length(), random);
    ResourceMan::ResMan* manager = ResourceMan::ResMan::Instance();
    if (manager == nullptr || scatter->modelPath.empty()) return;
    auto model = layer->LoadThemedTemplate<engine::SceneObject>(scatter->modelPath);
    if (model.Get() == nullptr) return;
    visualiser.BuildSceneObject(*model, model->GetTransform().GetWorldToLocal());
    // Tested after the meshes are built, so DrawGizmos has them even when nothing is drawn here.
    if (!GetSceneObject().IsActiveInHierarchy() || !IsConfigActive()) return;
    // The scattered poses are in the layer's space, since the guide is the layer's local spline;
    // this carries them into the world.
    const engine::Matrix4 toWorld = layer->GetTransform().GetLocalToWorld();
    for (int32_t i = 0; i < m_Instances; ++i) {
        const auto k = static_cast<size_t>(i);
        visualiser.DrawMeshes(toWorld * engine::Matrices::TRS(p.positions[k], p.rotations[k], p.localScales[k]));
    }
}

void ScatterSplineLayerView::DrawGizmos(bool selected) {
    TrackLayer* layer = parent();
    if (*TrackSystemHelper::hideTrackGizmos || layer == nullptr || layer->hideGizmos || layer->refTrack() == nullptr ||
        !IsConfigActive() || m_Preview == nullptr) {
        return;
    }
    const engine::Matrix4 toWorld = layer->GetTransform().GetLocalToWorld();
    const glm::vec4 colour{0, 0, 1, selected ? 0.1f : 0.0f};
    for (int32_t i = 0; i < m_Instances; ++i) {
        const auto k = static_cast<size_t>(i);
        visualiser.DrawGizmos(colour, toWorld * engine::Matrices::TRS(m_Preview->positions[k], m_Preview->rotations[k],
                                                                      m_Preview->localScales[k]));
    }
}

// Hands the scatter's own offset and rotation to the shared measurement. Without data both are
// zero, and the model is measured as it stands.
void ScatterSplineLayerView::CalculateRangeAndOriginFromModel(const engine::SceneObject* model, float& min,
                                                              float& max) {
    ScatterSplineData* scatter = data();
    const engine::Vector2 offset = scatter != nullptr ? scatter->splineOffsetPos : engine::Vector2(0);
    const engine::Vector3 rotation = scatter != nullptr ? scatter->rotationOffset : engine::Vector3(0);
    TrackObjectLayerView::CalculateRangeAndOriginFromModel(model, engine::Vector3(offset.x, offset.y, 0),
                                                           engine::Quaternions::Euler(rotation), engine::Vector3(1),
                                                           min, max);
}

}  // namespace game
