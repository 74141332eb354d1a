/*
 * Derives new curves from the keys of existing ones, and measures the area under a curve by
 * sampling it. SmoothAllTangents alone changes the curve it is given. MirrorY carries the wrap
 * modes over, while Offset and CreateBarChart build their result from keys only.
 */
#include "core/curves/AnimationCurveExtensions.h"

#include <cmath>
#include <limits>
#include <vector>

namespace game::AnimationCurveExtensions {

namespace {
// Given as the in tangent of a key to mark a step instead of a slope.
constexpr float kStep = std::numeric_limits<float>::infinity();
/// Where the bar chart starts at 0, just before its first bar.
constexpr float kLeadIn = 0.01f;

engine::AnimationCurve WithModesOf(const engine::AnimationCurve& source, std::vector<engine::Keyframe> keys) {
    engine::AnimationCurve curve(keys);
    curve.SetPreWrapMode(source.PreWrapMode());
    curve.SetPostWrapMode(source.PostWrapMode());
    return curve;
}

// An infinite tangent marks a step, not a slope, so it keeps its sign and a mirrored stepped curve
// stays stepped.
float Negated(float tangent) {
    return std::isinf(tangent) ? tangent : -tangent;
}
}  // namespace

engine::AnimationCurve Offset(const engine::AnimationCurve& curve, float xOffset, float yOffset) {
    std::vector<engine::Keyframe> keys = curve.Keys();
    for (engine::Keyframe& key : keys) {
        key.time += xOffset;
        key.value += yOffset;
    }
    return engine::AnimationCurve(keys);
}

void SmoothAllTangents(engine::AnimationCurve& curve) {
    for (int i = 0; i < curve.Length(); ++i) curve.SmoothTangents(i, 0);
}

float AreaUnderCurve(const engine::AnimationCurve& curve, float xStart, float xLength, int samples) {
    if (samples <= 0) return 0;
    const float n = static_cast<float>(samples);
    const float step = xLength / n;
    // Each position is worked out from its index, so rounding errors do not add up over many
    // samples. For a curve with y = x, start 0, length 2 and 2 samples, the area is 0.5 + 1.5 = 2.
    const auto x = [&](int i) { return static_cast<float>(i) * xLength / n + xStart; };
    float area = 0;
    for (int i = 1; i <= samples; ++i) area += step * (curve.Evaluate(x(i - 1)) + curve.Evaluate(x(i))) * 0.5f;
    return area;
}

engine::AnimationCurve CreateBarChart(const engine::AnimationCurve& curve, float barWidth) {
    const std::vector<engine::Keyframe>& source = curve.Keys();
    const float half = barWidth * 0.5f;
    std::vector<engine::Keyframe> bars;
    for (size_t i = 0; i < source.size(); ++i) {
        const engine::Keyframe& key = source[i];
        bars.push_back({key.time - half, key.value, kStep, 0});
        const bool last = i + 1 == source.size();
        // Keys at 0 and 1 with width 1 touch, so the first bar steps straight to the second at
        // 0.5. With width 0.5 the gap is wider than a bar, and a drop to 0 is added at 0.25.
        if (last || source[i + 1].time - key.time > barWidth) bars.push_back({key.time + half, 0, kStep, 0});
    }
    // Without bars there is no front() to read. The lead-in is appended last although its time is
    // the earliest, so the list is not in time order here.
    if (!bars.empty()) bars.push_back({bars.front().time - kLeadIn, 0, kStep, 0});
    return engine::AnimationCurve(bars);
}

engine::AnimationCurve MirrorY(const engine::AnimationCurve& curve) {
    std::vector<engine::Keyframe> keys = curve.Keys();
    for (engine::Keyframe& key : keys) {
        key.value = -key.value;
        key.inTangent = Negated(key.inTangent);
        key.outTangent = Negated(key.outTangent);
    }
    return WithModesOf(curve, std::move(keys));
}

}  // namespace game::AnimationCurveExtensions
