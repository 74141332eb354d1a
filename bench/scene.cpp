// The object model's costs: an idle frame, cloning a template, following a Ref.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/platform/AllocationCounter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Overrides no hook, so it shows what a component costs by merely being there.
class Idle : public Component {
    DESCRIBED(Idle);
};
DESCRIBE(Idle, Component) {}

// The smallest component with work in each frame. The clone and Ref benchmarks use its fields as
// well.
class Ticker : public Component {
    DESCRIBED(Ticker);

public:
    void OnFrame() override { ++m_Ticks; }
    int m_Ticks = 0;
    float m_Speed = 1;
    Ref<SceneObject> m_Link;
};
// m_Ticks is left out, so the description covers only the speed and the link. A new member has to
// be listed here by hand to be part of it.
DESCRIBE(Ticker, Component) {
    FIELD(m_Speed);
    FIELD(m_Link);
}

void FrameWithIdleComponents(benchmark::State& state) {
    World world(WorldOptions{.withSystems = false});
    // Of the 11,000 objects in this world, only the 1,000 tickers have an OnFrame of their own.
    for (int i = 0; i < 10'000; ++i) SceneObject::Create("Idle")->AddComponent<Idle>();
    for (int i = 0; i < 1'000; ++i) SceneObject::Create("Ticker")->AddComponent<Ticker>();
    world.Step(1.0f / 60);
    const int64_t before = engine::AllocationCounter::Count();
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::AllocationCounter::Count() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(FrameWithIdleComponents)->Unit(benchmark::kMicrosecond);

void CloneFiftyObjectTemplate(benchmark::State& state) {
    World world(WorldOptions{.withSystems = false});
    Ref<SceneObject> root = SceneObject::Create("Template");
    Ref<SceneObject> parent = root;
    // Root and 49 parts make 50 objects. Each part hangs below the one before, except that every
    // fifth starts again at the root, which gives ten chains of at most five.
    for (int i = 1; i < 50; ++i) {
        Ref<SceneObject> child = SceneObject::Create("Part", i % 5 == 0 ? root : parent);
        // Every link points at the root, so the template holds references into the tree being
        // cloned.
        child->AddComponent<Ticker>()->m_Link = root;
        parent = child;
    }
    root->SetActive(false);
    for (auto _ : state) {
        Ref<SceneObject> copy = root->Clone();
        // The copy must go, or the world would grow with every pass, but its destruction is kept
        // out of the time.
        state.PauseTiming();
        SceneObject::DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(CloneFiftyObjectTemplate)->Unit(benchmark::kMicrosecond);

void FollowRef(benchmark::State& state) {
    World world(WorldOptions{.withSystems = false});
    Ref<Ticker> ref = SceneObject::Create("Ticker")->AddComponent<Ticker>();
    for (auto _ : state) {
        // Makes the compiler treat the Ref as changed, so that it has to be followed anew on each
        // pass instead of once before the loop.
        benchmark::DoNotOptimize(ref);
        benchmark::DoNotOptimize(ref->m_Speed);
    }
}
BENCHMARK(FollowRef);

// The baseline for FollowRef: the same read through a plain pointer with a null test.
void FollowPointer(benchmark::State& state) {
    World world(WorldOptions{.withSystems = false});
    Ticker* pointer = SceneObject::Create("Ticker")->AddComponent<Ticker>().Get();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pointer);
        if (pointer) benchmark::DoNotOptimize(pointer->m_Speed);
    }
}
BENCHMARK(FollowPointer);

}  // namespace
