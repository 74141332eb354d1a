#include "spline/kit/SplineTBase.h"

#include <gtest/gtest.h>

#include "spline/SplineTestSupport.h"
#include "spline/kit/ClosestSplineResult.h"
#include "spline/kit/KitSpline_FindAllConnected.h"
#include "support/TestWorld.h"
#include "track/piece/TrackRefSpline.h"

namespace {

/// Stands for a track piece's reference.
class SplineOwner final : public engine::Component {
    DESCRIBED(SplineOwner);
};
DESCRIBE(SplineOwner, engine::Component) {}

class OwnedSpline final : public game::SplineTBase<SplineOwner> {
    DESCRIBED(OwnedSpline);
};
// The description names engine::KitSpline as the base, although the direct C++ base is the
// template SplineTBase.
DESCRIBE(OwnedSpline, engine::KitSpline) {}

class ConnectedSplines : public ::testing::Test {
protected:
    // Each spline is 10 long, so calls with z of 0, 10 and 20 lay three splines end to end.
    OwnedSpline& Make(float z, SplineOwner* owner) {
        OwnedSpline& spline = test::MakeSpline<OwnedSpline>({{0, 0, z}, {0, 0, z + 10}});
        spline.owner = owner;
        return spline;
    }

    test::TestWorld world;
};

TEST_F(ConnectedSplines, EachSplineIsListedOnceAndLoopsEnd) {
    SplineOwner& piece = world.Make<SplineOwner>("Piece");
    OwnedSpline& a = Make(0, &piece);
    OwnedSpline& b = Make(10, &piece);
    OwnedSpline& c = Make(20, &piece);
    test::Join(a, b);
    // Joining both ways makes a loop between a and b, which a search without a record of visited
    // splines would never leave.
    test::Join(b, a);  // both ways
    test::Join(b, c);

    const std::vector<OwnedSpline*> fromA = a.FindAllConnectedSplines<OwnedSpline>(nullptr);
    EXPECT_EQ(fromA, (std::vector<OwnedSpline*>{&a, &b, &c}));
    // Followed backwards too, through the connections other points hold.
    EXPECT_EQ(c.FindAllConnectedSplines<OwnedSpline>(nullptr), (std::vector<OwnedSpline*>{&c, &b, &a}));
    EXPECT_EQ(game::KitSpline_FindAllConnected::FindAllConnectedSplinesOfType<OwnedSpline>(c),
              (std::vector<OwnedSpline*>{&c, &b, &a}));
    // End points stop the search of a spline's control points.
    std::vector<OwnedSpline*> stopped;
    // Without this list the search from b would reach both neighbours. With its first point marked
    // as an end only b is left, so the connection at its last point is not followed either.
    const std::vector<const engine::KitSplineControlPoint*> ends{b.GetFirstControlPoint()};
    game::KitSpline_FindAllConnected::FindAllConnectedSplinesOfType<OwnedSpline>(b, stopped, &ends);
    EXPECT_EQ(stopped, (std::vector<OwnedSpline*>{&b}));
}

TEST_F(ConnectedSplines, AnOwnerKeepsTheSearchInsideOnePiece) {
    SplineOwner& piece = world.Make<SplineOwner>("Piece");
    SplineOwner& next = world.Make<SplineOwner>("Next");
    OwnedSpline& a = Make(0, &piece);
    OwnedSpline& b = Make(10, &next);
    OwnedSpline& c = Make(20, &piece);
    test::Join(a, b);
    test::Join(b, c);
    // The third spline has the right owner but can be reached only through b, which belongs to
    // another piece. The search does not pass through b, so c is not listed.
    EXPECT_EQ(a.FindAllConnectedSplines<OwnedSpline>(&piece), (std::vector<OwnedSpline*>{&a}));
    EXPECT_EQ(a.FindAllConnectedSplines<OwnedSpline>(nullptr).size(), 3u);

    // A spline of other kind is never entered.
    engine::KitSpline& plain = test::MakeSpline({{0, 0, 30}, {0, 0, 40}});
    // The count stays at 3 because the joined spline is a plain engine::KitSpline and not an
    // OwnedSpline.
    test::Join(c, plain);
    EXPECT_EQ(a.FindAllConnectedSplines<OwnedSpline>(nullptr).size(), 3u);
}

TEST(ClosestSplineResults, WithoutASplineThereIsNoResult) {
    test::TestWorld world;
    game::ClosestSplineResult result;
    EXPECT_FALSE(result.HasResult());
    result.spline = &test::MakeSpline<game::TrackRefSpline>({{0, 0, 0}, {0, 0, 1}});
    EXPECT_TRUE(result.HasResult());
}

}  // namespace
