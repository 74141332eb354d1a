/*
 * Checks how a trail of breadcrumbs, newest first, is reset, extended and used to place a follower
 * a given distance behind the player. Each test resets the trail first, then records or queries
 * it. A breadcrumb's distance is the gap to the next older one, so the oldest after a reset holds
 * 0.
 */
#include "run/chase/FollowManager.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/TestWorld.h"

namespace {

using game::FollowManager;

class FollowManagerTest : public ::testing::Test {
protected:
    FollowManagerTest() : follow(world.Make<FollowManager>("Follow")) {
        follower = &engine::SceneObject::Create("Follower")->GetTransform();
    }

    // Must stay declared before follow, whose initializer calls Make on it.
    test::TestWorld world;
    FollowManager& follow;
    engine::Transform* follower = nullptr;
};

TEST_F(FollowManagerTest, AResetTrailIsAStraightTwentyMetresBehindThePlayer) {
    follow.ResetMovement({1, 0, 50}, {0, 0, 0});
    const auto& trail = follow.FollowList();
    ASSERT_EQ(trail.size(), 2u);
    EXPECT_EQ(trail[0].m_Position, glm::vec3(1, 0, 50));
    EXPECT_FLOAT_EQ(trail[0].m_Distance, 20);
    EXPECT_EQ(trail[1].m_Position, glm::vec3(1, 0, 30));
    EXPECT_FLOAT_EQ(trail[1].m_Distance, 0);

    follow.UpdateDistance(5, *follower, {1, 0, 50});
    EXPECT_NEAR(follower->GetLocalPosition().z, 45, 1e-4f);
}

TEST_F(FollowManagerTest, TheTrailGrowsByMetresAndKeepsSeventeenBreadcrumbs) {
    follow.ResetMovement({0, 0, 0}, {});
    follow.RecordTrail({0, 0, 0.5f}, {});
    follow.RecordTrail({0, 0, 1}, {});
    EXPECT_EQ(follow.FollowList().size(), 2u) << "a player within a metre adds nothing";
    // Twenty steps of 2 m on top of the two reset breadcrumbs would make 22, so the cap has to
    // drop the five oldest.
    for (int z = 2; z <= 40; z += 2) follow.RecordTrail({0, 0, static_cast<float>(z)}, {});
    EXPECT_EQ(follow.FollowList().size(), 17u);
    EXPECT_FLOAT_EQ(follow.FollowList()[0].m_Distance, 2);
    EXPECT_EQ(follow.FollowList()[0].m_Position.z, 40);
}

TEST_F(FollowManagerTest, FollowersArePlacedAlongTheTrailAndLeftAloneBeyondIt) {
    follow.ResetMovement({0, 0, 0}, {});
    follow.RecordTrail({2, 0, 0}, {});  // the newest breadcrumb, 2 m to the right
    const glm::vec3 player{2, 0, 1};    // a metre past it

    follow.UpdateDistance(0.5f, *follower, player);
    EXPECT_NEAR(glm::distance(follower->GetLocalPosition(), glm::vec3(2, 0, 0)), 0, 1e-4f)
        << "between the player and the newest breadcrumb: on the newest";
    // One metre is used up reaching the newest breadcrumb, and the other leads from x = 2 back to
    // x = 1.
    follow.UpdateDistance(2, *follower, player);
    EXPECT_NEAR(glm::distance(follower->GetLocalPosition(), glm::vec3(1, 0, 0)), 0, 1e-4f);

    // An arbitrary off-trail position, so any write by the next call would show. The path is only
    // 1 + 2 + 20 = 23 m long, short of 30.
    follower->SetLocalPosition({7, 7, 7});
    follow.UpdateDistance(30, *follower, player);
    EXPECT_EQ(follower->GetLocalPosition(), glm::vec3(7, 7, 7));
}

}  // namespace
