#pragma once
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace game {

/// The authored speed ramp of a run: normalised time over the ramp to normalised speed between the slowest and
/// the fastest. The sequencer turns it once into a curve of the speed reached after a distance.
class SpeedTimeCurve : public engine::Component {
    DESCRIBED(SpeedTimeCurve);

public:
    const engine::AnimationCurve& timeSpeedCurve() const { return _timeSpeedCurve; }
    void setTimeSpeedCurve(const engine::AnimationCurve& curve) { _timeSpeedCurve = curve; }
    float speedMin() const { return _speedMin; }
    float speedMax() const { return _speedMax; }
    float speedRampDuration() const { return _speedRampDuration; }

    /// Metres per second after `time` seconds of running.
    float EvaluateSpeed(float time) const;
    /// Distance run (metres) to speed, one key per `samples` step of the ramp.
    engine::AnimationCurve CreateSpeedDistanceCurve(int samples) const;
    /// Seconds needed to run `distance` metres from `timeStart`; the ramp's duration once the ramp cannot cover it.
    float FindTimeDeltaForDistance(float timeStart, float distance, float timeStep) const;

    /// A curve whose x is the area accumulated under the scaled input and whose y is the scaled input's mean over
    /// each step. `xOffset` is accepted and has no effect.
    static engine::AnimationCurve CreateCurveOfArea(const engine::AnimationCurve& curve, float xStart, float xLength,
                                                    int samples, float xOffset, float yOffset, float xScale,
                                                    float yScale);

private:
    engine::AnimationCurve _timeSpeedCurve;
    float _speedMin = 16;            // metres per second at normalised speed 0
    float _speedMax = 30;            // metres per second at normalised speed 1
    float _speedRampDuration = 180;  // seconds
};

}  // namespace game
