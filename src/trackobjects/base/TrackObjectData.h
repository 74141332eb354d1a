#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/validation/ValidationUtility.h"
#include "engine/log/Log.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "trackobjects/ITrackObjectData.h"
#include "trackobjects/base/TrackObjectEnums.h"

namespace game {

class TrackBase;
enum class ePickups : int32_t;

/// The authored data shared by most kinds of track object: where it sits on its piece's spline, how far along the
/// track it reaches, which templates its view loads, and when a running power shows or hides it.
class TrackObjectData : public engine::Component, public ITrackObjectData, public ValidationUtility::IValidatable {
    DESCRIBED(TrackObjectData);

public:
    /// Shows or hides the object while a power of some upgrade range runs.
    struct PickupBehaviour {
        DESCRIBED_RECORD(PickupBehaviour);

    public:
        eTrackObjectPickup pickup = eTrackObjectPickup::Magnet;
        int32_t minUpgrade = 0;
        int32_t maxUpgrade = 0;
        eTrackObjectBehaviour behaviour = eTrackObjectBehaviour::Hide;
        /// Counts only while the player is on the object's own piece.
        bool limitToSameTrack = false;
    };

    /// Every decoration level; what a stored mask of 0 means.
    static constexpr uint32_t kAllQualities = 2147483647u;
    /// The tilt step between the two samples that give the pipe's slope, metres.
    static constexpr float kPipeSlopeStep = 0.1f;

    /// A subscription to one pickup kind's state changes.
    struct PickupDelegate {
        ePickups kind;
        uint64_t id = 0;
    };
    using PickupHandler = std::function<void(ePickups, bool)>;

    /// The pickup kind of each track-object power; `CoinMultiplier` has none.
    static const std::array<std::pair<eTrackObjectPickup, ePickups>, 7>& trackPickupMap();
    /// The pickup kind of `kind`, or `ePickups::None` when it has none.
    static ePickups ConvertToPickup(eTrackObjectPickup kind);
    /// Not `ePickups::None`.
    static bool IsPickupKind(ePickups kind);

    std::vector<PickupBehaviour> pickupBehaviour;

    // ITrackObjectData
    engine::SceneObject& GetDataObject() const final { return GetSceneObject(); }
    uint32_t& activeConfigs() final { return m_ActiveConfigs; }
    DecorationLevelFlags& activeQualityFlags() final { return m_ActiveQualities; }
    float chance() const final { return m_Chance; }
    const std::string& contiguousGroup() const final { return m_ContiguousGroup; }
    void contiguousGroup(std::string_view group) { m_ContiguousGroup = group; }
    const std::string& splineName() const final { return m_SplineName; }
    void splineName(std::string_view name) { m_SplineName = name; }
    float layerSplineDist() const final { return m_LayerSplineDist; }
    void layerSplineDist(float distance) { m_LayerSplineDist = distance; }
    bool indestructable() const final { return m_Indestructable; }
    std::string_view ViewType() const override;

    eTrackObjectSkyMode skyMode() const override { return eTrackObjectSkyMode::Floor; }
    bool visibleDuringBoost() const override { return true; }
    bool destroyOnBoostEnd() const override { return true; }
    float poolingRangeMin() const override { return m_PoolingRangeMin; }
    float poolingRangeMax() const override { return m_PoolingRangeMax; }
    /// Written by the authoring tools from the model's bounds; kinds whose range is computed ignore it.
    virtual void SetPoolingRangeMin(float value) { m_PoolingRangeMin = value; }
    virtual void SetPoolingRangeMax(float value) { m_PoolingRangeMax = value; }

    const std::string& modelTemplatePath() const { return m_ModelTemplatePath; }
    void modelTemplatePath(std::string_view path) { m_ModelTemplatePath = path; }
    const std::string& collisionTemplatePath() const { return m_CollisionTemplatePath; }
    void collisionTemplatePath(std::string_view path) { m_CollisionTemplatePath = path; }
    /// x: sideways from the spline; y: height above it.
    const engine::Vector2& splineOffsetPos() const { return m_SplineOffsetPos; }
    void splineOffsetPos(const engine::Vector2& offset) { m_SplineOffsetPos = offset; }
    /// Euler degrees in the spline's frame.
    const engine::Vector3& splineOffsetRot() const { return m_SplineOffsetRot; }
    void splineOffsetRot(const engine::Vector3& rotation) { m_SplineOffsetRot = rotation; }
    bool usePipeBend() const { return m_UsePipeBend; }
    void usePipeBend(bool use) { m_UsePipeBend = use; }
    void indestructable(bool value) { m_Indestructable = value; }

    /// The object's offset from its spline point, in the spline's frame.
    virtual void GetTotalSplineOffset(engine::Vector3& position, engine::Quaternion& rotation) const;
    /// Where a sideways offset `x` lies on the half-pipe's cross-section, and the roll there.
    static void GetPipeOffset(float x, engine::Vector3& position, engine::Quaternion& rotation);
    /// The same over a given profile: `curve(tilt)` is the cross-section's point at a sideways tilt.
    template <class Curve>
    static void GetPipeOffset(float x, float tiltMax, const Curve& curve, engine::Vector3& position,
                              engine::Quaternion& rotation);

    /// One model and one collision instance, for each path that is set.
    void AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float viewableDistance) override;
    /// Adds `delta` to the count of `path`, creating it at `delta`.
    static void AddAssetRequirement(engine::OrderedMap<std::string, int32_t>& counts, std::string_view path,
                                    int32_t delta);
    void AddObjectTypeRequirements(engine::OrderedMap<std::string, int32_t>& counts,
                                   const std::vector<TrackLayerCache*>& fits) override {}

    /// Show or Hide under the running powers; `parentTrack` is the piece instance the object is placed on.
    eTrackObjectBehaviour EvaluateBehaviours(const TrackBase* parentTrack) const;
    /// The rules over explicit state: `currentTrack` is the piece under the player, `isEnabled(kind)` tells
    /// whether that pickup's power runs and `upgradeOf(kind)` gives its upgrade level. A rule naming a power
    /// without a pickup kind is logged and skipped.
    template <class IsEnabled, class UpgradeOf>
    static eTrackObjectBehaviour EvaluateBehaviours(const std::vector<PickupBehaviour>& rules,
                                                    const TrackBase* parentTrack, const TrackBase* currentTrack,
                                                    const IsEnabled& isEnabled, const UpgradeOf& upgradeOf);

    /// Subscribes `handler` to the state changes of the pickup kind of every rule; nothing without a manager.
    std::vector<PickupDelegate> AddPickupDelegateForBehaviours(const PickupHandler& handler) const;
    /// Unsubscribes them; nothing once the pickup manager is gone.
    static void RemovePickupDelegateForBehaviours(std::vector<PickupDelegate>& delegates);

    /// Authoring: the mirror image about the spline, templates included where a mirrored path exists.
    void MirrorAboutSpline() override;
    /// The base checks nothing.
    void RunValidation() override {}

    void OnAfterLoad();

private:
    /// The roll about the forward axis that turns the world's right axis onto `slope`.
    static engine::Quaternion RollAlong(const engine::Vector3& slope);

    uint32_t m_ActiveConfigs = kNewObjectConfigs;
    DecorationLevelFlags m_ActiveQualities = static_cast<DecorationLevelFlags>(kNewObjectConfigs);
    std::string m_ContiguousGroup;
    float m_Chance = 1;
    bool m_Indestructable = false;
    std::string m_ModelTemplatePath;
    std::string m_CollisionTemplatePath;
    std::string m_SplineName;
    float m_LayerSplineDist = 0;
    float m_PoolingRangeMin = 0;
    float m_PoolingRangeMax = 0;
    engine::Vector2 m_SplineOffsetPos{0, 0};
    engine::Vector3 m_SplineOffsetRot{0, 0, 0};
    bool m_UsePipeBend = false;
};

template <class Curve>
void TrackObjectData::GetPipeOffset(float x, float tiltMax, const Curve& curve, engine::Vector3& position,
                                    engine::Quaternion& rotation) {
    if (x > tiltMax) x = tiltMax;
    if (x < -tiltMax) x = -tiltMax;
    engine::Vector3 a;
    engine::Vector3 b;
    if (x + kPipeSlopeStep < tiltMax) {
        a = curve(x);
        b = curve(x + kPipeSlopeStep);
        position = a;
    } else {
        a = curve(x - kPipeSlopeStep);
        b = curve(x);
        position = b;
    }
    rotation = RollAlong(b - a);
}

template <class IsEnabled, class UpgradeOf>
eTrackObjectBehaviour TrackObjectData::EvaluateBehaviours(const std::vector<PickupBehaviour>& rules,
                                                          const TrackBase* parentTrack, const TrackBase* currentTrack,
                                                          const IsEnabled& isEnabled, const UpgradeOf& upgradeOf) {
    if (rules.empty()) return eTrackObjectBehaviour::Show;
    const eTrackObjectBehaviour fallback = Opposite(rules.front().behaviour);
    for (const PickupBehaviour& rule : rules) {
        const ePickups kind = ConvertToPickup(rule.pickup);
        if (!IsPickupKind(kind)) {
            engine::Log::Error("[TrackObjectData] No pickup kind for rule pickup {}; the rule is skipped",
                               static_cast<int32_t>(rule.pickup));
            continue;
        }
        if (rule.limitToSameTrack && currentTrack != parentTrack) continue;
        const int32_t level = upgradeOf(kind);
        if (level < rule.minUpgrade || level > rule.maxUpgrade) continue;
        return isEnabled(kind) ? rule.behaviour : Opposite(rule.behaviour);
    }
    return fallback;
}

}  // namespace game
