#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/preview/MeshVisualiser.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "trackobjects/authoring/ITrackObjectLayerView.h"
#include "trackobjects/scatter/ScatterSplineData.h"

namespace game {

/// The authoring view of a scatter: snaps it onto its spline, measures the model's bounds in `themeForBounds` and
/// previews a stable scatter drawn from `seed`.
class ScatterSplineLayerView final : public engine::Component, public ITrackObjectLayerView {
    DESCRIBED(ScatterSplineLayerView);

public:
    TrackLayer* parent() override;
    engine::Component& viewComponent() override { return *this; }
    bool enabled() const override { return IsEnabled(); }
    engine::SceneObject& sceneObject() const override { return GetSceneObject(); }
    void SetData(ITrackObjectData* data) override;
    void RefreshAll(bool includeVisualisation) override;
    void CalculateRangeAndOriginFromModel(const engine::SceneObject* model, float& min, float& max) override;

    void OnFrame() override;
    void OnDestroyed() override;

    ScatterSplineData* data();
    void RefreshParent();
    void RefreshName();
    void RefreshData();
    void RefreshVisualisation();
    void DrawGizmos(bool selected);
    bool IsConfigActive();
    int32_t instances() const { return m_Instances; }

    /// The theme in which the model is loaded to measure it.
    std::string themeForBounds;
    bool allowCustomName = false;
    /// Seed of the preview scatter, so it stays put between refreshes.
    int32_t seed = 0;
    MeshVisualiser visualiser;

private:
    struct Preview {
        std::array<engine::Vector3, ScatterSplineData::kMaxObjects> positions;
        std::array<engine::Quaternion, ScatterSplineData::kMaxObjects> rotations;
        std::array<engine::Vector3, ScatterSplineData::kMaxObjects> localScales;
        std::array<float, ScatterSplineData::kMaxObjects> distances;
    };

    engine::Ref<ScatterSplineData> m_Data;
    std::unique_ptr<Preview> m_Preview;
    int32_t m_Instances = 0;
    engine::Ref<TrackLayer> m_Parent;
};

}  // namespace game
