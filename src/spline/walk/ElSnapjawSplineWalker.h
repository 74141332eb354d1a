#pragma once
#include "spline/walk/SplineWalkerController.h"

namespace game {

/// A spline walker that runs for a random 15 to 30 metres, then rolls in and keeps rolling.
class ElSnapjawSplineWalker final : public SplineWalkerController {
    DESCRIBED(ElSnapjawSplineWalker);

public:
    enum class EAnimStates { Running, Rolling };

    static constexpr float kRollAfterMin = 15;  // metres travelled
    static constexpr float kRollAfterMax = 30;

    void Initialise(TrackRefSpline* startSpline, float startDistance, float walkDistance,
                    std::function<void(SplineWalkerController&)> onMaxDistanceReached) override;
    void OnFrame() override;

    EAnimStates GetAnimState() const { return animState; }
    float GetDistanceChange() const { return m_DistanceChange; }

private:
    void Play(std::string_view clip, bool queued = false);

    EAnimStates animState = EAnimStates::Running;
    float m_DistanceChange = 0;  // distance travelled at which the roll starts
};

}  // namespace game
