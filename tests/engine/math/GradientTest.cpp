/*
 * Checks a gradient whose colour keys and alpha keys are separate lists, each with its own times,
 * along with the colour arithmetic that blending relies on for its expected results.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Gradient, BlendsColourAndAlphaSeparately) {
    Gradient gradient;
    EXPECT_EQ(gradient.Evaluate(0.3f), Color::kWhite);
    // Keys are given out of order on purpose. Red to blue and alpha 1 to 0 both run over 0 to 1,
    // so the middle is half of each.
    gradient.SetKeys({{Color::kBlue, 1}, {Color::kRed, 0}}, {{1, 0}, {0, 1}});
    EXPECT_EQ(gradient.ColorKeys()[0].time, 0);  // sorted
    Color middle = gradient.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(middle.r, 0.5f);
    EXPECT_FLOAT_EQ(middle.b, 0.5f);
    EXPECT_FLOAT_EQ(middle.a, 0.5f);
    EXPECT_EQ(gradient.Evaluate(-1), Color::kRed);
    EXPECT_EQ(gradient.Evaluate(2), Color::kBlue.WithAlpha(0));
}

TEST(Gradient, FixedModeHoldsEachKeyUpToItsTime) {
    Gradient gradient;
    // With no alpha keys the result stays opaque.
    gradient.SetKeys({{Color::kRed, 0.25f}, {Color::kGreen, 0.75f}}, {});
    gradient.SetMode(Gradient::Mode::Fixed);
    EXPECT_EQ(gradient.Evaluate(0.1f), Color::kRed);
    // A key's own time still belongs to that key; the next colour starts just after it, and the
    // last one holds to the end.
    EXPECT_EQ(gradient.Evaluate(0.25f), Color::kRed);
    EXPECT_EQ(gradient.Evaluate(0.5f), Color::kGreen);
    EXPECT_EQ(gradient.Evaluate(1), Color::kGreen);
}

TEST(Color, ArithmeticAndClampedLerp) {
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1) * Color(1, 0, 0.5f, 0.5f), Color(0.5f, 0, 0.25f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::kBlack, Color::kWhite, 2), Color::kWhite);
    EXPECT_EQ(Color::LerpUnclamped(Color::kBlack, Color(0.5f, 0.5f, 0.5f, 1), 2), Color::kWhite);
    EXPECT_EQ(Color::kClear.a, 0);
}

}  // namespace
}  // namespace engine
