/*
 * Runs the scene tool for one step on a straight spline, checks its conversions between tf and
 * distance, and then recognises by colour which kind of spline it draws.
 */
#include "spline/baked/BakedSplineTests.h"

#include <gtest/gtest.h>

#include "engine/render/Gizmos.h"
#include "spline/SplineTestSupport.h"
#include "support/TestWorld.h"

namespace {

TEST(BakedSplineTestsTool, ChecksConversionsAndDrawsALineWhenStraight) {
    test::TestWorld world{{.withSystems = true}};
    engine::KitSpline& spline = test::MakeSpline({{0, 0, 0}, {0, 0, 10}}, 4);
    auto& tool = *spline.GetSceneObject().AddComponent<game::BakedSplineTests>();
    tool.t = 0.5f;
    world.Step();
    EXPECT_TRUE(tool.isStraight);
    EXPECT_FLOAT_EQ(tool.distanceToT, spline.TFToDistance(0.5f));
    EXPECT_NEAR(tool.distanceFromT, 0.5f, 1e-5f);

    // Looks only at lines added by this call. The orange lines of the first call stay in the
    // shared list, and searching all of it could match a colour drawn earlier.
    const auto drawnIn = [&](const glm::vec4& colour) {
        const size_t before = engine::Gizmos::GetLines().size();
        tool.DrawGizmos();
        const std::vector<engine::GizmoLine>& lines = engine::Gizmos::GetLines();
        return std::any_of(lines.begin() + static_cast<long>(before), lines.end(),
                           [&](const engine::GizmoLine& line) { return line.color == colour; });
    };
    EXPECT_TRUE(drawnIn({1, 0.5f, 0, 1}));  // orange: the straight line
    tool.UseStraightLineOptimisations = false;
    EXPECT_TRUE(drawnIn({0, 1, 0, 1}));  // green: the sampled curve
}

}  // namespace
