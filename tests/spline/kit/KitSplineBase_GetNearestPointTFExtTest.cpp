/*
 * Compares several searches for the nearest point of a spline on a line whose answer is known,
 * then checks distance conversion at the very end of a spline and the banking of a corner. The
 * expected values follow from simple geometry, so the different search methods can be held to the
 * same number.
 */
#include "spline/kit/KitSplineBase_GetNearestPointTFExt.h"

#include <gtest/gtest.h>

#include "spline/SplineTestSupport.h"
#include "spline/kit/KitSplineExt.h"
#include "spline/kit/KitSplineUtilityExt.h"
#include "support/TestWorld.h"

using engine::Vector3;
namespace nearest = game::KitSplineBase_GetNearestPointTFExt;

namespace {

class KitSplineTools : public ::testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(KitSplineTools, NearestPointSearchesAgreeOnALine) {
    engine::KitSpline& line = test::MakeSpline({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, 10);
    line.SetInterpolation(engine::KitSplineInterpolation::Linear);
    // The point lies beside z = 15 on a line from z = 0 to 20, so every search should find 15 / 20
    // = 0.75.
    const Vector3 p(3, 0, 15);
    EXPECT_NEAR(nearest::GetNearestPointTFCatmulRom(line, p), 0.75f, 1e-5f);
    EXPECT_NEAR(nearest::GetNearestPointTFWithGranularity(line, p, 4), 0.75f, 1e-5f);
    EXPECT_NEAR(nearest::GetNearestPointTFWithGlobalSamples(line, p, 8), 0.75f, 1e-5f);
    EXPECT_NEAR(nearest::GetNearestPointTFFastWalk(line, p, 0.5f, 1, 12), 0.75f, 1e-3f);
    // A sample count of 0 gives 0.
    EXPECT_EQ(nearest::GetNearestPointTFWithGranularity(line, p, 0), 0);
    EXPECT_EQ(nearest::GetNearestPointTFWithGlobalSamples(line, p, 0), 0);

    // The point projects to z = 15, past the segment's end at 10. The last argument decides
    // whether the result is held to the segment or may lie on the endless line through it.
    EXPECT_EQ(nearest::GetClosetPoint({0, 0, 0}, {0, 0, 10}, {1, 0, 15}, true), Vector3(0, 0, 10));
    EXPECT_EQ(nearest::GetClosetPoint({0, 0, 0}, {0, 0, 10}, {1, 0, 15}, false), Vector3(0, 0, 15));

    // In float, 1 + 1e-7 rounds to the next value above 1, so this distance lies just past the end
    // and must still give exactly 1.
    EXPECT_EQ(game::KitSplineExt::DistanceToTFSafe(line, line.GetLength() * (1 + 1e-7f)), 1);
    EXPECT_FLOAT_EQ(game::KitSplineExt::DistanceToTFSafe(line, 5), line.DistanceToTF(5));
    EXPECT_FALSE(game::KitSplineExt::IsControlPointOrphaned(*line.GetControlPoint(1)));
}

TEST_F(KitSplineTools, BankIsTheSignedTurnAboutUp) {
    engine::KitSpline& corner = test::MakeSpline({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
    using game::KitSplineUtilityExt::BankSource;
    EXPECT_NEAR(
        game::KitSplineUtilityExt::GetBank(*corner.GetControlPoint(1), BankSource::ControlPointPositions, {0, 1, 0}),
        -90, 1e-3f);
    corner.SetOrientation(engine::KitSplineOrientation::ControlPoints);
    game::KitSplineUtilityExt::SetBank(corner, BankSource::ControlPointPositions, {0, 1, 0}, 0.5f);
    // Half the turn, rolled about the segment's tangent.
    const Vector3 up = corner.GetControlPoint(1)->GetTransform().Up();
    // The factor 0.5 turns the 90 degree bank into a 45 degree roll, so up.y drops from 1 to about
    // 0.707. The cosine is the same for either direction of roll.
    EXPECT_NEAR(up.y, std::cos(glm::radians(45.0f)), 1e-3f);
}

}  // namespace
