#include "track/endless/SpeedTimeCurve.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

struct RampFixture {
    test::TestWorld world;
    game::SpeedTimeCurve& ramp = world.Make<game::SpeedTimeCurve>("Ramp");
    RampFixture() { ramp.setTimeSpeedCurve(engine::AnimationCurve::Linear(0, 0, 1, 1)); }
};

TEST(SpeedTimeCurve, DistanceCurveHoldsTheMeanSpeedOfEachStep) {
    RampFixture f;
    const engine::AnimationCurve curve = f.ramp.CreateSpeedDistanceCurve(100);
    ASSERT_EQ(curve.Length(), 100);
    EXPECT_NEAR(curve[0].time, 28.93f, 0.01f);
    EXPECT_NEAR(curve[0].value, 16.07f, 0.001f);
    EXPECT_NEAR(curve[99].time, 4140, 0.1f);
    EXPECT_NEAR(curve[99].value, 29.93f, 0.001f);
    EXPECT_NEAR(curve.Evaluate(5000), 29.93f, 0.001f);  // past the ramp: the last step's mean, under the top speed
    EXPECT_NEAR(curve.Evaluate(0), 16.07f, 0.001f);     // before the first key: its value, not the slowest speed
    EXPECT_GT(curve.Evaluate(2000), 16.07f);
    EXPECT_LT(curve.Evaluate(2000), 29.93f);

    EXPECT_EQ(f.ramp.CreateSpeedDistanceCurve(0).Length(), 0);
}

TEST(SpeedTimeCurve, TimeForADistanceStopsAtTheRampsEnd) {
    RampFixture f;
    EXPECT_FLOAT_EQ(f.ramp.EvaluateSpeed(90), 23);
    EXPECT_FLOAT_EQ(f.ramp.EvaluateSpeed(400), 30);  // the factor clamps
    EXPECT_EQ(f.ramp.FindTimeDeltaForDistance(0, 0, 0.1f), 0);
    EXPECT_NEAR(f.ramp.FindTimeDeltaForDistance(0, 160, 0.1f), 9.8f, 0.01f);  // a little over 16 m/s meanwhile
    EXPECT_EQ(f.ramp.FindTimeDeltaForDistance(0, 10000, 0.1f), 180);
    EXPECT_EQ(f.ramp.FindTimeDeltaForDistance(0, 100, 0), 180);  // a step that cannot advance never loops forever
}

}  // namespace
