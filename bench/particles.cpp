// Particles in steady play: twenty systems emitting, simulated and drawn for one camera, without a graphics context.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/platform/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

/// Twenty world-space fountains of about 100 live particles each, half additive and half blended (so sorted).
void FrameOfTwentyFountains(benchmark::State& state) {
    World world{WorldOptions{}};
    auto additive = std::make_shared<Material>(Shader::Find("Additive"));
    auto blended = std::make_shared<Material>(Shader::Find("Transparent"));
    for (int i = 0; i < 20; ++i) {
        Ref<SceneObject> object = SceneObject::Create("Fountain");
        object->GetTransform().SetPosition({(i % 5) * 3.0f - 6, 0, 10.0f + static_cast<float>(i / 5) * 4});
        ParticleSystem& system = *object->AddComponent<ParticleSystem>();
        system.SetSimulationSpace(ParticleSimulationSpace::World);
        system.SetEmissionRate(100);
        system.SetStartLifetime({0.5f, 1.5f});
        system.SetGravityModifier(0.5f);
        object->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(i % 2 ? additive : blended);
    }
    SceneObject::Create("Camera")->AddComponent<Camera>();
    // Long enough for the counts to settle and every buffer to reach its size.
    for (int i = 0; i < 240; ++i) world.Step(1.0f / 60);
    const int64_t before = engine::AllocationCounter::Count();
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::AllocationCounter::Count() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(FrameOfTwentyFountains)->Unit(benchmark::kMicrosecond);

}  // namespace
