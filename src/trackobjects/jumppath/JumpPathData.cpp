#include "trackobjects/jumppath/JumpPathData.h"

#include <algorithm>
#include <cmath>

#include "core/curves/AnimationCurveExtensions.h"
#include "core/validation/ValidationException.h"
#include "engine/math/Quaternions.h"
#include "engine/reflect/Enum.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"
#include "spline/baked/IBakedSpline.h"
#include "trackobjects/base/RunReadings.h"

namespace game {

DESCRIBE_ENUM(JumpPathData::eJumpType, Standard, BoostJump, SkyJump);

DESCRIBE(JumpPathData, TrackObjectData) {
    FIELD(origin);
    FIELD(itemSpacing);
    FIELD(offsetCurveX);
    FIELD(orientatePickups);
    // Described as "_jumpType" and not under the member's name, so data must use that spelling.
    FIELD_AS(m_JumpType, "_jumpType");
    FIELD(startTf);
    FIELD(endTf);
    FIELD(placeholderPickups);
    FIELD(fallbackPlaceholderPickup);
}

namespace {

/// The relative turn between neighbouring pickups beyond which the earlier heading is kept: 1 - 80/360.
constexpr float kMaxTurnScalar = 1 - JumpPathData::kMaxAngleDegrees / 360;

// Without a player (authoring tools, tests) a ballistic arc per kind stands in for the player's own prediction.
constexpr float kJumpTimeStep = 1.0f / 30;
// Flight lasts 2 * upSpeed / gravity and peaks at upSpeed² / (2 * gravity). The standard jump
// gives 0.625 s and about 1.56 m, the coin jump 4 s and 26 m.
struct Ballistic {
    float upSpeed;  // metres per second
    float gravity;  // metres per second squared
};
constexpr Ballistic kStandardJump{10, 32};
constexpr Ballistic kCoinJump{26, 13};
constexpr float kSkyArcHeight = 2;  // metres

}  // namespace

// The sky jump has no fixed limit, as its length follows from speed and duration. The other types
// index the table by enum value, so the order of both must match.
float JumpPathData::MaxJumpLength() const {
    if (m_JumpType == eJumpType::SkyJump) return RunReadings::RocketBoostSpeed() * RunReadings::SkyCoinsJumpDuration();
    return kMaxJumpLengths[static_cast<size_t>(m_JumpType)];
}

// The count is made odd so that one pickup sits in the middle of the row. With spacing 2, length
// 10 gives 5, while length 12 gives 6 and is raised to 7. Length 0 gives 1.
int32_t JumpPathData::CalcItemCount(float length) const {
    auto count = static_cast<int32_t>(std::nearbyint(length / itemSpacing));
    if (count % 2 == 0) ++count;
    return count;
}

void JumpPathData::AddRequirement(engine::OrderedMap<std::string, int32_t>& counts, const std::string& path,
                                  int32_t delta) {
    AddAssetRequirement(counts, path, delta);
}

void JumpPathData::AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float) {
    const std::vector<engine::Vector3> samples = SampleJump(RunReadings::MaxVelocity());
    const int32_t items = CalcItemCount(samples.empty() ? 0 : samples.back().z);
    if (m_JumpType == eJumpType::BoostJump) {
        // A boost jump's pickups come from the upgrade levels, and several levels may offer the
        // same path. Each path is counted once, with a full row, since any one of them could fill
        // the whole jump.
        std::vector<std::string> seen;
        if (const PickupManager* pickups = PickupManager::GetInstanceOrTemplate().Get()) {
            for (const PickupManager::CoinJumpUpgrade& level : pickups->m_CoinJumpUpgrades) {
                for (const PickupManager::CoinJumpPickup& choice : level.m_Pickups) {
                    if (std::find(seen.begin(), seen.end(), choice.m_PickupPath) != seen.end()) continue;
                    seen.push_back(choice.m_PickupPath);
                    AddRequirement(counts, choice.m_PickupPath, items);
                }
            }
        }
    } else {
        AddRequirement(counts, modelTemplatePath(), items);
    }
    for (const std::string& path : placeholderPickups) AddRequirement(counts, path, 1);
    if (!fallbackPlaceholderPickup.empty()) AddRequirement(counts, fallbackPlaceholderPickup, 1);
}

void JumpPathData::MirrorAboutSpline() {
    TrackObjectData::MirrorAboutSpline();
    // The sideways curve has to turn over with the placement, or the row would still bend to the
    // old side.
    offsetCurveX = AnimationCurveExtensions::MirrorY(offsetCurveX);
}

void JumpPathData::RunValidation() {
    TrackObjectData::RunValidation();
    // A boost jump is exempt because its pickups come from PickupManager and not from the model
    // path.
    if (m_JumpType != eJumpType::BoostJump && modelTemplatePath().empty()) {
        throw ValidationException("Jump path's model path has not been set", &GetSceneObject());
    }
}

std::vector<engine::Vector3> JumpPathData::SampleJump(float forwardVelocity) const {
    if (const VrokController* player = VrokController::GetInstanceOrTemplate().Get()) {
        float maxHeight = 0;
        // The jump type is cast by number, so the two enums must keep the same order. The height
        // output is not used here.
        return player->CalculateApproxLocalJumpPositions(player->m_JumpCurveSampleTimestep(), forwardVelocity,
                                                         static_cast<VrokController::eJumpType>(m_JumpType), true,
                                                         maxHeight);
    }
    std::vector<engine::Vector3> samples;
    if (m_JumpType == eJumpType::SkyJump) {
        const float duration = RunReadings::SkyCoinsJumpDuration();
        for (float t = 0; t < duration; t += kJumpTimeStep) {
            samples.emplace_back(0, kSkyArcHeight * std::sin(t / duration * 3.14159265f), forwardVelocity * t);
        }
        // The loop stops short of the full duration, so the landing point is added exactly;
        // callers read the jump's length from the last sample's z.
        samples.emplace_back(0, 0, forwardVelocity * duration);
        return samples;
    }
    const Ballistic arc = m_JumpType == eJumpType::BoostJump ? kCoinJump : kStandardJump;
    const float flight = 2 * arc.upSpeed / arc.gravity;
    // A standard jump of 0.625 s at 30 steps per second gives 19 samples here, and the landing
    // point makes 20. At forward speed 20 it is 12.5 long.
    for (float t = 0; t < flight; t += kJumpTimeStep) {
        samples.emplace_back(0, arc.upSpeed * t - 0.5f * arc.gravity * t * t, forwardVelocity * t);
    }
    samples.emplace_back(0, 0, forwardVelocity * flight);  // exactly at the floor
    return samples;
}

void JumpPathData::CalcLocalJumpPositions(std::vector<engine::Vector3>& positions,
                                          std::vector<engine::Quaternion>& rotations, float forwardVelocity) const {
    CalcLocalJumpPositions(SampleJump(forwardVelocity), positions, rotations);
}

// Spreads the curve's 0 to 1 range over the segment indexes: with 19 segments, segment 9 reads the
// curve at 0.5. An empty curve means no sideways shift.
float JumpPathData::OffsetX(float segment, int32_t segmentCount) const {
    if (offsetCurveX.Length() == 0) return 0;
    // One segment has no spread to normalise over.
    const float at = segmentCount > 1 ? segment / static_cast<float>(segmentCount - 1) : 0.0f;
    return offsetCurveX.Evaluate(at);
}

void JumpPathData::CalcLocalJumpPositions(const std::vector<engine::Vector3>& jumpSamples,
                                          std::vector<engine::Vector3>& positions,
                                          std::vector<engine::Quaternion>& rotations) const {
    // Cleared before the early returns, so a jump too short for pickups yields two empty lists and
    // no leftovers.
    positions.clear();
    rotations.clear();
    if (jumpSamples.size() < 2) return;
    const float height =
        m_JumpType == eJumpType::SkyJump ? RunReadings::SkyCoinsHeight() : RunReadings::PickupYOffset();
    const float length = jumpSamples.back().z;
    std::vector<engine::Vector3> samples;
    samples.reserve(jumpSamples.size());
    for (const engine::Vector3& sample : jumpSamples) {
        // The origin is the share of the length that lies before the object: length 10 and origin
        // 0.5 put the samples from z -5 to 5.
        samples.emplace_back(0, height + sample.y, sample.z - length * origin);
    }
    const auto segmentCount = static_cast<int32_t>(samples.size() - 1);
    float total = 0;
    for (int32_t k = 0; k < segmentCount; ++k) total += samples[k + 1].z - samples[k].z;

    const int32_t items = CalcItemCount(length);
    // The step divides by items - 1, so a single item must leave here.
    if (items <= 1) return;
    if (positions.capacity() < static_cast<size_t>(items)) {
        positions.reserve(static_cast<size_t>(items));
        rotations.reserve(static_cast<size_t>(items));
    }
    // The pickups fill the length exactly, so the real gap may differ from itemSpacing: length 12
    // with spacing 2 gives 7 items 2 apart, length 10 with spacing 3 gives 3 items 5 apart.
    const float step = total / static_cast<float>(items - 1);
    const float lower = startTf * total;
    const float upper = std::min(endTf, kMaxEndTf) * total + kSegmentTolerance;
    // A step of zero would never advance the loop below. Written as a negation, the test also
    // stops NaN.
    if (!(step > 0)) return;

    float d = 0;
    float segmentStart = 0;
    for (int32_t k = 0; k < segmentCount; ++k) {
        const engine::Vector3& from = samples[static_cast<size_t>(k)];
        const engine::Vector3& to = samples[static_cast<size_t>(k) + 1];
        const float gap = to.z - from.z;
        // d carries on across segments, so a pickup on a joint is placed once, by the earlier
        // segment. The tolerance also keeps the last pickup when rounding puts it just past the
        // end.
        for (; d - segmentStart < gap + kSegmentTolerance; d += step) {
            // startTf and endTf cut pickups away without respacing the rest: with total 10 and
            // step 2.5, the range 0.25 to 0.75 keeps those at 2.5, 5 and 7.5, provided the cap on
            // endTf is not lower.
            if (d < lower || d > upper) continue;
            const float t = gap > 0 ? (d - segmentStart) / gap : 0.0f;
            engine::Vector3 position = from + t * (to - from);
            // The shift goes by whole segment, so pickups within one segment share it.
            position.x += OffsetX(static_cast<float>(k), segmentCount);
            engine::Quaternion rotation = engine::Quaternions::kIdentity;
            if (orientatePickups) {
                engine::Vector3 ahead = from + (t + kLookAhead) * (to - from);
                ahead.x += OffsetX(static_cast<float>(k) + kLookAhead, segmentCount);
                const engine::Vector3 direction = ahead - position;
                // Points that nearly coincide give no usable heading, so the rotation stays at
                // identity.
                if (glm::dot(direction, direction) >= 0.001f) {
                    rotation = engine::Quaternions::LookRotation(direction);
                    if (!rotations.empty()) {
                        const float w = (engine::Quaternions::Inverse(rotations.back()) * rotation).w;
                        // w is the cosine of half the turn, so values between about -0.778 and
                        // 0.778 mean a turn of more than roughly 78 degrees. The pickup then keeps
                        // its neighbour's heading and does not flip.
                        if (w > -kMaxTurnScalar && w < kMaxTurnScalar) rotation = rotations.back();
                    }
                }
            }
            rotations.push_back(rotation);
            positions.push_back(position);
        }
        segmentStart += gap;
    }
}

void JumpPathData::CalcSplineJumpPositions(std::vector<engine::Vector3>& positions,
                                           std::vector<engine::Quaternion>& rotations, float forwardVelocity,
                                           const IBakedSpline& spline, float offset, float maximum, float scale) const {
    CalcLocalJumpPositions(positions, rotations, forwardVelocity);
    const engine::Quaternion turn = engine::Quaternions::Euler(splineOffsetRot());
    for (size_t i = 0; i < positions.size(); ++i) {
        // The local z is used up here as distance along the spline, which is why the offset below
        // has z 0. Layer distance 30, z -5, scale 2 and offset 100 give 150.
        const float s = (layerSplineDist() + positions[i].z) * scale + offset;
        // Entries outside the spline's range stay in the lists with their local values, so both
        // lists keep their length and order.
        if (s < 0 || s >= maximum) continue;
        const float tf = spline.DistanceToTF(s);
        const engine::Quaternion frame = spline.GetOrientationFast(tf);
        positions[i] = spline.InterpolateFast(tf) + frame * engine::Vector3(splineOffsetPos().x + positions[i].x,
                                                                            splineOffsetPos().y + positions[i].y, 0);
        // Read from right to left: the pickup's own heading, then the authored turn, then the
        // spline's orientation.
        rotations[i] = frame * turn * rotations[i];
    }
}

}  // namespace game
