// Taking and returning pooled instances: the run's steady state, which must allocate nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/platform/AllocationCounter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "spline/pool/AssetPool.h"
#include "spline/pool/ThemePoolGroup.h"
#include "spline/resources/ResourceManContext.h"

using namespace engine;

namespace {

// Far more than the benchmarks need at once: each pass gives its instance back before the next one
// takes any.
constexpr int kInstances = 32;

// Each call does one step of the filling and returns true while more is to do. Running it to the
// end here keeps the making of instances out of the timed loops.
void Fill(game::AssetPool& pool) {
    while (pool.UpdateInstanceCountNextStep()) {
    }
}

void TakeAndReturn(benchmark::State& state) {
    World world(WorldOptions{.withSystems = false});
    Ref<SceneObject> reference = SceneObject::Create("Coin");
    // The child makes every pooled instance a small hierarchy instead of a lone object.
    SceneObject::Create("Mesh", reference);
    Ref<SceneObject> holder = SceneObject::Create("Holder");
    // Declared after the world and the holder, so it is destroyed before them.
    game::AssetPool pool(*reference, kInstances, Ref<Transform>(&holder->GetTransform()));
    Fill(pool);
    const int64_t before = engine::AllocationCounter::Count();
    for (auto _ : state) {
        game::AssetToken& token = pool.Take();
        benchmark::DoNotOptimize(token.assetSceneObject());
        pool.Return(token);
    }
    state.counters["allocations_per_take"] =
        static_cast<double>(engine::AllocationCounter::Count() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(TakeAndReturn);

// As a track-object view uses it: through a two-theme context, shown, placed and parked again.
void ThemedTakeShowAndReturn(benchmark::State& state) {
    World world(WorldOptions{.withSystems = false});
    Ref<SceneObject> reference = SceneObject::Create("Rock");
    SceneObject::Create("Mesh", reference);
    Ref<SceneObject> root = SceneObject::Create("Layer Asset Pools");
    auto& group = *root->AddComponent<game::ThemePoolGroup>();
    group.CreatePoolGroup("Core");
    // Only Night gets a pool for the rock. A take must therefore get past Core, which comes first
    // in the theme order. The path given here is the key that Take uses below.
    Fill(group.CreatePoolGroup("Night").AddAssetPool(*reference, "Models/Rock.json", kInstances));
    Ref<SceneObject> piece = SceneObject::Create("Piece");
    game::ResourceMan::Context context;
    context.themeOrder = {"Core", "Night"};
    context.toString = "Core;Night";
    // Take names no theme, so the context has to be pushed before the loop. The pop at the end
    // balances it.
    group.PushThemeContext(context);
    const int64_t before = engine::AllocationCounter::Count();
    for (auto _ : state) {
        // Filled in by Take through a reference, then used to reach the instance and to give it
        // back.
        game::AssetToken* token = nullptr;
        group.Take("Models/Rock.json", token);
        token->assetTransform()->SetParent(&piece->GetTransform(), false);
        token->assetSceneObject()->SetActive(true);
        token->Return();
    }
    // An average over all passes, so a single allocation shows as a small fraction instead of
    // vanishing.
    state.counters["allocations_per_take"] =
        static_cast<double>(engine::AllocationCounter::Count() - before) / static_cast<double>(state.iterations());
    group.PopThemeContext();
}
BENCHMARK(ThemedTakeShowAndReturn);

}  // namespace
