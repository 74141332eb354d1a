/*
 * Checks how a keyframe curve stores its keys and how it reads them back. A key is written as
 * time, value, in tangent, out tangent, and the list stays sorted by time whatever order keys
 * arrive in. Evaluate is sampled inside segments, where the tangents shape the result, and outside
 * the keys, where the wrap modes decide.
 */
#include "engine/math/AnimationCurve.h"

#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

// An infinite tangent on either side of a segment makes it a step that holds the left value until
// the next key.
constexpr float kStep = std::numeric_limits<float>::infinity();

TEST(AnimationCurve, EmptyIsZeroAndOneKeyIsFlat) {
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    AnimationCurve single{{2, 7, 1, 1}};
    EXPECT_EQ(single.Evaluate(-100), 7);
    EXPECT_EQ(single.Evaluate(100), 7);
}

TEST(AnimationCurve, EvaluatesHermiteSegmentsStepsAndWrapModes) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 2);
    AnimationCurve eased = AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationCurve stepped{{0, 1, 0, kStep}, {1, 5, 0, 0}};
    AnimationCurve stepIn{{0, 1, 0, 0}, {1, 5, kStep, 0}};
    AnimationCurve looped = linear;
    looped.SetPreWrapMode(WrapMode::Loop);
    looped.SetPostWrapMode(WrapMode::Loop);
    AnimationCurve bounced = linear;
    bounced.SetPreWrapMode(WrapMode::PingPong);
    bounced.SetPostWrapMode(WrapMode::PingPong);

    struct Case {
        const char* name;
        // Bound by reference, so the curves above must outlive the table.
        const AnimationCurve& curve;
        float time;
        float value;
    };
    // Easing has flat ends, so at 0.25 it gives 3t^2 - 2t^3 = 0.1875 - 0.03125 = 0.15625. The
    // wrapped curves span 0 to 2: looping takes 7 to 7 - 3 x 2 = 1, while ping-pong repeats every
    // 4, so 2.5 reads at 4 - 2.5 = 1.5.
    const Case cases[] = {
        {"linear", linear, 0.5f, 0.5f},
        {"linear clamps before", linear, -1, 0},
        {"linear clamps after", linear, 9, 2},
        {"ease middle", eased, 0.5f, 0.5f},
        {"ease quarter", eased, 0.25f, 0.15625f},
        {"step holds", stepped, 0.99f, 1},
        {"step lands", stepped, 1, 5},
        {"step on the in tangent", stepIn, 0.5f, 1},
        {"loop after", looped, 2.5f, 0.5f},
        {"loop before", looped, -0.5f, 1.5f},
        {"loop far", looped, 7, 1},
        {"ping-pong after", bounced, 2.5f, 1.5f},
        {"ping-pong before", bounced, -0.5f, 0.5f},
        {"ping-pong back", bounced, 4.5f, 0.5f},
        {"NaN reads the start", linear, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << c.name;
}

TEST(AnimationCurve, AddKeyKeepsKeysSortedAndRefusesATakenTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(5, 1), 0);
    EXPECT_EQ(curve.AddKey(1, 2), 0);
    EXPECT_EQ(curve.AddKey(3, 3), 1);
    EXPECT_EQ(curve.AddKey(3, 9), -1);
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 9), -1);
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve[0].time, 1);
    EXPECT_EQ(curve[1].time, 3);
    EXPECT_EQ(curve[2].time, 5);
    // Times 1, 3, 5 become 3, 5, 10, and the moved key's new index comes back.
    EXPECT_EQ(curve.MoveKey(0, {10, 4, 0, 0}), 2);
    EXPECT_EQ(curve[2].value, 4);
    EXPECT_EQ(curve.MoveKey(0, {5, 0, 0, 0}), -1);  // taken: the key stays where it was
    EXPECT_EQ(curve[0].time, 3);
    // An index past the end changes nothing.
    curve.RemoveKey(7);
    EXPECT_EQ(curve.Length(), 3);
    AnimationCurve unsorted{{2, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}};
    EXPECT_EQ(unsorted[1].time, 1);
}

TEST(AnimationCurve, SmoothTangentsTakesTheMeanOfTheChordSlopes) {
    AnimationCurve curve{{0, 0, 0, 0}, {1, 2, 0, 0}, {3, 3, 0, 0}};
    // The chord slopes are 2 / 1 and 1 / 2, so the middle key gets (2 + 0.5) / 2 = 1.25 on both
    // sides.
    for (int i = 0; i < curve.Length(); ++i) curve.SmoothTangents(i);
    EXPECT_FLOAT_EQ(curve[0].outTangent, 2);  // the one slope at an end
    EXPECT_FLOAT_EQ(curve[1].inTangent, 1.25f);
    EXPECT_FLOAT_EQ(curve[1].outTangent, 1.25f);
    EXPECT_FLOAT_EQ(curve[2].inTangent, 0.5f);
    curve.SmoothTangents(1, 1);
    EXPECT_EQ(curve[1].outTangent, 0);
}

}  // namespace
}  // namespace engine
