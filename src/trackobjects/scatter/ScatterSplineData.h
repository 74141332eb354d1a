#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Random.h"
#include "engine/scene/Component.h"
#include "trackobjects/ITrackObjectData.h"

namespace game {

class IBakedSpline;

/// Copies of one decoration model strewn along a spline of the piece, each with a random scale, offset and
/// rotation, packed one after another with a random gap.
class ScatterSplineData final : public engine::Component, public ITrackObjectData {
    DESCRIBED(ScatterSplineData);

public:
    static constexpr int32_t kMaxObjects = 1024;
    static constexpr float kMaxObjectPerMeterApprox = 0.25f;
    static constexpr float kMinScale = 0.05f;
    /// Placements after which a scatter gives up as endless.
    static constexpr int32_t kLoopBreakout = 10001;

    /// Sideways and vertical offset of the followed line from the spline, metres.
    engine::Vector2 splineOffsetPos{0, 0};
    std::string modelPath;
    /// The model's bounds in its own space, stored by the authoring view.
    engine::Bounds modelBounds;
    engine::Vector3 objBoundsScale{1, 1, 1};
    float repeatLength = 5;  // metres after each object
    float repeatRange = 0;   // metres of random extra gap before each object
    engine::Vector2 positionOffset{0, 0};
    engine::Vector2 positionRange{0, 0};
    engine::Vector3 rotationOffset{0, 0, 0};  // degrees
    engine::Vector3 rotationRange{0, 0, 0};   // degrees
    bool useNonUniformScale = false;
    engine::Vector3 nonUniformScale{1, 1, 1};
    engine::Vector3 nonUniformScaleRange{1, 1, 1};
    float uniformScale = 1;
    float uniformScaleRange = 1;
    /// Authored; the run does not consult it.
    int32_t occludedByLayers = 0;

    // ITrackObjectData
    engine::SceneObject& GetDataObject() const override { return GetSceneObject(); }
    uint32_t& activeConfigs() override { return m_ActiveConfigs; }
    DecorationLevelFlags& activeQualityFlags() override { return m_ActiveQualityFlags; }
    float chance() const override { return m_Chance; }
    bool indestructable() const override { return m_Indestructable; }
    eTrackObjectSkyMode skyMode() const override { return m_SkyMode; }
    const std::string& contiguousGroup() const override;
    const std::string& splineName() const override { return m_SplineName; }
    void splineName(std::string_view name) { m_SplineName = name; }
    /// Always 0: the scatter covers its whole spline.
    float layerSplineDist() const override { return 0; }
    void layerSplineDist(float distance) { m_LayerSplineDist = distance; }
    /// Unbounded: the view lives as long as its node.
    float poolingRangeMin() const override;
    float poolingRangeMax() const override;
    bool visibleDuringBoost() const override { return true; }
    bool destroyOnBoostEnd() const override { return false; }
    /// Reserves nothing: scatter models come from plain objects of the same path.
    void AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float viewableDistance) override;
    std::string_view ViewType() const override;
    void MirrorAboutSpline() override;

    /// The line the scatter follows: the guide, or a parallel copy at `splineOffsetPos`.
    std::shared_ptr<IBakedSpline> GetOffsetSpline(const std::shared_ptr<IBakedSpline>& guide) const;
    /// Placements from `start` over `length` metres of `spline`, drawn from `random`; returns their count.
    int32_t ScatterAlongSpline(engine::Vector3* positions, engine::Quaternion* rotations, engine::Vector3* scales,
                               float* distances, const IBakedSpline& spline, float start, float length,
                               engine::Random& random) const;

private:
    std::string m_SplineName;
    uint32_t m_ActiveConfigs = kNewObjectConfigs;
    DecorationLevelFlags m_ActiveQualityFlags = static_cast<DecorationLevelFlags>(0);
    float m_Chance = 0;
    bool m_Indestructable = false;
    eTrackObjectSkyMode m_SkyMode = eTrackObjectSkyMode::Floor;
    float m_LayerSplineDist = 0;
};

}  // namespace game
