#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "trackobjects/base/TrackObjectData.h"

namespace game {

class IBakedSpline;

/// Pickups along the arc the player flies when jumping at this point of the track. The arc is simulated from the
/// player's jump at the speed expected there, spread evenly and laid onto the spline so that `origin` of it lies
/// before the object's position. The coin jump ends in a rationed special pickup.
class JumpPathData final : public TrackObjectData {
    DESCRIBED(JumpPathData);

public:
    enum class eJumpType : int32_t { Standard = 0, BoostJump = 1, SkyJump = 2 };

    static constexpr float kMaxEndTf = 0.95f;
    static constexpr float kMaxAngleDegrees = 80;
    /// Points at a coin jump's end kept from its ordinary pickups: an empty gap, then the special pickup.
    static constexpr int32_t kPlaceholderEndReserve = 2;
    static constexpr int32_t kPlaceholderEndPos = 0;
    static constexpr float kBoostJumpColliderLength = 0;
    static constexpr float kMaxStandardJumpLength = 50;
    static constexpr float kMaxBoostJumpLength = 250;
    static constexpr float kMaxSkyJumpLength = 100;
    static constexpr std::array<float, 3> kMaxJumpLengths{kMaxStandardJumpLength, kMaxBoostJumpLength,
                                                          kMaxSkyJumpLength};
    /// Within this of a segment's end a candidate still falls in it, metres.
    static constexpr float kSegmentTolerance = 0.001f;
    /// How far along a segment the look-ahead of an oriented pickup lies.
    static constexpr float kLookAhead = 0.1f;

    /// Fraction of the arc's length before the object's position.
    float origin = 0.5f;
    float itemSpacing = 2;  // metres
    /// Sideways offset over the arc, at the normalised segment index; none without keys.
    engine::AnimationCurve offsetCurveX;
    bool orientatePickups = false;
    /// Fractions of the arc that carry pickups; the end is capped at `kMaxEndTf`.
    float startTf = 0;
    float endTf = 1;
    /// Special pickup models that may end a coin jump, rationed per run and per day.
    std::vector<std::string> placeholderPickups;
    std::string fallbackPlaceholderPickup;

    eJumpType jumpType() const { return m_JumpType; }
    void jumpType(eJumpType type) { m_JumpType = type; }

    float poolingRangeMin() const override { return -origin * MaxJumpLength(); }
    float poolingRangeMax() const override { return (1 - origin) * MaxJumpLength(); }
    void SetPoolingRangeMin(float) override {}
    void SetPoolingRangeMax(float) override {}
    eTrackObjectSkyMode skyMode() const override {
        return m_JumpType == eJumpType::SkyJump ? eTrackObjectSkyMode::SkyComplete : eTrackObjectSkyMode::Floor;
    }
    bool visibleDuringBoost() const override { return m_JumpType == eJumpType::SkyJump; }
    bool destroyOnBoostEnd() const override { return false; }

    void AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float viewableDistance) override;
    void MirrorAboutSpline() override;
    /// A standard or sky arc needs a model.
    void RunValidation() override;

    /// The longest arc of the kind, metres.
    float MaxJumpLength() const;
    /// Pickups on an arc of `length`: the spacings rounded half to even, made odd.
    int32_t CalcItemCount(float length) const;
    /// Adds `delta` to the count of `path`, creating it at `delta`.
    static void AddRequirement(engine::OrderedMap<std::string, int32_t>& counts, const std::string& path,
                               int32_t delta);

    /// The player's jump sampled at equal time steps, local (0, y, z) from take-off to landing.
    std::vector<engine::Vector3> SampleJump(float forwardVelocity) const;
    /// The pickups' local positions and rotations along the arc jumped at `forwardVelocity`.
    void CalcLocalJumpPositions(std::vector<engine::Vector3>& positions, std::vector<engine::Quaternion>& rotations,
                                float forwardVelocity) const;
    /// The same over given jump samples.
    void CalcLocalJumpPositions(const std::vector<engine::Vector3>& samples, std::vector<engine::Vector3>& positions,
                                std::vector<engine::Quaternion>& rotations) const;
    /// The arc laid onto `spline`: points within [0, maximum) along it move to world space, the rest stay local.
    void CalcSplineJumpPositions(std::vector<engine::Vector3>& positions, std::vector<engine::Quaternion>& rotations,
                                 float forwardVelocity, const IBakedSpline& spline, float offset, float maximum,
                                 float scale) const;

private:
    float OffsetX(float segment, int32_t segmentCount) const;

    eJumpType m_JumpType = eJumpType::Standard;
};

}  // namespace game
