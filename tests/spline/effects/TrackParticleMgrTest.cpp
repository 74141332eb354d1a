/*
 * Checks that named particle effects play on the player or from a pool of copies, that emitted
 * bursts spread by whole degrees, and that a fire wall fades its emission rate up and down. The
 * manager tests share a fixture that registers one effect, "Break", with three pooled copies. The
 * fire wall test builds its own world and calls UpdateWall by hand with chosen time steps, so its
 * expected rates can be worked out exactly.
 */
#include "spline/effects/TrackParticleMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/math/Quaternions.h"
#include "spline/props/FireWall.h"
#include "support/TestWorld.h"

namespace {

using engine::ParticleSystem;
using engine::Ref;
using engine::SceneObject;

class TrackParticleMgrTest : public ::testing::Test {
protected:
    // Both objects are switched off before their component is added and switched on only when it
    // is set up. Activation then finds the final settings: play-on-awake off for the sparks, and a
    // filled pfxList for the manager.
    TrackParticleMgrTest() {
        Ref<SceneObject> sparks = SceneObject::Create("Sparks");
        sparks->SetActive(false);
        m_Sparks = sparks->AddComponent<ParticleSystem>();
        m_Sparks->SetPlayOnAwake(false);
        sparks->SetActive(true);
        Ref<SceneObject> object = SceneObject::Create("Particles");
        object->SetActive(false);
        m_Manager = object->AddComponent<game::TrackParticleMgr>();
        m_Manager->pfxList.resize(1);
        m_Manager->pfxList[0].name = "Break";
        m_Manager->pfxList[0].system = m_Sparks;
        m_Manager->pfxList[0].poolInstances = 3;
        object->SetActive(true);
    }

    // Declared first so that it outlives the two references below, since members are destroyed in
    // reverse order.
    test::TestWorld m_World{test::TestWorld::Options{.withSystems = true}};
    Ref<ParticleSystem> m_Sparks;
    Ref<game::TrackParticleMgr> m_Manager;
};

TEST_F(TrackParticleMgrTest, PlaysByNameOnThePlayer) {
    EXPECT_EQ(game::TrackParticleMgr::Instance(), m_Manager);
    EXPECT_FALSE(m_Manager->PlayParticlesOnVrok("Missing"));
    EXPECT_FALSE(m_Sparks->IsPlaying());
    EXPECT_TRUE(m_Manager->PlayParticlesOnVrok("Break"));
    EXPECT_TRUE(m_Sparks->IsPlaying());
    m_Manager->StopAllVrokParticles();
    EXPECT_FALSE(m_Sparks->IsEmitting());
    EXPECT_EQ(m_Manager->GetParticles("Break"), m_Sparks.Get());
    EXPECT_EQ(m_Manager->GetParticleNames(), std::vector<std::string>{"Break"});
}

TEST_F(TrackParticleMgrTest, PooledCopiesAreUsedInTurnThenReusedAtRandom) {
    SceneObject* group = m_World->FindObject(game::TrackParticleMgr::kPoolGroupName);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetChildCount(), 3u);
    EXPECT_EQ(group->GetChild(0).GetName(), "Break");
    std::set<ParticleSystem*> used;
    // No world step happens in this loop, so all passes fall in one frame. The set reaches 3 only
    // if each pass is handed a different copy.
    for (int i = 0; i < 3; ++i) {
        ParticleSystem* next = m_Manager->TakeFromPool("Break");
        used.insert(next);
        EXPECT_TRUE(m_Manager->PlayAtPoint("Break", {0, 0, 10.0f * i}, engine::Quaternions::kIdentity));
    }
    EXPECT_EQ(used.size(), 3u) << "three calls in one frame use the three copies";
    ParticleSystem* reused = m_Manager->TakeFromPool("Break");
    // With every copy used the choice is random, so the test asks only that the result is one of
    // the three, not which one.
    EXPECT_TRUE(used.contains(reused));
    EXPECT_FALSE(reused->IsPlaying()) << "stopped for its new use";
    EXPECT_EQ(m_Manager->TakeFromPool("Missing"), nullptr);
}

TEST_F(TrackParticleMgrTest, BurstsTurnByWholeDegreesAboutTheVertical) {
    game::TrackParticleMgr::EmitParticles(*m_Sparks, {}, {1, 0, 0}, 0, 4, 0, 0, 1, 0, 2, 0, engine::Color::kWhite);
    EXPECT_EQ(m_Sparks->GetParticleCount(), 0);
    // Beside the position, this call differs from the first one in the count alone: 0 emitted
    // nothing, 20 must emit exactly 20.
    game::TrackParticleMgr::EmitParticles(*m_Sparks, {0, 1, 0}, {1, 0, 0}, 0, 4, 0, 20, 1, 0, 2, 0,
                                          engine::Color::kWhite);
    ASSERT_EQ(m_Sparks->GetParticleCount(), 20);
    for (const engine::Particle& particle : m_Sparks->Particles()) {
        EXPECT_NEAR(glm::length(particle.velocity), 4, 1e-4f);
        EXPECT_NEAR(particle.velocity.y, 0, 1e-4f);
        // Turning +X by an angle about +Y gives (cos, 0, -sin), so z is negated to get the angle
        // back. Comparing it with its own rounded value proves a whole degree without fixing which
        // one the random spread chose.
        const float degrees = std::atan2(-particle.velocity.z, particle.velocity.x) * 180 / 3.14159265f;
        EXPECT_NEAR(degrees, std::round(degrees), 1e-2f);
        EXPECT_EQ(particle.startColor, glm::u8vec4(255));
        EXPECT_EQ(particle.position, glm::vec3(0, 1, 0));
    }
}

TEST(FireWallTest, FadesInOverTwoSecondsAndOutAgain) {
    test::TestWorld world;
    Ref<SceneObject> object = SceneObject::Create("FireWall");
    auto particles = object->AddComponent<ParticleSystem>();
    auto& wall = *object->AddComponent<game::FireWall>();
    wall.m_Particles = particles;
    world.Step();
    EXPECT_EQ(particles->GetEmissionRate(), 0);
    wall.UpdateWall(0.5f);
    EXPECT_EQ(wall.m_State, game::FireWall::eFireWallState::Inactive);

    wall.BeginFireWall(true);
    // The rate climbs by 250 per second: 250 after one second and the full 500 after two. The
    // state is read after one more update.
    wall.UpdateWall(1);
    EXPECT_FLOAT_EQ(particles->GetEmissionRate(), 250);
    wall.UpdateWall(1);
    EXPECT_FLOAT_EQ(particles->GetEmissionRate(), 500);
    wall.UpdateWall(1);
    EXPECT_EQ(wall.m_State, game::FireWall::eFireWallState::Running);

    wall.BeginFireWall(false);
    // Fading out uses the same slope from the full rate: 500 - 0.5 * 250 = 375, and the next 1.5
    // seconds take off the remaining 375.
    wall.UpdateWall(0.5f);
    EXPECT_FLOAT_EQ(particles->GetEmissionRate(), 375);
    wall.UpdateWall(1.5f);
    EXPECT_FLOAT_EQ(particles->GetEmissionRate(), 0);
    wall.UpdateWall(0.1f);
    EXPECT_EQ(wall.m_State, game::FireWall::eFireWallState::Inactive);
}

}  // namespace
