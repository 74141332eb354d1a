/*
 * Tests the particle system from playing and emitting through simulation to the mesh its renderer
 * builds. MakeSystem gives most tests a stopped, empty system whose particles stay put and live
 * for 100 seconds, so a test changes only the settings it is about. Time moves in two ways:
 * stepping the world runs frames as a game would, while Simulate moves one system on directly and
 * leaves it paused. The world has to be made before any object and must outlive them.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/ParticleSimulator.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

test::TestWorld MakeWorld() {
    test::TestWorld::Options options;
    // The particle systems are moved on and drawn by the world's systems, so a world without them
    // would leave every count as it was.
    options.withSystems = true;
    return test::TestWorld(options);
}

/// A stopped system on a new object that lives long and flies nowhere unless told, so counts are easy to read.
ParticleSystem& MakeSystem(const char* name = "Sparks", SceneObject* parent = nullptr) {
    Ref<SceneObject> object = SceneObject::Create(name, parent);
    ParticleSystem& system = *object->AddComponent<ParticleSystem>();
    // A new system plays as soon as it is enabled, so it is stopped here, and cleared of anything
    // it may have emitted.
    system.Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    system.SetShape(ParticleShape::Point);
    system.SetStartLifetime(100);
    system.SetStartSpeed(0);
    return system;
}

// Copies the live particles, so a test can compare two systems or keep a state while the system
// moves on.
std::vector<Particle> Live(const ParticleSystem& system) {
    return {system.Particles().begin(), system.Particles().end()};
}

TEST(ParticleSystem, PlaysOnAwakeAndPlayAndStopReachChildrenAtOnce) {
    test::TestWorld world = MakeWorld();
    Ref<SceneObject> root = SceneObject::Create("Effect");
    // Added directly and not through MakeSystem, which would stop it again.
    ParticleSystem& awake = *root->AddComponent<ParticleSystem>();
    EXPECT_TRUE(awake.IsPlaying()) << "plays when enabled, by default";

    ParticleSystem& parent = MakeSystem("Parent");
    ParticleSystem& child = MakeSystem("Child", &parent.GetSceneObject());
    ParticleSystem& grandchild = MakeSystem("Grandchild", &child.GetSceneObject());
    // Only the middle one is switched off, so the grandchild shows that the call passes through an
    // inactive object to those below it.
    child.GetSceneObject().SetActive(false);

    parent.Play();
    EXPECT_TRUE(parent.IsPlaying());
    EXPECT_TRUE(child.IsPlaying()) << "an inactive child is told too";
    EXPECT_TRUE(grandchild.IsPlaying());
    parent.Stop();
    EXPECT_FALSE(parent.IsPlaying() || child.IsPlaying() || grandchild.IsPlaying());

    // With false the call stays with the parent, and the child remains stopped.
    parent.Play(false);
    EXPECT_TRUE(parent.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());

    // Stopping leaves the particles out to die on their own, unless told to clear them.
    parent.Emit(3);
    parent.Stop();
    EXPECT_EQ(parent.GetParticleCount(), 3);
    EXPECT_TRUE(parent.IsAlive());
    parent.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent.GetParticleCount(), 0);
    EXPECT_FALSE(parent.IsAlive());
}

TEST(ParticleSystem, EmitsCountsAndSingleParticlesUpToTheMaximum) {
    test::TestWorld world = MakeWorld();
    ParticleSystem& system = MakeSystem();
    system.Emit(0);
    system.Emit(-4);
    EXPECT_EQ(system.GetParticleCount(), 0);
    system.Emit(5);
    EXPECT_EQ(system.GetParticleCount(), 5);
    EXPECT_FALSE(system.IsPlaying()) << "emitting by hand does not start the system";

    system.SetMaxParticles(6);
    // Five are already out and the maximum is six, so only one of these five is added. Lowering
    // the maximum to two then removes live particles at once, not just future ones.
    system.Emit(5);
    EXPECT_EQ(system.GetParticleCount(), 6);
    system.SetMaxParticles(2);
    EXPECT_EQ(system.GetParticleCount(), 2);

    system.Clear();
    // The arguments are position, velocity, size, lifetime in seconds and colour. The shape and
    // start settings play no part: the lifetime is 2 here, not the 100 that MakeSystem set.
    system.Emit({1, 2, 3}, {0, 4, 0}, 0.5f, 2, {10, 20, 30, 40});
    const Particle& particle = system.Particles()[0];
    EXPECT_EQ(particle.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(particle.velocity, glm::vec3(0, 4, 0));
    EXPECT_EQ(particle.startSize, 0.5f);
    EXPECT_EQ(particle.remainingLifetime, 2);
    EXPECT_EQ(particle.startColor, glm::u8vec4(10, 20, 30, 40));
}

TEST(ParticleSystem, EmitsAtItsRateAndNegativeRatesEmitNothing) {
    struct Case {
        float rate;
        int expected;
    };
    for (const Case& c : {Case{10, 10}, Case{60, 60}, Case{0, 0}, Case{-5, 0}}) {
        test::TestWorld world = MakeWorld();
        ParticleSystem& system = MakeSystem();
        system.SetEmissionRate(c.rate);
        system.Play();
        // Half a frame at 60 frames a second is added so that rounding cannot end the run a frame
        // short of the full second. The count may still be off by one, as a birth can fall on
        // either side of the end.
        world.StepSeconds(1.0f + 0.5f / 60);
        EXPECT_NEAR(system.GetParticleCount(), c.expected, 1) << "rate " << c.rate;
    }
}

TEST(ParticleSystem, NonLoopingSystemEndsAfterItsDurationAndItsParticles) {
    test::TestWorld world = MakeWorld();
    ParticleSystem& system = MakeSystem();
    system.SetLooping(false);
    system.SetDuration(1);
    system.SetStartLifetime(0.5f);
    system.SetEmissionRate(20);
    system.Play();
    // Births end at 1 s and each particle lives 0.5 s. At 1.2 s those born after 0.7 s are still
    // out, and at 1.7 s the last, born by 1 s, are gone.
    world.StepSeconds(1.2f);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying()) << "its last particles are still out";
    EXPECT_TRUE(system.IsAlive());
    world.StepSeconds(0.5f);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsAlive());
    EXPECT_EQ(system.GetParticleCount(), 0);
}

TEST(ParticleSystem, AgesMovesAndPullsParticlesOnScaledTime) {
    test::TestWorld world = MakeWorld();
    ParticleSystem& system = MakeSystem();
    system.SetGravityModifier(1);
    system.Emit({0, 0, 0}, {2, 0, 0}, 1, 3, {255, 255, 255, 255});
    // Scale 0 stops the particles' time although frames still run, so 30 steps must leave the full
    // lifetime of 3.
    world->SetTimeScale(0);
    world.Step(30);
    EXPECT_EQ(system.Particles()[0].remainingLifetime, 3) << "nothing moves at time scale 0";
    world->SetTimeScale(1);
    world.StepSeconds(1);
    const Particle& particle = system.Particles()[0];
    // After one second 3 - 1 = 2 seconds of life remain, x is 2 * 1 = 2, and the fall is half of
    // gravity times one second squared. The tolerances allow for movement in whole frames instead
    // of by the exact formula.
    EXPECT_NEAR(particle.remainingLifetime, 2, 0.03f);
    EXPECT_NEAR(particle.position.x, 2, 0.06f);
    EXPECT_NEAR(particle.position.y, -0.5f * ParticleSystem::kGravity, 0.2f);
}

TEST(ParticleSystem, SeededSystemsRepeatThemselvesExactly) {
    test::TestWorld world = MakeWorld();
    // Speed, size, lifetime and colour are all ranges and the cone spreads directions, so every
    // particle depends on the seed in several ways.
    auto make = [](uint32_t seed) -> ParticleSystem& {
        ParticleSystem& system = MakeSystem();
        system.SetShape(ParticleShape::Cone);
        system.SetStartSpeed({1, 4});
        system.SetStartSize({0.1f, 0.3f});
        system.SetStartLifetime({1, 2});
        system.SetStartColor({Color::kRed, Color::kBlue});
        system.SetGravityModifier(0.5f);
        system.SetEmissionRate(50);
        system.SetRandomSeed(seed);
        return system;
    };
    ParticleSystem& a = make(7);
    ParticleSystem& b = make(7);
    ParticleSystem& c = make(8);
    for (ParticleSystem* system : {&a, &b, &c}) system->Simulate(1.5f);
    // About 75 are born in 1.5 s at 50 a second. Those from the last second are all alive, since
    // none lives less than 1 s, so the comparisons below cover a good number of particles.
    ASSERT_GT(a.GetParticleCount(), 50);
    EXPECT_EQ(Live(a), Live(b));
    EXPECT_NE(Live(a), Live(c));

    // Simulating from the start again repeats the sequence; without restart it goes on from where it was.
    const std::vector<Particle> first = Live(a);
    // The same call as before, on a system that already holds particles: by default it starts
    // over, so nothing from the first run may remain or shift the sequence.
    a.Simulate(1.5f);
    EXPECT_EQ(Live(a), first);
    a.Simulate(0.5f, true, false);
    EXPECT_NE(Live(a), first);
}

TEST(ParticleSystem, SimulateLeavesTheSystemPausedUntilPlayed) {
    test::TestWorld world = MakeWorld();
    ParticleSystem& system = MakeSystem();
    system.SetEmissionRate(10);
    system.Simulate(1);
    EXPECT_TRUE(system.IsPaused());
    EXPECT_FALSE(system.IsPlaying());
    const int count = system.GetParticleCount();
    // One second at 10 a second, with none dying because they live for 100 seconds.
    EXPECT_EQ(count, 10);
    world.StepSeconds(1);
    EXPECT_EQ(system.GetParticleCount(), count) << "frames do not move a paused system";
    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    world.StepSeconds(1);
    // Had playing cleared the system and started over, a second at this rate would only bring it
    // back to about the same count.
    EXPECT_GT(system.GetParticleCount(), count);
    EXPECT_LT(system.GetTime(), 2.0f) << "it resumed rather than restarting";
}

TEST(ParticleSystem, LiveParticlesRoundTrip) {
    test::TestWorld world = MakeWorld();
    ParticleSystem& system = MakeSystem();
    system.SetShape(ParticleShape::Sphere);
    system.SetStartSpeed(1);
    system.Emit(8);

    // Larger than needed, so the returned count and not the buffer's size tells how many entries
    // are real.
    std::vector<Particle> buffer(16);
    const int count = system.GetParticles(buffer);
    ASSERT_EQ(count, 8);
    for (int i = 0; i < count; ++i) buffer[i].position += glm::vec3(0, 0, -50);
    // Only the filled part is passed; the whole buffer would add eight blank particles.
    system.SetParticles(std::span(buffer.data(), count));
    std::vector<Particle> again(16);
    ASSERT_EQ(system.GetParticles(again), 8);
    for (int i = 0; i < count; ++i) EXPECT_EQ(again[i], buffer[i]);

    std::vector<Particle> small(3);
    EXPECT_EQ(system.GetParticles(small), 3) << "a short buffer takes what fits";
    system.SetMaxParticles(5);
    // Here all 16 entries are passed on purpose, to run into the maximum of 5.
    system.SetParticles(buffer);
    EXPECT_EQ(system.GetParticleCount(), 5) << "writing more than the maximum keeps the maximum";
}

TEST(ParticleSystem, WorldSpaceParticlesStayBehindAndLocalOnesFollow) {
    test::TestWorld world = MakeWorld();
    ParticleSystem& local = MakeSystem("Local");
    ParticleSystem& inWorld = MakeSystem("World");
    inWorld.SetSimulationSpace(ParticleSimulationSpace::World);
    for (ParticleSystem* system : {&local, &inWorld}) {
        // The system moves after the particle is born, so the place of birth and the system's
        // present place differ by 20 along z. With a point shape and no speed, the particle itself
        // adds no offset.
        system->GetTransform().SetPosition({5, 0, 0});
        system->Emit(1);
        system->GetTransform().SetPosition({5, 0, 20});
        system->GetSceneObject().AddComponent<ParticleSystemRenderer>();
    }
    EXPECT_EQ(inWorld.Particles()[0].position, glm::vec3(5, 0, 0)) << "born where the system was, in the world";
    EXPECT_EQ(local.Particles()[0].position, glm::vec3(0)) << "born at the system's own origin";

    glm::vec3 center, extents;
    // A local particle at the origin is drawn where the system is now, so the bounds centre on (5,
    // 0, 20). The world one stays at (5, 0, 0), and bounds that applied the transform again would
    // miss it.
    ASSERT_TRUE(local.GetSceneObject().FindComponent<ParticleSystemRenderer>()->GetWorldBounds(center, extents));
    EXPECT_EQ(center, glm::vec3(5, 0, 20));
    ASSERT_TRUE(inWorld.GetSceneObject().FindComponent<ParticleSystemRenderer>()->GetWorldBounds(center, extents));
    EXPECT_EQ(center, glm::vec3(5, 0, 0));

    // Changing the space keeps every particle where it is in the world.
    local.SetSimulationSpace(ParticleSimulationSpace::World);
    // The stored position changes from (0, 0, 0) to (5, 0, 20), which is the same place once it no
    // longer counts from the system.
    EXPECT_EQ(local.Particles()[0].position, glm::vec3(5, 0, 20));
}

TEST(ParticleSystem, ColourAndSizeFollowTheirLifetimeCurves) {
    test::TestWorld world = MakeWorld();
    ParticleSystem& system = MakeSystem();
    system.SetSizeOverLifetime(true, AnimationCurve::Linear(0, 1, 1, 0));
    Gradient fade;
    // Colour keys come first and alpha keys second, each a value and its time: constant white, and
    // an alpha going from 1 to 0.
    fade.SetKeys({{Color(1, 1, 1), 0}}, {{1, 0}, {0, 1}});
    system.SetColorOverLifetime(true, fade);
    system.Emit({0, 0, 0}, {0, 0, 0}, 2, 2, {255, 0, 0, 255});
    // One second is half of the particle's life of 2, so its size is 2 * 0.5 = 1 and its alpha 1 *
    // 0.5 = 0.5. The white key multiplies the red by 1 and leaves it as it was.
    world.StepSeconds(1);
    const Particle& particle = system.Particles()[0];
    EXPECT_NEAR(system.CurrentSize(particle), 1, 0.05f);
    const glm::vec4 color = system.CurrentColor(particle);
    EXPECT_NEAR(color.x, 1, 1e-5f);
    EXPECT_NEAR(color.w, 0.5f, 0.03f);
}

TEST(ParticleSystemRenderer, DrawsEverySystemInOneCallOfCameraFacingQuads) {
    test::TestWorld world = MakeWorld();
    Ref<SceneObject> eye = SceneObject::Create("Camera");
    eye->GetTransform().SetPosition({0, 2, -10});
    eye->GetTransform().LookAt({0, 0, 0});
    eye->AddComponent<Camera>();

    ParticleSystem& system = MakeSystem();
    system.SetSimulationSpace(ParticleSimulationSpace::World);
    system.SetShape(ParticleShape::Sphere);
    system.SetShapeRadius(2);
    system.Emit(40);
    auto& renderer = *system.GetSceneObject().AddComponent<ParticleSystemRenderer>();
    renderer.SetSharedMaterial(std::make_shared<Material>(Shader::Find("Additive")));
    // The draw lists and the particle mesh are read after this step, which is what fills them.
    world.Step();

    RenderSystem& render = *world->GetSystem<RenderSystem>();
    ASSERT_EQ(render.GetDrawListCount(), 1u);
    EXPECT_EQ(render.GetDrawLists()[0].DrawCalls(), 1);
    // Each of the 40 particles is a quad of two triangles, and all of them share the single draw
    // call.
    EXPECT_EQ(render.GetDrawLists()[0].Triangles(), 80);
    const Mesh& mesh = *renderer.GetMesh();
    const glm::vec3 forward = eye->GetTransform().Forward();
    for (size_t quad = 0; quad < 40; ++quad) {
        // Each particle owns four vertices in a row, so quad 3 starts at vertex 12.
        const glm::vec3* corner = &mesh.GetVertices()[quad * 4];
        // The cross product of two edges from the first corner is at right angles to the quad, and
        // the order of the corners decides which way it points. A quad wound the other way would
        // give -1 below.
        const glm::vec3 facing = glm::cross(corner[1] - corner[0], corner[2] - corner[0]);
        // Wound as the faces of a mesh seen from outside are, so the camera sees the front.
        EXPECT_NEAR(glm::dot(glm::normalize(facing), forward), 1, 1e-4f) << "quad " << quad;
    }
}

}  // namespace
