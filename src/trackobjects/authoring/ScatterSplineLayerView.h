#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/preview/MeshVisualiser.h"
#include "engine/scene/Ref.h"
#include "trackobjects/authoring/LayerViewComponent.h"
#include "trackobjects/scatter/ScatterSplineData.h"

namespace game {

/// The authoring view of a scatter: snaps it onto its spline, measures the model's bounds in `themeForBounds` and
/// previews a stable scatter drawn from `seed`.
class ScatterSplineLayerView final : public LayerViewComponent {
    DESCRIBED(ScatterSplineLayerView);

public:
    void SetData(ITrackObjectData* data) override;
    void CalculateRangeAndOriginFromModel(const engine::SceneObject* model, float& min, float& max) override;

    void OnDestroyed() override;

    ScatterSplineData* data();
    void RefreshName() override;
    void RefreshData() override;
    void RefreshVisualisation() override;
    void DrawGizmos(bool selected);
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

    ITrackObjectData* layerData() override { return data(); }

    engine::Ref<ScatterSplineData> m_Data;
    std::unique_ptr<Preview> m_Preview;
    int32_t m_Instances = 0;
};

}  // namespace game
