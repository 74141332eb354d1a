#include "core/curves/AnimationCurveExtensions.h"

#include <cmath>
#include <limits>
#include <vector>

namespace game::AnimationCurveExtensions {

namespace {
constexpr float kStep = std::numeric_limits<float>::infinity();
/// Where the bar chart starts at 0, just before its first bar.
constexpr float kLeadIn = 0.01f;

engine::AnimationCurve WithModesOf(const engine::AnimationCurve& source, std::vector<engine::Keyframe> keys) {
    engine::AnimationCurve curve(keys);
    curve.SetPreWrapMode(source.PreWrapMode());
    curve.SetPostWrapMode(source.PostWrapMode());
    return curve;
}

float Negated(float tangent) {
    return std::isinf(tangent) ? tangent : -tangent;
}
}  // namespace

engine::AnimationCurve Offset(const engine::AnimationCurve& pCurve, float pXOffset, float pYOffset) {
    std::vector<engine::Keyframe> keys = pCurve.Keys();
    for (engine::Keyframe& key : keys) {
        key.time += pXOffset;
        key.value += pYOffset;
    }
    return engine::AnimationCurve(keys);
}

void SmoothAllTangents(engine::AnimationCurve& pCurve) {
    for (int i = 0; i < pCurve.Length(); ++i) pCurve.SmoothTangents(i, 0);
}

float AreaUnderCurve(const engine::AnimationCurve& pCurve, float pXStart, float pXLength, int pSamples) {
    if (pSamples <= 0) return 0;
    const float n = static_cast<float>(pSamples);
    const float step = pXLength / n;
    const auto x = [&](int i) { return static_cast<float>(i) * pXLength / n + pXStart; };
    float area = 0;
    for (int i = 1; i <= pSamples; ++i) area += step * (pCurve.Evaluate(x(i - 1)) + pCurve.Evaluate(x(i))) * 0.5f;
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
        if (last || source[i + 1].time - key.time > barWidth) bars.push_back({key.time + half, 0, kStep, 0});
    }
    if (!bars.empty()) bars.push_back({bars.front().time - kLeadIn, 0, kStep, 0});
    return engine::AnimationCurve(bars);
}

engine::AnimationCurve MirrorY(const engine::AnimationCurve& pCurve) {
    std::vector<engine::Keyframe> keys = pCurve.Keys();
    for (engine::Keyframe& key : keys) {
        key.value = -key.value;
        key.inTangent = Negated(key.inTangent);
        key.outTangent = Negated(key.outTangent);
    }
    return WithModesOf(pCurve, std::move(keys));
}

}  // namespace game::AnimationCurveExtensions
