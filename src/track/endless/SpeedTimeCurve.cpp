/*
 * Turns the authored ramp into speeds by time or by distance. CreateSpeedDistanceCurve leaves its
 * work to CreateCurveOfArea, and FindTimeDeltaForDistance steps EvaluateSpeed forward in time.
 */
#include "track/endless/SpeedTimeCurve.h"

#include <vector>

#include "core/curves/AnimationCurveExtensions.h"
#include "engine/math/Mathf.h"

namespace game {

DESCRIBE(SpeedTimeCurve, engine::Component) {
    FIELD(_timeSpeedCurve);
    FIELD(_speedMin);
    FIELD(_speedMax);
    FIELD(_speedRampDuration);
}

float SpeedTimeCurve::EvaluateSpeed(float time) const {
    return engine::Mathf::Lerp(_speedMin, _speedMax, _timeSpeedCurve.Evaluate(time / _speedRampDuration));
}

engine::AnimationCurve SpeedTimeCurve::CreateSpeedDistanceCurve(int samples) const {
    return CreateCurveOfArea(_timeSpeedCurve, 0, 1, samples, 0, _speedMin, _speedRampDuration, _speedMax - _speedMin);
}

// Sums trapezoids: with a straight curve from 0 to 1, speeds 16 to 30, 180 seconds and two
// samples, the first step averages 16 and 23, so its key has value 19.5 at 0.5 * 180 * 19.5 = 1755
// metres. The first key thus lies one step in, not at distance 0.
engine::AnimationCurve SpeedTimeCurve::CreateCurveOfArea(const engine::AnimationCurve& curve, float xStart,
                                                         float xLength, int samples, float /*xOffset*/, float yOffset,
                                                         float xScale, float yScale) {
    std::vector<engine::Keyframe> keys;
    float area = 0;
    for (int i = 1; i <= samples; ++i) {
        const float x0 = xStart + static_cast<float>(i - 1) * xLength / static_cast<float>(samples);
        const float x1 = xStart + static_cast<float>(i) * xLength / static_cast<float>(samples);
        const float ya = curve.Evaluate(x0) * yScale + yOffset;
        const float yb = curve.Evaluate(x1) * yScale + yOffset;
        const float mean = (ya + yb) / 2;
        area += (xLength * xScale / static_cast<float>(samples)) * mean;
        keys.push_back(engine::Keyframe{.time = area, .value = mean});
    }
    engine::AnimationCurve result(keys);
    AnimationCurveExtensions::SmoothAllTangents(result);
    return result;
}

// Works in whole steps, so the answer is rounded up to one: at a steady 20 metres per second, 50
// metres with a step of 1 covers 20, 40, then 60, and returns 3.
float SpeedTimeCurve::FindTimeDeltaForDistance(float timeStart, float distance, float timeStep) const {
    if (distance <= 0) return 0;
    float speed = EvaluateSpeed(timeStart);
    float elapsed = 0;
    float covered = 0;
    // A step that cannot advance the clock would never leave the loop.
    if (!(timeStep > 0)) return _speedRampDuration;
    while (timeStart + elapsed <= _speedRampDuration) {
        elapsed += timeStep;
        const float next = EvaluateSpeed(timeStart + elapsed);
        covered += (speed + next) * timeStep / 2;
        if (covered >= distance) return elapsed;
        speed = next;
    }
    return _speedRampDuration;
}

}  // namespace game
